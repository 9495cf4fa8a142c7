#ifndef GALLERYWINDOW_H
#define GALLERYWINDOW_H

#include <Halvane.h>

#include <string>
#include <vector>

class FruitModel;

// The gallery: every widget of the toolkit at work in one window, laid out
// only by box and flow containers. Every action of every widget shows up
// somewhere on screen, most of them in the status line at the bottom.
class GalleryWindow : public HvWidget
{
public:
    // `dark` chooses the dark palette, as HALVANE_COLOR_SCHEME=dark does.
    explicit GalleryWindow(HvMain &app, bool dark = false);

    // The widgets a tour drives, and the ones that show its effects.
    HvButton *pushButton = nullptr;
    HvButton *checkButton = nullptr;
    HvLineEdit *lineEdit = nullptr;
    HvLabel *echoLabel = nullptr;
    HvSpinBox *spinBox = nullptr;
    HvLabel *spinLabel = nullptr;
    HvList *list = nullptr;
    HvScroolbar *scrollBar = nullptr;
    HvLabel *statusLabel = nullptr;
    HvWidget *iconPanel = nullptr;
    HvMenuBar *menuBar = nullptr;
    HvMenu *listMenu = nullptr;
    HvMenuItem *quitItem = nullptr;
    HvMenuItem *aboutItem = nullptr;
    std::vector<HvButton *> iconButtons;
    // The four panels of the page.
    std::vector<HvWidget *> panels;

    FruitModel *model() const { return m_model; }
    HvScrollArea *scrollArea() const { return m_area; }
    bool isPainted() const { return m_painted; }
    // Quit only says so in the status line: for drivers of random input,
    // which would otherwise end the program.
    void setKeepOpen(bool keepOpen) { m_keepOpen = keepOpen; }
    void resizeEvent(HvResizeEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

private:
    class Sized;
    struct Section
    {
        HvWidget *panel;
        HvContainer *column;
    };

    HvWidget *addPanel(const HvSize &size);
    Section addSection(const std::string &heading);
    void buildButtonsPanel();
    void buildInputPanel();
    void buildListPanel();
    void buildIconPanel();
    void buildMenus();
    // The area follows the window, and the page's content its minimum.
    void relayout();
    void setStatus(const std::string &text);

    // The menu bar above the scroll area.
    HvContainer *m_frame = nullptr;
    HvScrollArea *m_area = nullptr;
    Sized *m_content = nullptr;
    HvContainer *m_page = nullptr;
    HvContainer *m_sections = nullptr;
    HvContainer *m_iconColumn = nullptr;
    HvFlowContainer *m_icons = nullptr;
    HvLabel *m_progressLabel = nullptr;
    HvLabel *m_selectedLabel = nullptr;
    HvProgressBar *m_progress = nullptr;
    HvTimer *m_progressTimer = nullptr;
    FruitModel *m_model = nullptr;
    bool m_painted = false;
    bool m_keepOpen = false;
};

#endif
