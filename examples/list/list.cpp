// A list of files over a model, with a scroll bar that scrolls it. Clicking
// a row selects it (drawn white) and names it in the header; the arrows,
// the track, the wheel over the bar and dragging the slider scroll the
// rows. Escape or closing the window ends the program.
//
//   list                       runs until the window is closed
//   list --screenshot FILE     runs until the window is painted, writes the
//                              picture to FILE as a PNG and exits

#include <Halvane.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

const int rowHeight = 20;
const int visibleRows = 18;

struct File
{
    std::string name;
    bool folder;
};

std::vector<File> makeFiles()
{
    std::vector<File> files;
    const char *folders[] = {"assets", "docs", "examples", "include", "src", "tests"};
    for (const char *folder : folders)
        files.push_back({std::string(folder) + "/", true});
    for (int i = 1; i <= 194; ++i) {
        const char *kinds[] = {".cpp", ".h", ".md", ".png"};
        files.push_back({"file-" + std::to_string(i) + kinds[i % 4], false});
    }
    return files;
}

// The files from the first shown one on. The list only knows rows 0, 1, ...:
// scrolling moves which file row 0 is and tells the list to repaint.
//
// A model's selection can move but not be cleared, so one blank row follows
// the last file: the selection rests there, below the list's bottom edge,
// while the chosen file is scrolled out of sight.
class FilesModel : public HvModel
{
public:
    explicit FilesModel(HvObject *parent)
        : HvModel(parent)
        , m_files(makeFiles())
    {}

    HvVariant data(std::size_t index, int role) const override
    {
        const std::size_t file = m_first + index;
        if (file >= m_files.size())
            return int32_t(0);
        switch (role) {
        case RoleText:
            return m_files[file].name;
        case RoleColor:
            return m_files[file].folder ? HvColor(120, 180, 255) : HvColor(190, 196, 206);
        case RoleFont:
            return HvFont("DejaVu Sans", 11,
                          m_files[file].folder ? HvFont::WeightBold : HvFont::WeightNormal);
        default:
            return int32_t(0);
        }
    }
    std::size_t itemsCount() const override { return m_files.size() - m_first + 1; }
    int itemHeight() const override { return rowHeight; }

    int fileCount() const { return static_cast<int>(m_files.size()); }
    // The chosen file's name, or "" before the first choice.
    std::string chosenName() const { return m_chosen < 0 ? "" : m_files[m_chosen].name; }

    // The list's selection, in rows, as a file.
    void choose(std::size_t row)
    {
        if (m_first + row < m_files.size())
            m_chosen = static_cast<int>(m_first + row);
    }

    void scrollTo(int first)
    {
        m_first = static_cast<std::size_t>(first);
        const bool inSight = m_chosen >= first && m_chosen < first + visibleRows;
        if (m_chosen < 0)
            modelChanged();
        else if (inSight)
            selectItem(static_cast<std::size_t>(m_chosen - first));
        else
            selectItem(itemsCount() - 1);
    }

private:
    std::vector<File> m_files;
    std::size_t m_first = 0;
    int m_chosen = -1;
};

class ListWindow : public HvWidget
{
public:
    explicit ListWindow(HvMain &app)
        : HvWidget(app)
        , m_model(new FilesModel(this))
    {
        setTitle("Halvane list");
        setSize(360, 440);
        setBackgroundColor(32, 36, 44);

        auto *list = new HvList(this, m_model);
        list->setPosition(20, 50);
        list->setSize(300, visibleRows * rowHeight);
        list->setBackgroundColor(44, 49, 60);

        m_bar = new HvScroolbar(this);
        m_bar->setMaximum(m_model->fileCount());
        m_bar->setPageSize(visibleRows);
        m_bar->setPageStep(1);
        m_bar->setSingleStep(1);
        m_bar->setPosition(320, 50);
        m_bar->setSize(20, visibleRows * rowHeight);

        hvBind<HvScroolbar::hv__observer_onScrool>(m_bar, this,
                                                   [this](int value) { m_model->scrollTo(value); });
        hvBind<HvModel::hv__observer_itemSelected>(m_model, this, [this](const HvModelItem &item) {
            m_model->choose(item.index);
            update();
        });

        addShortcut(Hv::KeyEscape, Hv::ModifierNone);
        // Escape reaches the focus widget: without one it would do nothing
        // until something was clicked.
        setFocus(true);
    }

    FilesModel *model() const { return m_model; }
    HvScroolbar *bar() const { return m_bar; }
    // Painted once the bar has laid out its buttons and slider.
    bool isPainted() const { return m_painted; }

    void shortcutEvent(HvKeyEvent *event) override
    {
        if (event->type() == HvEvent::KeyPressed && event->key() == Hv::KeyEscape)
            close();
    }
    void paintEvent(HvPaintEvent *) override
    {
        const std::string chosen = m_model->chosenName();
        HvPainter painter(this);
        painter.setPen(HvPen(HvPen::SolidLine, 1, HvColor(230, 232, 236)));
        painter.setFont(HvFont("DejaVu Sans", 14));
        painter.drawText(HvRect(20, 12, 320, 26), chosen.empty() ? "Choose a file" : chosen,
                         Hv::AlignLeft);
        m_painted = m_bar->upButton() && m_bar->upButton()->width() == m_bar->width();
    }

private:
    FilesModel *m_model;
    HvScroolbar *m_bar = nullptr;
    bool m_painted = false;
};

// Runs turns until the window has painted, then writes the back buffer.
int writeScreenshot(HvMain &app, ListWindow &window, const char *path)
{
    // Scrolled and chosen as a user would, to show both in the picture.
    window.bar()->setValue(4);
    window.model()->scrollTo(4);
    window.model()->selectItem(3);
    window.show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!window.isPainted() && std::chrono::steady_clock::now() < deadline) {
        app.exec(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!window.isPainted()) {
        std::fprintf(stderr, "list: the window was not painted in time\n");
        return 1;
    }
    if (!window.systemWindow()->backBuffer()->savePng(path)) {
        std::fprintf(stderr, "list: can't write %s\n", path);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const char *screenshot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
    }
    HvMain app(argc, argv);
    // The application owns the window through HvMain: it is never deleted here.
    auto *window = new ListWindow(app);
    if (screenshot)
        return writeScreenshot(app, *window, screenshot);
    window->show();
    return app.exec(true);
}
