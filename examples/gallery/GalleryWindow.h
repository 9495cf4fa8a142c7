#ifndef GALLERYWINDOW_H
#define GALLERYWINDOW_H

#include <Halvane.h>

#include <string>
#include <vector>

class FruitModel;

// The gallery: every widget of the toolkit at work in one window, a page of
// a tab widget per family, laid out only by box and flow containers. Every
// action of every widget shows up somewhere on screen, most of them in the
// status line at the bottom.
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
    HvComboBox *comboBox = nullptr;
    HvComboBox *editableCombo = nullptr;
    HvButtonGroup *radioGroup = nullptr;
    std::vector<HvRadioButton *> radioButtons;
    HvList *list = nullptr;
    HvScroolbar *scrollBar = nullptr;
    HvTextEdit *textEdit = nullptr;
    HvLabel *textLabel = nullptr;
    HvLabel *statusLabel = nullptr;
    HvWidget *iconPanel = nullptr;
    HvMenuBar *menuBar = nullptr;
    HvMenu *listMenu = nullptr;
    HvMenuItem *quitItem = nullptr;
    HvMenuItem *aboutItem = nullptr;
    std::vector<HvButton *> iconButtons;
    // A page per family: text and values, buttons, lists, icons.
    HvTabWidget *tabs = nullptr;
    // Every panel of every page.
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

    // A page of the tab widget: a row of panels that share its width.
    struct Page
    {
        HvWidget *widget;
        HvContainer *row;
    };

    HvWidget *addPanel(HvWidget *page, const HvSize &size);
    Page addPage(const std::string &label);
    Section addSection(const Page &page, const std::string &heading);
    void buildButtonsPanel(const Page &page);
    void buildChoicesPanel(const Page &page);
    void buildInputPanel(const Page &page);
    void buildComboPanel(const Page &page);
    void buildTextPanel(const Page &page);
    void buildListPanel(const Page &page);
    void buildIconPanel(const Page &page);
    void buildMenus();
    // The area follows the window, and the page's content its minimum: the
    // largest page's, below the bar of tabs.
    void relayout();
    void setStatus(const std::string &text);

    // The menu bar above the scroll area.
    HvContainer *m_frame = nullptr;
    HvScrollArea *m_area = nullptr;
    Sized *m_content = nullptr;
    // The status line's ground, the label a margin in from its left end.
    Sized *m_statusBar = nullptr;
    HvContainer *m_page = nullptr;
    // The row of panels of each page.
    std::vector<HvContainer *> m_rows;
    HvContainer *m_iconColumn = nullptr;
    HvFlowContainer *m_icons = nullptr;
    HvLabel *m_progressLabel = nullptr;
    HvLabel *m_selectedLabel = nullptr;
    HvLabel *m_comboLabel = nullptr;
    HvProgressBar *m_progress = nullptr;
    HvTimer *m_progressTimer = nullptr;
    FruitModel *m_model = nullptr;
    bool m_painted = false;
    bool m_keepOpen = false;
};

#endif
