// The tour is a robot user: it sends real input through the XTest
// extension on a second connection, as a person at the keyboard would, so
// it is the one file of the examples that talks to X11 itself.

#include "GalleryTour.h"

#include "ExampleScreenshot.h"
#include "FruitModel.h"
#include "GalleryWindow.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// After the toolkit's headers: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

// Runs turns of the loop until `done` holds or five seconds have passed.
bool runUntil(HvMain &app, const std::function<bool()> &done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        app.exec(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A user's pause between two steps. It also keeps the first click of a step
// from counting as the second click of a double click with the last one.
void pause(HvMain &app)
{
    const auto end = Clock::now() + std::chrono::milliseconds(400);
    while (Clock::now() < end) {
        app.exec(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void runTurns(HvMain &app, int turns)
{
    for (int i = 0; i < turns; ++i) {
        app.exec(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class Robot
{
public:
    explicit Robot(unsigned long window)
        : m_display(XOpenDisplay(nullptr))
        , m_window(window)
    {}
    ~Robot()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Robot(const Robot &) = delete;
    Robot &operator=(const Robot &) = delete;

    bool isReady() const
    {
        int event = 0, error = 0, major = 0, minor = 0;
        return m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
    }

    void takeFocus()
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    // A point of the window (logical, unscaled) on the screen.
    void moveTo(const HvPoint &point)
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), point.x(),
                              point.y(), &x, &y, &child);
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XSync(m_display, False);
    }
    void button(unsigned int button, bool down)
    {
        XTestFakeButtonEvent(m_display, button, down, CurrentTime);
        XSync(m_display, False);
    }
    void key(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XSync(m_display, False);
    }
    // A key with Control held.
    void controlKey(KeySym symbol)
    {
        const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
        XTestFakeKeyEvent(m_display, control, True, CurrentTime);
        key(symbol);
        XTestFakeKeyEvent(m_display, control, False, CurrentTime);
        XSync(m_display, False);
    }
    // As a window manager would, from outside the program.
    void resizeWindow(const HvSize &size)
    {
        XResizeWindow(m_display, m_window, size.width(), size.height());
        XSync(m_display, False);
    }
    // Lower-case letters, digits and spaces: their key symbols are their
    // character codes.
    void type(const std::string &text)
    {
        for (char c : text)
            key(static_cast<KeySym>(static_cast<unsigned char>(c)));
    }

private:
    Display *m_display;
    unsigned long m_window;
};

HvRect areaOf(const HvWidget *widget)
{
    return HvRect(widget->mapToGlobal(HvPoint(0, 0)), widget->size());
}

HvPoint centreOf(const HvWidget *widget)
{
    return widget->mapToGlobal(HvPoint(widget->width() / 2, widget->height() / 2));
}

bool sameArea(const HvImage &a, const HvImage &b, const HvRect &area)
{
    if (a.size() != b.size())
        return false;
    for (int y = area.top(); y < area.top() + area.height() && y < a.height(); ++y) {
        const size_t offset = (static_cast<size_t>(y) * a.width() + area.left()) * 4;
        if (std::memcmp(a.data() + offset, b.data() + offset, area.width() * 4) != 0)
            return false;
    }
    return true;
}

// The page fills the window: the scroll area takes the window between the
// menu bar and the status line, the page at least the viewport's, the tab
// widget's current page lies whole inside it, and every panel of that page
// lies whole inside the page, side by side without overlap. Once the window
// is smaller than the page can be, the area scrolls instead of cutting the
// page off.
bool fillsWindow(GalleryWindow &window)
{
    const HvScrollArea *area = window.scrollArea();
    const HvWidget *content = area->content();
    if (!content || area->width() != window.width() ||
        area->y() + area->height() + window.statusLabel->height() != window.height())
        return false;
    const HvSize view = area->viewport()->size();
    if (content->width() < view.width() || content->height() < view.height())
        return false;
    const HvSize least = content->minimumSize();
    const bool scrolls = area->isHorizontalBarShown() || area->isVerticalBarShown();
    if (scrolls != (least.width() > area->width() || least.height() > area->height()))
        return false;
    const HvWidget *page = window.tabs->currentPage();
    if (!page)
        return false;
    const HvPoint at = content->mapFromGlobal(page->mapToGlobal(HvPoint(0, 0)));
    if (at.x() < 0 || at.y() < 0 || at.x() + page->width() > content->width() ||
        at.y() + page->height() > content->height())
        return false;
    std::vector<const HvWidget *> shown;
    for (const HvWidget *panel : window.panels) {
        if (page->isAncestorOf(panel))
            shown.push_back(panel);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const HvWidget *panel = shown[i];
        if (panel->x() < 0 || panel->y() < 0 || panel->x() + panel->width() > page->width() ||
            panel->y() + panel->height() > page->height())
            return false;
        for (size_t j = 0; j < i; ++j) {
            const HvWidget *other = shown[j];
            const bool across = panel->x() < other->x() + other->width() &&
                                other->x() < panel->x() + panel->width();
            const bool down = panel->y() < other->y() + other->height() &&
                              other->y() < panel->y() + panel->height();
            if (across && down)
                return false;
        }
    }
    return !shown.empty();
}

struct Step
{
    std::string name;
    // The window area the step has to change, asked for when the step
    // runs: a page that was hidden has only then been laid out.
    std::function<HvRect()> area;
    std::function<void()> act;
    std::function<bool()> done;
};

std::string stepPicture(const std::string &path, size_t number, const std::string &name)
{
    return path + "-" + std::to_string(number) + "-" + name + ".png";
}

} // namespace

int runTour(HvMain &app, GalleryWindow &window, const std::string &path)
{
    const std::string start = stepPicture(path, 0, "start");
    if (writeScreenshot(
            app, window, [&] { return window.isPainted(); }, "gallery", start.c_str()) != 0)
        return 1;
    Robot robot(window.systemWindow()->windowId());
    if (!robot.isReady()) {
        std::fprintf(stderr, "gallery: the tour needs a display with the XTest extension\n");
        return 1;
    }
    robot.takeFocus();

    auto click = [&](const HvPoint &point) {
        robot.moveTo(point);
        robot.button(1, true);
        robot.button(1, false);
    };
    HvWidget *slider = window.scrollBar->slider();
    auto areaNow = [](const HvWidget *widget) {
        return std::function<HvRect()>([widget] { return areaOf(widget); });
    };
    auto resizeStep = [&](const std::string &name, const HvSize &size) {
        // The corner every size shows, where the title and panels are.
        return Step{name, [] { return HvRect(0, 0, 480, 360); },
                    [&robot, size] { robot.resizeWindow(size); },
                    [&window, size] { return window.size() == size && fillsWindow(window); }};
    };
    HvTabWidget *tabs = window.tabs;
    // A click on a page's tab; the area is the whole tab widget.
    auto pageStep = [&](const std::string &name, int index) {
        return Step{name, areaNow(tabs),
                    [&, index] {
                        const HvRect tab = tabs->tabRect(index);
                        click(tabs->mapToGlobal(HvPoint(tab.left() + 10, tab.top() + 10)));
                    },
                    [tabs, index] { return tabs->currentIndex() == index; }};
    };
    HvComboBox *combo = window.comboBox;
    HvComboBox *editable = window.editableCombo;
    const std::vector<Step> steps = {
        {"line-edit", areaNow(window.lineEdit),
         [&] {
             click(centreOf(window.lineEdit));
             runUntil(app, [&] { return window.lineEdit->hasFocus(); });
             robot.key(XK_End);
             robot.type(" and more");
         },
         [&] { return window.echoLabel->text() == "Text: Edit me and more"; }},
        {"spin-box", areaNow(window.spinBox),
         [&] {
             click(centreOf(window.spinBox->upButton()));
             click(centreOf(window.spinBox->upButton()));
         },
         [&] { return window.spinLabel->text() == "Size: Large"; }},
        // The list opens under the box; its third row is chosen.
        {"combo-box", areaNow(combo),
         [&] {
             click(centreOf(combo));
             runUntil(app, [&] { return combo->isPopupVisible(); });
             pause(app);
             click(combo->mapToGlobal(HvPoint(30, combo->height() + 4 + 2 * 24 + 12)));
         },
         [&] { return combo->currentText() == "Cherry" && !combo->isPopupVisible(); }},
        // A new colour typed into the editable box joins its list.
        {"editable-combo", areaNow(editable),
         [&] {
             click(centreOf(editable->lineEdit()));
             runUntil(app, [&] { return editable->lineEdit()->hasFocus(); });
             robot.key(XK_End);
             robot.type("dish");
             robot.key(XK_Return);
         },
         [&] { return editable->count() == 4 && editable->currentText() == "Reddish"; }},
        // Typed at the start of the editor's last line.
        {"text-edit", areaNow(window.textEdit),
         [&] {
             click(centreOf(window.textEdit));
             runUntil(app, [&] { return window.textEdit->hasFocus(); });
             robot.key(XK_Home);
             robot.type("notes ");
         },
         [&] { return window.textEdit->text().find("notes ") != std::string::npos; }},
        pageStep("page-buttons", 1),
        {"push-button", areaNow(window.statusLabel), [&] { click(centreOf(window.pushButton)); },
         [&] { return window.statusLabel->text() == "Push button: released"; }},
        {"radio-button", areaNow(window.radioButtons[1]->parentWidget()),
         [&] { click(window.radioButtons[1]->mapToGlobal(HvPoint(10, 12))); },
         [&] { return window.radioGroup->checkedIndex() == 1; }},
        // From the keyboard alone: Tab along the chain to the checkable
        // button, then Space.
        {"keyboard", areaNow(window.statusLabel),
         [&] {
             HvSystemWindow *system = window.systemWindow();
             for (int i = 0; i < 100 && !window.checkButton->hasFocus(); ++i) {
                 HvWidget *before = system->focusWidget();
                 robot.key(XK_Tab);
                 runUntil(app, [&] { return system->focusWidget() != before; });
             }
             robot.key(XK_space);
         },
         [&] { return window.statusLabel->text() == "Checkable button: on"; }},
        // Ctrl+Tab from the button, inside the page: the next page.
        {"page-lists", areaNow(tabs), [&] { robot.controlKey(XK_Tab); },
         [&] { return tabs->currentIndex() == 2; }},
        {"list", areaNow(window.list),
         [&] { click(window.list->mapToGlobal(HvPoint(40, 3 * 20 + 10))); },
         [&] { return window.list->model()->isSelected(3); }},
        {"scroll-bar", areaNow(window.list),
         [&] {
             const HvPoint start = centreOf(slider);
             robot.moveTo(start);
             robot.button(1, true);
             runUntil(app, [&] { return window.scrollBar->slider()->isPressed(); });
             for (int dy = 10; dy <= 80; dy += 10) {
                 robot.moveTo(start + HvPoint(0, dy));
                 runTurns(app, 2);
             }
             robot.button(1, false);
         },
         [&] { return window.list->firstVisibleRow() > 0; }},
        pageStep("page-icons", 3),
        {"icon-button", areaNow(window.statusLabel),
         [&] { click(centreOf(window.iconButtons[5])); },
         [&] { return window.statusLabel->text() == "Icon button: star"; }},
        // The Help menu from the bar, then its About item.
        {"menu", areaNow(window.statusLabel),
         [&] {
             HvMenu *help = window.menuBar->menus().back();
             const HvRect title = window.menuBar->titleRect(help);
             click(window.menuBar->mapToGlobal(HvPoint(title.left() + 10, 10)));
             runUntil(app, [&] { return help->isOpen(); });
             click(window.menuBar->mapToGlobal(
                 HvPoint(title.left() + 30, window.menuBar->height() + 16)));
         },
         [&] { return window.statusLabel->text() == "Help: About"; }},
        // The About message box it opened, answered with Return.
        {"dialog", areaNow(window.statusLabel), [&] { robot.key(XK_Return); },
         [&] { return window.statusLabel->text() == "About: closed"; }},
        pageStep("page-text", 0),
        // The smallest and the largest window the page is made for, and back:
        // every time the page fills the window and no panel is cut off.
        resizeStep("resize-480x360", HvSize(480, 360)),
        resizeStep("resize-1600x1000", HvSize(1600, 1000)),
        resizeStep("resize-back", HvSize(760, 560)),
    };

    std::ofstream manifest(path + ".steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step &step = steps[i];
        pause(app);
        const HvImage before = *window.systemWindow()->backBuffer();
        step.act();
        const bool done =
            runUntil(app, step.done) && runUntil(app, [&] {
                return !sameArea(before, *window.systemWindow()->backBuffer(), step.area());
            });
        if (!done) {
            std::fprintf(stderr, "gallery: the tour step %s had no effect\n", step.name.c_str());
            return 1;
        }
        runTurns(app, 5);
        window.systemWindow()->backBuffer()->savePng(stepPicture(path, i + 1, step.name));
        const HvRect area = step.area();
        manifest << step.name << ' ' << area.left() << ' ' << area.top() << ' ' << area.width()
                 << ' ' << area.height() << '\n';
    }
    robot.moveTo(HvPoint(-10, -10));
    runTurns(app, 10);
    if (!window.systemWindow()->backBuffer()->savePng(path)) {
        std::fprintf(stderr, "gallery: can't write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
