// Any callback may delete anything. Every action of every widget, driven by
// real input (clicks, double clicks, wheel notches, drags and keys), deletes
// in turn its sender, the sender's parent, the widget under the input, its
// container, its model and the top-level widget, at once or from a nested
// turn of the loop; the loop then runs on. The actions keep their order, cut
// short where the sender died, and exactly what the deletion took is gone.
// Then: layout passes whose sizeChanged deletes, handlers that delete
// (paintEvent with a nested turn, a model's data()), timers, and children
// that the application deletes behind a composite widget's back.
//
// Under AddressSanitizer a single touch of freed memory fails the run.

#include "HvAction.h"
#include "HvButton.h"
#include "HvContainer.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvFlowContainer.h"
#include "HvGuard.h"
#include "HvLabel.h"
#include "HvLineEdit.h"
#include "HvList.h"
#include "HvModel.h"
#include "HvPainter.h"
#include "HvScroolbar.h"
#include "HvSpinBox.h"
#include "HvTimer.h"
#include "SliderButton.h"
#include "SpinBoxLabel.h"
#include "support/HvActionSpy.h"
#include "support/HvTestWindow.h"
#include "support/HvWaitUntil.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using hvtest::HvActionSpy;
using hvtest::HvTestWindow;
using hvtest::Records;

namespace {

// Twelve rows of text, 20 pixels high: more than a list 100 high shows.
class Rows : public HvModel
{
public:
    explicit Rows(HvObject *parent)
        : HvModel(parent)
    {
        setName("model");
    }
    HvVariant data(std::size_t index, int role) const override
    {
        // A copy runs: the callback may delete this model, and its own
        // function with it.
        if (onData) {
            const std::function<void()> callback = onData;
            callback();
        }
        return role == RoleText ? HvVariant("row " + std::to_string(index)) : HvVariant();
    }
    std::size_t itemsCount() const override { return 12; }
    int itemHeight() const override { return 20; }

    // Runs in every data() call.
    std::function<void()> onData;
};

// A widget whose paintEvent runs a hook.
class Canvas : public HvWidget
{
public:
    explicit Canvas(HvWidget *parent)
        : HvWidget(parent)
    {
        setName("canvas");
    }
    void paintEvent(HvPaintEvent *) override
    {
        if (onPaint)
            onPaint();
    }
    std::function<void()> onPaint;
};

void name(HvObject *object, const char *name)
{
    if (object)
        object->setName(name);
}

// The watched actions' names, for the records ("down.pressed()").
#define HV_WATCH(spy, sender, Class, action)                                                       \
    (spy).watch<Class::hv__observer_##action>((sender), (sender)->name() + "." #action)

void watchButton(HvActionSpy &spy, HvButton *button)
{
    HV_WATCH(spy, button, HvButton, toggled);
    HV_WATCH(spy, button, HvButton, pressed);
    HV_WATCH(spy, button, HvButton, released);
}

HvButton *makeButton(HvWidget *panel, HvActionSpy &spy, HvButton::ButtonType type)
{
    auto *button = new HvButton(panel);
    name(button, "button");
    button->setType(type);
    button->setText("OK");
    button->setSize(80, 30);
    watchButton(spy, button);
    return button;
}

HvScroolbar *makeScrollBar(HvWidget *panel, HvActionSpy &spy)
{
    auto *bar = new HvScroolbar(panel);
    name(bar, "bar");
    name(bar->upButton(), "up");
    name(bar->downButton(), "down");
    name(bar->slider(), "slider");
    bar->setMaximum(100);
    bar->setPageSize(10);
    bar->setSize(24, 160);
    HV_WATCH(spy, bar, HvScroolbar, onScrool);
    watchButton(spy, bar->upButton());
    watchButton(spy, bar->downButton());
    watchButton(spy, bar->slider());
    HV_WATCH(spy, bar->slider(), SliderButton, onPositionChanged);
    return bar;
}

HvSpinBox *makeSpinBox(HvWidget *panel, HvActionSpy &spy)
{
    auto *spin = new HvSpinBox(panel);
    name(spin, "spin");
    name(spin->upButton(), "up");
    name(spin->downButton(), "down");
    name(spin->valueLabel(), "label");
    spin->addRange(0, 9);
    spin->setSize(120, 40);
    HV_WATCH(spy, spin, HvSpinBox, currentIndexChanged);
    HV_WATCH(spy, spin, HvSpinBox, valueAreaClicked);
    watchButton(spy, spin->upButton());
    watchButton(spy, spin->downButton());
    return spin;
}

HvLineEdit *makeLineEdit(HvWidget *panel, HvActionSpy &spy)
{
    auto *edit = new HvLineEdit(panel, "text");
    name(edit, "edit");
    edit->setSize(150, 30);
    HV_WATCH(spy, edit, HvLineEdit, textEdited);
    HV_WATCH(spy, edit, HvLineEdit, enterPressed);
    HV_WATCH(spy, edit, HvLineEdit, editingFinished);
    HV_WATCH(spy, edit, HvLineEdit, escapePressed);
    return edit;
}

HvList *makeList(HvWidget *panel, HvActionSpy &spy)
{
    auto *model = new Rows(panel);
    auto *list = new HvList(panel, model);
    name(list, "list");
    list->setSize(150, 100);
    HV_WATCH(spy, model, HvModel, modelChanged);
    HV_WATCH(spy, model, HvModel, itemSelected);
    HV_WATCH(spy, list, HvList, scrolled);
    return list;
}

#undef HV_WATCH

enum class Input
{
    Click,
    DoubleClick,
    Wheel,
    Drag,
    Key,
    // The target is a timer, started.
    Start
};

// One way to drive a scene: an input at a point of a named widget, after
// giving the keyboard focus to another named widget when `focus` is set.
struct Drive
{
    const char *name;
    const char *target;
    HvPoint point;
    Input input;
    unsigned long key = 0;
    const char *focus = nullptr;
    // A window of its own for every case: a press soon after the previous
    // case's last one arrives as a double click, which neither grabs the
    // pointer for a drag nor selects a list row.
    bool freshWindow = false;
};

struct Scenario
{
    const char *name;
    // Makes the widget under test in the panel and watches its actions.
    std::function<HvWidget *(HvWidget *panel, HvActionSpy &spy)> make;
    std::vector<Drive> drives;
};

const std::vector<Scenario> &widgetScenarios()
{
    static const std::vector<Scenario> scenarios = {
        {"push button",
         [](HvWidget *panel, HvActionSpy &spy) {
             return makeButton(panel, spy, HvButton::ButtonPush);
         },
         {{"click", "button", {10, 10}, Input::Click},
          {"double click", "button", {10, 10}, Input::DoubleClick},
          {"wheel", "button", {10, 10}, Input::Wheel},
          {"Space", "button", {}, Input::Key, XK_space, "button"}}},
        {"checkable button",
         [](HvWidget *panel, HvActionSpy &spy) {
             return makeButton(panel, spy, HvButton::ButtonCheckable);
         },
         {{"click", "button", {10, 10}, Input::Click},
          {"wheel", "button", {10, 10}, Input::Wheel}}},
        {"latch button",
         [](HvWidget *panel, HvActionSpy &spy) {
             return makeButton(panel, spy, HvButton::ButtonLatch);
         },
         {{"click", "button", {10, 10}, Input::Click}}},
        {"scroll bar",
         makeScrollBar,
         {{"wheel on the bar", "bar", {12, 100}, Input::Wheel},
          {"click on the track", "bar", {12, 100}, Input::Click},
          {"click on the down arrow", "down", {12, 12}, Input::Click},
          {"double click on the up arrow", "up", {12, 12}, Input::DoubleClick},
          {"wheel on the down arrow", "down", {12, 12}, Input::Wheel},
          {"drag of the slider", "slider", {9, 12}, Input::Drag, 0, nullptr, true},
          {"Down", "bar", {}, Input::Key, XK_Down, "bar"}}},
        {"spin box",
         makeSpinBox,
         {{"click on the up arrow", "up", {5, 5}, Input::Click},
          {"double click on the down arrow", "down", {5, 5}, Input::DoubleClick},
          {"wheel on the up arrow", "up", {5, 5}, Input::Wheel},
          {"wheel on the value", "label", {10, 10}, Input::Wheel},
          {"click on the value", "label", {10, 10}, Input::Click},
          {"Up", "spin", {}, Input::Key, XK_Up, "spin"}}},
        {"line edit",
         makeLineEdit,
         {{"typing", "edit", {}, Input::Key, XK_a, "edit"},
          {"Return", "edit", {}, Input::Key, XK_Return, "edit"},
          {"Escape", "edit", {}, Input::Key, XK_Escape, "edit"},
          {"Delete", "edit", {}, Input::Key, XK_Delete, "edit"},
          {"click elsewhere", "panel", {5, 200}, Input::Click, 0, "edit"}}},
        {"list",
         makeList,
         {{"click on a row", "list", {20, 30}, Input::Click, 0, nullptr, true},
          {"double click on a row", "list", {20, 50}, Input::DoubleClick, 0, nullptr, true},
          {"wheel", "list", {20, 50}, Input::Wheel},
          {"End", "list", {}, Input::Key, XK_End, "list"}}},
        {"timer",
         [](HvWidget *panel, HvActionSpy &spy) {
             auto *timer = new HvTimer(panel, 5);
             name(timer, "timer");
             spy.watch<HvTimer::hv__observer_timeout>(timer, "timer.timeout");
             // Once: a case then knows how many timeouts to expect.
             timer->hv__add_observer_timeout(nullptr, [timer] { timer->stop(); });
             return static_cast<HvWidget *>(nullptr);
         },
         {{"started", "timer", {}, Input::Start}}},
    };
    return scenarios;
}

// What a case deletes.
enum class Victim
{
    Sender,
    Parent,
    Widget,
    Container,
    Model,
    Top
};
const Victim allVictims[] = {Victim::Sender,    Victim::Parent, Victim::Widget,
                             Victim::Container, Victim::Model,  Victim::Top};

const char *nameOf(Victim victim)
{
    switch (victim) {
    case Victim::Sender:
        return "the sender";
    case Victim::Parent:
        return "the sender's parent";
    case Victim::Widget:
        return "the widget";
    case Victim::Container:
        return "the container";
    case Victim::Model:
        return "the model";
    case Victim::Top:
        return "the top-level widget";
    }
    return "";
}

bool isWithin(const HvObject *object, const HvObject *ancestor)
{
    for (const HvObject *up = object; up; up = up->parent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

// Every object below `root`, and root.
void collect(HvObject *root, std::vector<HvObject *> &into)
{
    into.push_back(root);
    for (HvObject *child : root->children())
        collect(child, into);
}

HvObject *findNamed(HvObject *root, const std::string &wanted)
{
    if (root->name() == wanted)
        return root;
    for (HvObject *child : root->children()) {
        if (HvObject *found = findNamed(child, wanted))
            return found;
    }
    return nullptr;
}

// The sender of a record: the name before the dot.
std::string senderOf(const std::string &record)
{
    return record.substr(0, record.find('.'));
}

// The action part that identifies a record's first emission:
// "down.pressed(".
std::string actionOf(const std::string &record)
{
    return record.substr(0, record.find('(') + 1);
}

// The window, remade when a case deleted its top-level widget, and the
// scene of one case: a panel under the top-level widget with a column
// container that lays out the widget under test.
class DeletionTest : public testing::Test
{
protected:
    struct Scene
    {
        HvWidget *panel = nullptr;
        HvContainer *container = nullptr;
        HvWidget *widget = nullptr;
    };

    // The window of the running case; its top-level widget may be gone.
    HvTestWindow &window() { return *m_window; }
    bool topAlive() const { return static_cast<bool>(m_topAlive); }

    Scene build(const Scenario &scenario, const Drive &d)
    {
        if (d.freshWindow || !topAlive()) {
            m_window.reset();
            m_window = std::make_unique<HvTestWindow>(HvSize(320, 240));
            m_topAlive.reset(m_window->top);
            EXPECT_TRUE(m_window->show());
        }
        HvTestWindow &w = window();
        Scene scene;
        scene.panel = new HvWidget(w.top);
        name(scene.panel, "panel");
        scene.panel->setSize(300, 220);
        scene.panel->setPosition(10, 10);
        scene.container = new HvContainer(scene.panel, 1);
        name(scene.container, "container");
        scene.widget = scenario.make(scene.panel, spy);
        if (scene.widget)
            scene.container->addWidget(scene.widget, 0);
        scene.panel->show();
        // The resize events lay out the composite widgets.
        runTurns(2);
        return scene;
    }

    void runTurns(int turns)
    {
        int done = 0;
        window().runUntil([&] { return ++done >= turns; });
    }

    void drive(const Drive &d)
    {
        HvTestWindow &w = window();
        if (d.focus) {
            auto *focus = static_cast<HvWidget *>(findNamed(w.top, d.focus));
            focus->setFocus(true);
            runTurns(2);
        }
        HvObject *found = findNamed(w.top, d.target);
        ASSERT_NE(found, nullptr) << d.target;
        if (d.input == Input::Start) {
            static_cast<HvTimer *>(found)->start();
            return;
        }
        auto *target = static_cast<HvWidget *>(found);
        _XDisplay *display = w.display();
        switch (d.input) {
        case Input::Click:
            w.click(target, d.point, 1);
            break;
        case Input::DoubleClick:
            w.click(target, d.point, 1);
            hvtest::clickButton(display, 1);
            break;
        case Input::Wheel:
            w.click(target, d.point, 5);
            break;
        case Input::Drag: {
            const HvPoint from = w.screenPoint(target, d.point);
            hvtest::movePointer(display, from.x(), from.y());
            hvtest::pressButton(display, 1);
            hvtest::movePointer(display, from.x(), from.y() + 30);
            hvtest::releaseButton(display, 1);
            break;
        }
        case Input::Key:
            hvtest::tapKey(display, d.key);
            break;
        case Input::Start:
            break;
        }
    }

    // Turns the loop until `settled` holds, then on until five turns in a
    // row record nothing, so that the input's last events and everything
    // they post are delivered.
    void settle(const std::function<bool()> &settled)
    {
        window().runUntil(settled);
        std::size_t seen = spy.records().size();
        int quiet = 0;
        window().runUntil([&] {
            quiet = spy.records().size() == seen ? quiet + 1 : 0;
            seen = spy.records().size();
            return quiet >= 5;
        });
    }

    // Deletes what is left of a case's scene.
    void clear(HvObjectGuard &panel)
    {
        spy.take();
        spy.onRecord = nullptr;
        delete panel.object();
        if (topAlive())
            window().parkPointer();
    }

    // The records of one drive without any deletion.
    Records undisturbed(const Scenario &scenario, const Drive &d, std::size_t minimum)
    {
        Scene scene = build(scenario, d);
        HvObjectGuard panel(scene.panel);
        drive(d);
        settle([&] { return spy.records().size() >= minimum; });
        Records records = spy.records();
        clear(panel);
        return records;
    }

    void runCase(const Scenario &scenario, const Drive &d, const Records &full,
                 const std::string &trigger, Victim victim, bool nested);

    // Declared before the window: it outlives every scene's connections.
    HvActionSpy spy;

private:
    std::unique_ptr<HvTestWindow> m_window;
    HvGuard<HvWidget> m_topAlive;
};

// One case: at the first record of `trigger`, the victim is deleted, at once
// or by an action that a nested turn runs.
void DeletionTest::runCase(const Scenario &scenario, const Drive &d, const Records &full,
                           const std::string &trigger, Victim victim, bool nested)
{
    Scene scene = build(scenario, d);
    HvTestWindow &w = window();
    HvObjectGuard panel(scene.panel);

    std::size_t triggerAt = 0;
    while (actionOf(full[triggerAt]) != trigger)
        ++triggerAt;
    HvObject *sender = findNamed(w.top, senderOf(full[triggerAt]));
    ASSERT_NE(sender, nullptr);
    auto objectOf = [&](Victim kind) -> HvObject * {
        switch (kind) {
        case Victim::Sender:
            return sender;
        case Victim::Parent:
            return sender->parent();
        case Victim::Widget:
            return scene.widget;
        case Victim::Container:
            return scene.container;
        case Victim::Model:
            return findNamed(w.top, "model");
        case Victim::Top:
            return w.top;
        }
        return nullptr;
    };
    // Some victims do not exist here (a model), or are the object of an
    // earlier kind (a button is the sender and the widget).
    HvObject *doomed = objectOf(victim);
    bool duplicate = !doomed;
    for (Victim earlier : allVictims) {
        if (earlier == victim)
            break;
        duplicate = duplicate || objectOf(earlier) == doomed;
    }
    if (duplicate) {
        clear(panel);
        return;
    }

    // What must die and what must live.
    std::vector<HvObject *> everything;
    collect(w.top, everything);
    std::vector<std::pair<HvObjectGuard, bool>> fates;
    std::vector<std::string> dyingNames;
    for (HvObject *object : everything) {
        const bool dies = isWithin(object, doomed);
        fates.emplace_back(HvObjectGuard(object), dies);
        if (dies)
            dyingNames.push_back(object->name());
    }
    const bool senderDies = isWithin(sender, doomed);

    HvGuard<HvObject> target(doomed);
    bool fired = false;
    // How many records there were when the victim died.
    std::size_t deathAt = 0;
    auto kill = [&] {
        delete target.get();
        deathAt = spy.records().size();
    };
    HvMain &app = w.app;
    spy.onRecord = [&](const std::string &record) {
        if (fired || actionOf(record) != trigger)
            return;
        fired = true;
        if (!nested) {
            kill();
            return;
        }
        app.eventQueue()->postAction(std::make_unique<HvAction>(nullptr, kill));
        app.exec(false);
    };
    drive(d);
    settle([&] { return fired && (senderDies || spy.records().size() >= full.size()); });

    EXPECT_TRUE(fired);
    EXPECT_FALSE(target);
    for (const auto &[guard, dies] : fates)
        EXPECT_EQ(static_cast<bool>(guard), !dies);
    const Records records = spy.records();
    ASSERT_GT(records.size(), triggerAt);
    EXPECT_EQ(Records(records.begin(), records.begin() + triggerAt + 1),
              Records(full.begin(), full.begin() + triggerAt + 1));
    auto dead = [&](const std::string &record) {
        return std::find(dyingNames.begin(), dyingNames.end(), senderOf(record)) !=
               dyingNames.end();
    };
    for (std::size_t i = deathAt; i < records.size(); ++i)
        EXPECT_FALSE(dead(records[i])) << records[i] << " came from a dead sender";
    // A container's death changes no action: the input runs its course. (A
    // widget's or a model's may: a list whose model died scrolls back.)
    if (victim == Victim::Container && !nested) {
        EXPECT_EQ(records, full);
    }
    clear(panel);
}

// HV_CASE="part|part" runs only the cases whose label holds one of the
// parts ("scroll bar, drag|the container"): a failing case on its own.
bool matchesAny(const std::string &label, const std::string &alternatives)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = alternatives.find('|', start);
        if (label.find(alternatives.substr(start, bar - start)) != std::string::npos)
            return true;
        if (bar == std::string::npos)
            return false;
        start = bar + 1;
    }
}

TEST_F(DeletionTest, AnyActionMayDeleteAnythingAndTheLoopGoesOn)
{
    for (const Scenario &scenario : widgetScenarios()) {
        for (const Drive &d : scenario.drives) {
            const Records full = undisturbed(scenario, d, 1);
            SCOPED_TRACE(std::string(scenario.name) + ", " + d.name);
            ASSERT_FALSE(full.empty());
            std::vector<std::string> triggers;
            for (const std::string &record : full) {
                if (std::find(triggers.begin(), triggers.end(), actionOf(record)) == triggers.end())
                    triggers.push_back(actionOf(record));
            }
            for (const std::string &trigger : triggers) {
                for (Victim victim : allVictims) {
                    // A nested turn that deletes the sender (alone or with
                    // the whole window) is the case that differs; the other
                    // victims die as they do at once.
                    const bool tryNested = victim == Victim::Sender || victim == Victim::Top;
                    for (bool nested : {false, true}) {
                        if (nested && !tryNested)
                            continue;
                        const char *only = getenv("HV_CASE");
                        std::string label = std::string(scenario.name) + ", " + d.name + " at " +
                                            trigger + ") " + nameOf(victim) +
                                            (nested ? " nested" : "");
                        if (only && !matchesAny(label, only))
                            continue;
                        SCOPED_TRACE("at " + trigger + ") " + nameOf(victim) +
                                     (nested ? " dies in a nested turn" : " dies"));
                        runCase(scenario, d, full, trigger, victim, nested);
                    }
                }
            }
        }
    }
}

} // namespace

namespace {

// The scene of the cases below: a panel and whatever `make` puts in it.
const Scenario &emptyScenario()
{
    static const Scenario scenario{
        "empty", [](HvWidget *, HvActionSpy &) { return static_cast<HvWidget *>(nullptr); }, {}};
    return scenario;
}
const Drive noDrive{"none", "panel", {}, Input::Start};

// Layout passes whose sizeChanged deletes (the flow container, its panel,
// the outer container that holds it, a widget it lays out, the top-level
// widget), handlers that delete (a model's data(), a paintEvent that runs a
// nested turn), and a child the application deletes behind its widget's
// back. Exactly the victim's subtree dies; what is left lays out and paints
// again, and the loop goes on.
TEST_F(DeletionTest, LayoutPassesAndHandlersMayDeleteAnything)
{
    enum Trigger
    {
        FlowWidth,
        FlowAdd,
        OuterMove,
        ModelData,
        NestedPaint
    };
    const struct
    {
        const char *name;
        Trigger trigger;
        const char *victim;
    } cases[] = {
        {"flow narrowed, deletes the flow", FlowWidth, "flow"},
        {"flow narrowed, deletes its panel", FlowWidth, "flowPanel"},
        {"flow narrowed, deletes the outer container", FlowWidth, "outer"},
        {"flow narrowed, deletes a laid out label", FlowWidth, "label"},
        {"flow narrowed, deletes the top-level widget", FlowWidth, "top"},
        {"flow grows, deletes the flow", FlowAdd, "flow"},
        {"flow grows, deletes the outer container", FlowAdd, "outer"},
        {"outer lays out, deletes the flow", OuterMove, "flow"},
        {"outer lays out, deletes its panel", OuterMove, "flowPanel"},
        {"outer lays out, deletes the outer container", OuterMove, "outer"},
        {"outer lays out, deletes the top-level widget", OuterMove, "top"},
        {"data() deletes the model", ModelData, "model"},
        {"data() deletes the list", ModelData, "list"},
        {"data() deletes the top-level widget", ModelData, "top"},
        {"paintEvent's nested turn deletes the widget", NestedPaint, "canvas"},
        {"paintEvent's nested turn deletes the panel", NestedPaint, "panel"},
        {"paintEvent's nested turn deletes the top-level widget", NestedPaint, "top"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene = build(emptyScenario(), noDrive);
        HvTestWindow &w = window();
        HvObjectGuard panel(scene.panel);
        auto *outer = new HvContainer(scene.panel, 1);
        name(outer, "outer");
        auto *flowPanel = new HvWidget(scene.panel);
        name(flowPanel, "flowPanel");
        flowPanel->setSize(200, 100);
        auto *flow = new HvFlowContainer(flowPanel);
        name(flow, "flow");
        for (int i = 0; i < 6; ++i) {
            auto *label = new HvLabel(flowPanel, "x");
            name(label, i == 2 ? "label" : "other");
            label->setSize(40, 20);
            flow->addWidget(label, 0);
        }
        outer->addContainer(flow, 0);
        auto *model = new Rows(scene.panel);
        auto *list = new HvList(scene.panel, model);
        name(list, "list");
        list->setSize(100, 60);
        list->setPosition(200, 120);
        auto *canvas = new Canvas(scene.panel);
        canvas->setSize(30, 30);
        canvas->setPosition(10, 150);
        // Made under a panel on screen, they wait to be shown.
        for (HvWidget *shown :
             {flowPanel, static_cast<HvWidget *>(list), static_cast<HvWidget *>(canvas)})
            shown->show();
        runTurns(2);

        HvObject *doomed = findNamed(w.top, c.victim);
        ASSERT_NE(doomed, nullptr);
        std::vector<HvObject *> everything;
        collect(w.top, everything);
        std::vector<std::pair<HvObjectGuard, bool>> fates;
        for (HvObject *object : everything)
            fates.emplace_back(HvObjectGuard(object), isWithin(object, doomed));
        HvGuard<HvObject> target(doomed);
        bool fired = false;
        auto kill = [&] {
            if (!fired)
                delete target.get();
            fired = true;
        };
        HvMain &app = w.app;
        const HvGuard<HvContainer> outerAlive(outer);
        const HvGuard<HvFlowContainer> flowAlive(flow);
        switch (c.trigger) {
        case FlowWidth:
        case FlowAdd:
        case OuterMove:
            flow->hv__add_observer_sizeChanged(nullptr, [&](HvSize) { kill(); });
            break;
        case ModelData:
            model->onData = kill;
            break;
        case NestedPaint:
            canvas->onPaint = [&] {
                if (fired)
                    return;
                app.eventQueue()->postAction(std::make_unique<HvAction>(nullptr, kill));
                app.exec(false);
            };
            break;
        }
        switch (c.trigger) {
        case FlowWidth:
            flow->setWidth(90);
            break;
        case FlowAdd: {
            auto *more = new HvLabel(flowPanel, "more");
            more->setSize(190, 20);
            flow->addWidget(more, 0);
            break;
        }
        case OuterMove:
            // A new margin waits for the next layout, which the outer
            // container's move of the flow starts.
            flow->setMargin(7);
            outer->setPosition(HvPoint(3, 4));
            break;
        case ModelData:
            list->update();
            break;
        case NestedPaint:
            canvas->update();
            break;
        }
        EXPECT_TRUE(w.runUntil([&] { return fired; }));
        EXPECT_FALSE(target);
        for (const auto &[guard, dies] : fates)
            EXPECT_EQ(static_cast<bool>(guard), !dies);
        // What is left lays out and paints again.
        if (outerAlive)
            outer->update();
        if (flowAlive)
            flow->update();
        if (topAlive())
            w.top->update();
        runTurns(3);
        clear(panel);
    }
}

// A child the application reaches through children() or an accessor and
// deletes: the widget goes on without it (the line edit without its cursor
// timer, the scroll bar and the spin box without their buttons), through
// focus, keys, wheel, resizing and its own death.
TEST_F(DeletionTest, ChildrenTheApplicationDeletesLeaveTheirWidgetWorking)
{
    Scene scene = build(emptyScenario(), noDrive);
    HvTestWindow &w = window();
    HvObjectGuard panel(scene.panel);
    auto *edit = makeLineEdit(scene.panel, spy);
    auto *bar = makeScrollBar(scene.panel, spy);
    bar->setPosition(200, 10);
    auto *spin = makeSpinBox(scene.panel, spy);
    spin->setPosition(10, 120);
    for (HvWidget *shown : {static_cast<HvWidget *>(edit), static_cast<HvWidget *>(bar),
                            static_cast<HvWidget *>(spin)})
        shown->show();
    runTurns(2);

    delete findNamed(edit, "HvLineEdit");
    delete bar->slider();
    delete bar->upButton();
    delete spin->downButton();
    delete spin->valueLabel();
    EXPECT_EQ(findNamed(edit, "HvLineEdit"), nullptr);
    EXPECT_EQ(bar->slider(), nullptr);
    EXPECT_EQ(spin->valueLabel(), nullptr);

    edit->setFocus(true);
    runTurns(2);
    hvtest::tapKey(w.display(), XK_b);
    hvtest::tapKey(w.display(), XK_Escape);
    w.click(bar, HvPoint(12, 100), 5);
    w.click(spin, HvPoint(10, 10), 4);
    bar->setSize(30, 120);
    spin->setSize(140, 50);
    ASSERT_TRUE(w.runUntil([&] { return spy.records().size() >= 4; }));
    runTurns(3);
    const Records records = spy.take();
    EXPECT_NE(
        std::find_if(records.begin(), records.end(),
                     [](const std::string &r) { return r.rfind("edit.textEdited(", 0) == 0; }),
        records.end());
    EXPECT_NE(std::find(records.begin(), records.end(), "edit.escapePressed()"), records.end());
    EXPECT_NE(std::find(records.begin(), records.end(), "bar.onScrool(1)"), records.end());
    edit->setFocus(false);
    delete edit;
    runTurns(2);
    clear(panel);
}

} // namespace
