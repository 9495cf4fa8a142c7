// Programs of toolkit calls on a widget tree in a real window: the input is
// read as a sequence of operations (create any widget or container, delete,
// reparent, show, hide, close, focus, set texts and images, add and remove
// container items, post events and deferred actions, native input, turn the
// loop), each taking its operands from the bytes that follow. The actions of
// the widgets, containers, models and timers run callbacks that delete their
// sender, one of its ancestors or the top-level widget, or run more of the
// program, a nested turn included. Whatever the program, nothing may crash,
// trip a sanitizer or leak; every input starts with a new application and
// ends by destroying it.

#include "Halvane.h"

#include "support/HvTestDisplay.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The operands of the program, read from the input; past its end every
// read gives 0.
class Reader
{
public:
    // The reader keeps the pointer and copies nothing, so the input has to outlive it.
    // LLVMFuzzerTestOneInput sees to that by declaring the reader before the program.
    Reader(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {}

    bool atEnd() const { return m_at >= m_size; }
    // The position stops at the end of the input, so a loop or callback that keeps reading gets
    // zeros. With zeros flag() is false and each selection by remainder takes its case 0.
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int16_t int16() { return int16_t(byte() | byte() << 8); }
    bool flag() { return byte() & 1; }
    // Key codes: characters, and the bits the special keys are made of.
    int32_t key() { return int32_t(uint32_t(uint16_t(int16())) << (byte() % 17)); }
    // Coordinates and sizes: mostly small, now and then far out, negative
    // ones included. Extents stay small: every run paints its widgets.
    int coordinate() { return byte() < 240 ? int16() % 2048 : int16() * 16; }
    // The remainder keeps the sign, so this gives -599 to 599: zero and negative extents are part
    // of the test.
    int extent() { return int16() % 600; }
    std::string text()
    {
        std::string text;
        // The length, 0 to 23, is read before the characters. If the input ends in between, the
        // rest of the string is filled with NUL characters, and nothing makes the bytes valid
        // UTF-8.
        for (int length = byte() % 24; length > 0; --length)
            text += char(byte());
        return text;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A model that stores no rows: data() computes each one from its index, so a count of thousands
// costs no memory here and change() can replace the whole content by setting two numbers.
class FuzzModel : public HvModel
{
public:
    FuzzModel(HvObject *parent, size_t count, int height)
        : HvModel(parent)
        , m_count(count)
        , m_height(height)
    {}

    HvVariant data(size_t index, int role) const override
    {
        // The index is not compared with m_count, so a row asked for after the model has shrunk
        // still gets an answer.
        switch (role) {
        case RoleText:
            return std::string("row ") + std::to_string(index);
        case RoleColor:
            // Neighbouring rows get clearly different colors: rows 0, 1 and 2 have 0, 37 and 74 as
            // the first component, and row 7 wraps from 259 to 3.
            return HvColor(int(index * 37 % 256), 90, 200);
        case RoleFont:
            return HvFont("Sans", 8 + int(index % 8));
        default:
            return int32_t(index);
        }
    }
    size_t itemsCount() const override { return m_count; }
    int itemHeight() const override { return m_height; }

    void change(size_t count, int height)
    {
        // Both values are stored before modelChanged() so that whoever reads the model from that
        // signal sees the new count and height together. The signal comes last because its
        // callback in Program may delete this model.
        m_count = count;
        m_height = height;
        modelChanged();
    }

private:
    size_t m_count;
    int m_height;
};

// Interprets the input on a live widget tree. run() takes operation bytes, step() counts the
// nesting and perform() does the work, reading operands from the same reader. Callbacks enter
// through react(), which may call step() again. The lists hold only objects that have not begun to
// die: track() registers an object's death and forget() removes it, so pick() cannot return a dead
// one. The lists own nothing; objects are deleted explicitly or die with their parents.
class Program
{
public:
    explicit Program(Reader &in)
        : m_in(in)
    {
        // m_app is a member, so it is already constructed when this body runs, although it is
        // declared last.
        m_top = new HvWidget(m_app);
        m_widgets.push_back(track(m_top));
        // The sign of the extent survives here too: 500 gives a width of 101, but -500 gives -99.
        m_top->setSize(m_in.extent() % 400 + 1, m_in.extent() % 300 + 1);
        m_top->show();
    }

    void run()
    {
        // Each round uses up at least its operation byte, so the loop ends however little the
        // operation reads.
        while (!m_in.atEnd())
            step(m_in.byte());
        // Events, deferred actions and native input still waiting get a few turns to run. The
        // reader gives only zeros by now, so a callback that fires here takes case 0 of react()
        // and deletes its sender.
        for (int turn = 0; turn < 3; ++turn)
            m_app.exec(false);
    }

private:
    // Operands that name objects pick among the live ones; with none, the
    // operation does nothing.
    template <typename T>
    T *pick(const std::vector<T *> &objects)
    {
        // The byte is taken before the list is looked at, so an empty list uses as much input as a
        // full one. With 5 objects a byte of 13 picks number 3; objects beyond the first 256
        // cannot be picked.
        const uint8_t index = m_in.byte();
        return objects.empty() ? nullptr : objects[index % objects.size()];
    }
    HvWidget *widget() { return pick(m_widgets); }
    // The top-level widget is left out for operations that delete, reparent or close, since losing
    // it ends nearly all further work. It can still be deleted, but only through react().
    HvWidget *child()
    {
        HvWidget *w = widget();
        return w == m_top ? nullptr : w;
    }

    // Every object made here leaves the lists the moment it starts to die,
    // however it dies: deleted here, with its parent, or closed.
    template <typename T>
    T *track(T *object)
    {
        object->hv__add_observer_aboutToBeDeleted(nullptr,
                                                  [this](HvObject *dying) { forget(dying); });
        return object;
    }
    // A widget of a special kind is in m_widgets and in the list of its kind, so every list is
    // tried; one that lacks the object stays as it is. A new list has to be added here as well, or
    // pick() would return deleted objects from it.
    void forget(HvObject *dying)
    {
        if (dying == m_top)
            m_top = nullptr;
        erase(m_widgets, dying);
        erase(m_labels, dying);
        erase(m_buttons, dying);
        erase(m_containers, dying);
        erase(m_models, dying);
        erase(m_timers, dying);
        erase(m_bars, dying);
        erase(m_edits, dying);
        erase(m_spins, dying);
        erase(m_scrollBars, dying);
    }
    // Whether the program made `object` and it has not started to die: an
    // object in its aboutToBeDeleted callbacks left the lists already.
    bool isTracked(const HvObject *object) const
    {
        // The object is only compared by address and not read. The lists hold different pointer
        // types, so each entry is converted to HvObject first.
        auto in = [object](const auto &objects) {
            return std::any_of(objects.begin(), objects.end(), [object](const auto *o) {
                return static_cast<const HvObject *>(o) == object;
            });
        };
        // Four lists are enough: labels, buttons, bars, edits, spin boxes and scroll bars all pass
        // through addWidget() and so are in m_widgets too.
        return object && (in(m_widgets) || in(m_containers) || in(m_models) || in(m_timers));
    }

    // What an action's callback does: deletes the sender, one of its
    // ancestors or the top-level widget, or runs one more operation of the
    // program (which may delete anything, or turn the loop).
    void react(HvObject *sender)
    {
        // At the deepest level a callback does nothing and reads no byte. This ends chains in
        // which one reaction sets off the next.
        if (m_depth > 4)
            return;
        switch (m_in.byte() % 4) {
        case 0:
            // The sender may be emitting while it is already being destroyed. It has left the
            // lists by then, so it is not deleted a second time.
            if (isTracked(sender))
                delete sender;
            break;
        case 1: {
            HvObject *ancestor = sender;
            // Climbs one to four levels, stopping at an object without a parent: a byte of 2 asks
            // for three steps, but a sender one level below the root gets one.
            for (int up = m_in.byte() % 4 + 1; up > 0 && ancestor && ancestor->parent(); --up)
                ancestor = ancestor->parent();
            // The sender itself is excluded for the case that it has no parent. Objects the
            // program did not make, such as the inner widgets of a spin box, fail isTracked() and
            // are left alone.
            if (ancestor != sender && isTracked(ancestor))
                delete ancestor;
            break;
        }
        case 2:
            // After the first deletion m_top is null and isTracked() answers false, so this case
            // may come up again.
            if (isTracked(m_top))
                delete m_top;
            break;
        default:
            step(m_in.byte());
            break;
        }
    }

    // Comparing as HvObject lets the one pointer that forget() receives be tried against a list of
    // any type.
    template <typename T>
    static void erase(std::vector<T *> &objects, HvObject *dying)
    {
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [dying](T *o) { return static_cast<HvObject *>(o) == dying; }),
                      objects.end());
    }

    // Takes a new widget into m_widgets and gives it geometry before it may be shown. It returns
    // the widget with its own type, so that the caller can put it into the list of its kind and
    // attach its callbacks.
    template <typename T>
    T *addWidget(T *made)
    {
        m_widgets.push_back(track(made));
        made->setPosition(m_in.coordinate(), m_in.coordinate());
        made->setSize(m_in.extent(), m_in.extent());
        if (m_in.flag())
            made->show();
        return made;
    }

    HvImage image()
    {
        // Each side is between -4 and 65, so empty and negative sizes occur: a byte of 72 gives 2
        // - 4 = -2.
        const int width = m_in.byte() % 70 - 4, height = m_in.byte() % 70 - 4;
        HvImage picture(width, height, nullptr, m_in.flag() ? HvImage::ARGB32 : HvImage::RGB24);
        picture.fill(HvColor(m_in.byte(), m_in.byte(), m_in.byte(), m_in.byte()));
        return picture;
    }

    std::unique_ptr<HvEvent> event()
    {
        // The point is read for every kind of event, also for those that have no use for it, and
        // before the byte that selects the kind.
        const HvPoint point(m_in.coordinate(), m_in.coordinate());
        switch (m_in.byte() % 12) {
        case 0:
            return std::make_unique<HvCloseEvent>();
        case 1:
            return std::make_unique<HvKeyEvent>(m_in.flag() ? HvEvent::KeyPressed
                                                            : HvEvent::KeyReleased,
                                                m_in.key(), m_in.byte() % 16);
        case 2:
        case 3: {
            // Gives MouseMove or one of the three type values that follow it, so the result
            // depends on the order of HvEvent's enumeration.
            const auto type = HvEvent::Type(HvEvent::MouseMove + m_in.byte() % 4);
            return std::make_unique<HvMouseEvent>(type, point,
                                                  HvMouseEvent::ButtonType(m_in.byte() % 8));
        }
        case 4:
            return std::make_unique<HvWheelEvent>(HvWheelEvent::WheelDirection(m_in.byte() % 3));
        case 5:
            return std::make_unique<HvResizeEvent>(HvSize(m_in.extent(), m_in.extent()));
        case 6:
            return std::make_unique<HvPaintEvent>();
        case 7:
            return std::make_unique<HvShowEvent>();
        case 8:
            return std::make_unique<HvHideEvent>();
        case 9:
            return std::make_unique<HvFocusEvent>(m_in.flag() ? HvEvent::FocusedIn
                                                              : HvEvent::FocusedOut);
        case 10:
            return std::make_unique<HvHoverEvent>(m_in.flag());
        default: {
            // Any type number, those without a class of their own too.
            auto any = std::make_unique<HvMouseEvent>(HvEvent::MouseMove, point);
            any->setType(HvEvent::Type(m_in.byte()));
            return any;
        }
        }
    }

    // Native input as the server would send it, read by the event source
    // and routed by the system window in the next turn.
    void nativeInput()
    {
        // Without a system window or a display connection there is nowhere to put an event, and no
        // operand is read.
        const HvNativeWindowHandle *handle = m_app.nativeWindowHandle();
        if (!handle || !handle->display)
            return;
        static const int types[] = {KeyPress,     KeyRelease,  ButtonPress,    ButtonRelease,
                                    MotionNotify, EnterNotify, LeaveNotify,    FocusIn,
                                    FocusOut,     Expose,      ConfigureNotify};
        // The union starts zeroed, so fields that are not set below are 0 and not leftovers from
        // the stack.
        XEvent event{};
        event.type = types[m_in.byte() % (sizeof types / sizeof types[0])];
        event.xany.display = handle->display;
        event.xany.window = handle->window;
        // Key, button, motion and crossing events have the same layout up to x and y, so writing
        // through xbutton fills in all of them. For focus, expose and configure events the same
        // bytes belong to other fields or to none.
        event.xbutton.x = m_in.coordinate();
        event.xbutton.y = m_in.coordinate();
        // Time only moves forward, by 0 to 1020 milliseconds per event, so events can share a time
        // or lie far apart. Starting from 1000, a byte of 25 gives 1100.
        event.xbutton.time = m_time += m_in.byte() * 4;
        if (event.type == KeyPress || event.type == KeyRelease)
            event.xkey.keycode = 8 + m_in.byte() % 248;
        else
            event.xbutton.button = m_in.byte() % 8;
        // Xlib puts the event at the head of its queue. Of two events put back before the same
        // turn, the later one is therefore read first.
        XPutBackEvent(handle->display, &event);
    }

    // One operation on an existing box. The indexes go up to 7 whatever the box holds, so
    // positions past its end are used as well.
    void container()
    {
        HvContainer *box = pick(m_containers);
        if (!box)
            return;
        switch (m_in.byte() % 12) {
        case 0:
            if (HvWidget *w = child())
                box->addWidget(w, m_in.byte() % 5);
            break;
        case 1:
            // Both containers come from the same list, so the inner one may be the box itself or
            // one that already contains it.
            if (HvContainer *inner = pick(m_containers))
                box->addContainer(inner, m_in.byte() % 5);
            break;
        case 2:
            box->addSpace(m_in.coordinate(), m_in.byte() % 5);
            break;
        case 3:
            // The widget is picked from the whole tree, so mostly it need not be an item of this
            // box.
            if (HvWidget *w = widget())
                box->removeWidget(w);
            break;
        case 4:
            box->removeAt(m_in.byte() % 8);
            break;
        case 5:
            box->clear();
            break;
        case 6:
            // A negative coordinate becomes a huge unsigned spacing: -1 turns into the largest
            // size_t.
            box->setSpacing(size_t(m_in.coordinate()));
            break;
        case 7:
            box->setMargin(m_in.coordinate());
            break;
        case 8:
            box->setSize(HvSize(m_in.extent(), m_in.extent()));
            break;
        case 9:
            box->setPosition(HvPoint(m_in.coordinate(), m_in.coordinate()));
            break;
        case 10:
            box->setHiddenTakesPlace(m_in.flag());
            break;
        default:
            // The flag is read only if there is an item at that position, but the layout runs
            // either way.
            if (HvContainerItem *item = box->at(m_in.byte() % 8))
                item->setHidden(m_in.flag());
            box->layout();
            break;
        }
    }

    void geometry(HvWidget *w)
    {
        switch (m_in.byte() % 6) {
        case 0:
            w->setPosition(m_in.coordinate(), m_in.coordinate());
            break;
        case 1:
            w->setSize(m_in.extent(), m_in.extent());
            break;
        case 2:
            // The minimum and the maximum are set independently of each other, so a widget can end
            // up with a minimum above its maximum.
            w->setMinimumSize(HvSize(m_in.extent(), m_in.extent()));
            break;
        case 3:
            w->setMaximumSize(HvSize(m_in.extent(), m_in.extent()));
            break;
        case 4:
            w->setFixedSize(m_in.extent(), m_in.extent());
            break;
        default:
            // The factor runs from 0 to just under 8 in steps of 1/32: a byte of 64 gives 2.0, and
            // 0 gives a factor of zero.
            w->setScaleFactor(m_in.byte() / 32.0);
            break;
        }
    }

    void looks(HvWidget *w)
    {
        switch (m_in.byte() % 6) {
        case 0:
            w->setBackgroundColor(HvColor(m_in.byte(), m_in.byte(), m_in.byte(), m_in.byte()));
            break;
        case 1:
            w->setBorderWidth(m_in.coordinate());
            w->setBorderColor(m_in.byte(), m_in.byte(), m_in.byte());
            break;
        case 2:
            w->setFont(HvFont(m_in.flag() ? "Sans" : m_in.text(), m_in.int16() % 200));
            break;
        case 3:
            w->setTextColor(HvColor(m_in.byte(), m_in.byte(), m_in.byte()));
            break;
        case 4:
            // Any number from 0 to 255 is passed, while Hv::PointerShape names only 1 and 6.
            w->setPointerShape(m_in.byte());
            break;
        default:
            w->setTitle(m_in.text());
            break;
        }
    }

    void input(HvWidget *w)
    {
        switch (m_in.byte() % 6) {
        case 0:
            // The values 0 to 7 are all combinations of the three bits of Hv::InputFlags, none
            // included: 5 is keyboard and close input.
            w->enableInput(m_in.byte() % 8);
            break;
        case 1:
            w->disableInput(m_in.byte() % 8);
            break;
        case 2:
            w->setEnabled(m_in.flag());
            break;
        case 3:
            w->enableInputTree();
            break;
        case 4:
            w->disableInputTree();
            break;
        default:
            if (m_in.flag())
                w->addShortcut(m_in.key(), m_in.byte() % 16);
            else
                w->removeShortcut(m_in.key(), m_in.byte() % 16);
            break;
        }
    }

    // Any int, the ends of the range now and then.
    int anyInt()
    {
        switch (m_in.byte() % 8) {
        case 0:
            return INT_MIN;
        case 1:
            return INT_MAX;
        default:
            // Multiplying by 65537 repeats the 16 bits in the upper half, which spreads small
            // operands over the whole range: 1 becomes 65537 and -1 becomes -65537. The product is
            // unsigned because it may wrap, as -32768 does to 2147450880; in int that would be
            // undefined.
            return int32_t(uint32_t(m_in.int16()) * (m_in.flag() ? 1u : 65537u));
        }
    }

    void progress(HvProgressBar *bar)
    {
        switch (m_in.byte() % 5) {
        case 0:
            // The two ends are independent, so the range may be reversed or span more than an int
            // can hold.
            bar->setRange(anyInt(), anyInt());
            break;
        case 1:
            // Between the two calls the new minimum stands against the old maximum, a state
            // setRange() does not pass through from here.
            bar->setMinValue(anyInt());
            bar->setMaxValue(anyInt());
            break;
        case 2:
            bar->setValue(anyInt());
            break;
        case 3:
            bar->setOrientation(m_in.byte() % 3);
            bar->setProgressColor(HvColor(m_in.byte(), m_in.byte(), m_in.byte(), m_in.byte()));
            break;
        default:
            bar->reset();
            break;
        }
    }

    // Direct calls only; key presses reach a line edit through posted events and native input. The
    // text may hold NUL characters and bytes that are not valid UTF-8.
    void lineEdit(HvLineEdit *edit)
    {
        switch (m_in.byte() % 5) {
        case 0:
            edit->setText(m_in.text());
            break;
        case 1:
            edit->showCursor();
            break;
        case 2:
            edit->hideCursor();
            break;
        case 3:
            edit->moveCursorToFront();
            break;
        default:
            edit->moveCursorToBack();
            break;
        }
    }

    // The items of one spin box can therefore differ in type, and setCurrentItem() can be asked
    // for a value that was not added.
    HvVariant variant()
    {
        switch (m_in.byte() % 5) {
        case 0:
            return m_in.text();
        case 1:
            return HvColor(m_in.byte(), m_in.byte(), m_in.byte());
        case 2:
            return HvPoint(m_in.int16(), m_in.int16());
        case 3:
            return HvFont(m_in.text(), m_in.int16());
        default:
            return int32_t(anyInt());
        }
    }

    void spinBox(HvSpinBox *spin)
    {
        switch (m_in.byte() % 7) {
        case 0:
            spin->addItem(variant());
            break;
        case 1: {
            // Any start, but no more than a few hundred items: each one is
            // stored, as it should be.
            const int from = anyInt();
            // The span is -10 to 289, so some ranges run backwards: from 5 with -10 ends at -5.
            // The sum is made in 64 bits and clamped, because from INT_MAX a span of 100 would
            // overflow an int.
            const int span = m_in.byte() % 300 - 10;
            spin->addRange(from, int(std::clamp<int64_t>(int64_t(from) + span, INT_MIN, INT_MAX)));
            break;
        }
        case 2:
            spin->setCurrentIndex(anyInt());
            break;
        case 3:
            spin->setCurrentItem(variant());
            break;
        case 4:
            spin->clear();
            break;
        case 5:
            spin->setButtonsPosition(m_in.byte() % 4);
            spin->setCustomButtons(m_in.flag());
            break;
        default:
            // The inner widgets are the spin box's, but the application may
            // reach them and delete them.
            if (m_in.flag())
                delete spin->upButton();
            else
                delete spin->valueLabel();
            break;
        }
    }

    void scrollBar(HvScroolbar *bar)
    {
        switch (m_in.byte() % 6) {
        case 0:
            bar->setMaximum(anyInt());
            break;
        case 1:
            bar->setPageSize(anyInt());
            break;
        case 2:
            bar->setSingleStep(anyInt());
            bar->setPageStep(anyInt());
            break;
        case 3:
            bar->setValue(anyInt());
            break;
        case 4:
            // The same part may be chosen again on a later call, so this counts on the accessor
            // giving null once the widget is gone; deleting null does nothing. The parts are in
            // none of the lists, so pick() does not find them.
            delete (m_in.flag() ? bar->upButton() : bar->downButton());
            break;
        default:
            delete bar->slider();
            break;
        }
    }

    // A deferred call that runs one more operation of the program's bytes
    // when the queue gets to it, for an object that may be gone by then.
    void deferred()
    {
        HvObject *object = m_in.flag() ? static_cast<HvObject *>(widget()) : nullptr;
        // Only the operation is fixed now. Its operands are whatever bytes come next when the
        // action runs, or zeros if the input has ended.
        const uint8_t operation = m_in.byte();
        m_app.eventQueue()->postAction(
            std::make_unique<HvAction>(object, [this, operation] { step(operation); }));
    }

    // Every operation enters here, whether from run(), a reaction or a deferred action. m_depth is
    // 1 inside a step called by run() and reaches 5 at most, where react() and step() both return
    // at once.
    void step(uint8_t operation)
    {
        // Deferred steps run inside turns; they do not turn the loop again.
        if (m_depth > 4)
            return;
        ++m_depth;
        perform(operation);
        --m_depth;
    }

    void perform(uint8_t operation)
    {
        HvWidget *w = nullptr;
        // The byte is reduced to 36 operations, so 40 means the same as 4. Containers, posted
        // events, turns and native input have two labels each and come up twice as often.
        switch (operation % 36) {
        case 0:
            if ((w = widget()))
                addWidget(new HvWidget(w, m_in.byte() % 4));
            break;
        case 1:
            if ((w = widget()))
                m_labels.push_back(addWidget(new HvLabel(w, m_in.text())));
            break;
        case 2:
            if ((w = widget())) {
                HvButton *button = addWidget(new HvButton(w));
                button->setText(m_in.text());
                button->setType(HvButton::ButtonType(m_in.byte() % 4));
                // The callbacks are attached after the text and type are set, so setting up the
                // button cannot make it delete itself halfway.
                button->hv__add_observer_toggled(nullptr, [this, button](bool) { react(button); });
                button->hv__add_observer_pressed(nullptr, [this, button] { react(button); });
                button->hv__add_observer_released(nullptr, [this, button] { react(button); });
                m_buttons.push_back(button);
            }
            break;
        case 3:
            if ((w = widget())) {
                // The mask also makes negative operands usable: -1 gives 16383, the largest count.
                const size_t count = m_in.int16() & 0x3fff;
                auto *model = track(new FuzzModel(w, count, m_in.int16() % 100));
                model->hv__add_observer_modelChanged(nullptr, [this, model] { react(model); });
                model->hv__add_observer_itemSelected(
                    nullptr, [this, model](const HvModelItem &) { react(model); });
                m_models.push_back(model);
                // The model and its list are both children of w but separate objects: a reaction
                // can delete the model while the list that shows it lives on.
                HvList *list = addWidget(new HvList(w, model));
                list->hv__add_observer_scrolled(nullptr, [this, list](size_t) { react(list); });
            }
            break;
        case 4:
            if ((w = widget())) {
                HvContainer *box =
                    m_in.flag() ? new HvFlowContainer(w) : new HvContainer(w, m_in.byte() % 3);
                box->hv__add_observer_sizeChanged(nullptr, [this, box](HvSize) { react(box); });
                m_containers.push_back(track(box));
            }
            break;
        case 5:
            // child() may return null, and deleting null does nothing.
            delete child();
            break;
        case 6:
            // Both widgets come from the same list, so the new parent can be the widget itself or
            // one of its own descendants.
            if (HvWidget *moved = child())
                if (HvWidget *parent = widget())
                    moved->addToParent(parent);
            break;
        case 7:
            if ((w = widget()))
                w->show(m_in.flag());
            break;
        case 8:
            if ((w = child()))
                w->close();
            break;
        case 9:
            if ((w = widget()))
                w->setFocus(m_in.flag());
            break;
        case 10:
            if (HvLabel *label = pick(m_labels)) {
                if (m_in.flag())
                    label->setText(m_in.text());
                else
                    label->setImage(image());
                // The values are 0 to 5, where Hv::Alignment has no name for 0.
                label->setTextAlignment(m_in.byte() % 6);
            }
            break;
        case 11:
            if (HvButton *button = pick(m_buttons)) {
                switch (m_in.byte() % 4) {
                case 0:
                    button->setText(m_in.text());
                    break;
                case 1:
                    button->setImage(image(), HvButton::State(m_in.byte() % 6));
                    break;
                case 2:
                    button->setPressed(m_in.flag());
                    break;
                default:
                    button->setCheckable(m_in.flag());
                    button->setEnabled(m_in.flag());
                    break;
                }
            }
            break;
        case 12:
        case 13:
            container();
            break;
        case 14:
        case 15:
            if ((w = widget()))
                m_app.eventQueue()->postEvent(w, event());
            break;
        case 16:
            deferred();
            break;
        case 17:
        case 18:
            // Only an outermost step turns the loop, which keeps turns from nesting at every
            // level. In the closing turns of run() the depth outside a step is 0, so a callback's
            // step there may start one nested turn.
            if (m_depth == 1)
                m_app.exec(false);
            break;
        case 19:
        case 20:
            nativeInput();
            break;
        case 21:
            if ((w = widget()))
                geometry(w);
            break;
        case 22:
            if ((w = widget()))
                looks(w);
            break;
        case 23:
            if ((w = widget()))
                input(w);
            break;
        case 24:
            if (FuzzModel *model = pick(m_models)) {
                // A negative number becomes a huge index, so rows that do not exist are selected
                // too.
                if (m_in.flag())
                    model->selectItem(size_t(m_in.int16()));
                else
                    model->change(m_in.int16() & 0x3fff, m_in.int16() % 100);
            }
            break;
        case 25:
            if ((w = widget())) {
                auto *timer = track(new HvTimer(w, m_in.byte() % 4));
                // The callback is attached before the timer starts, so no timeout can be missed.
                timer->hv__add_observer_timeout(nullptr, [this, timer] { react(timer); });
                timer->start();
                m_timers.push_back(timer);
            }
            break;
        case 28:
            if ((w = widget()))
                m_bars.push_back(addWidget(new HvProgressBar(w)));
            break;
        case 29:
            if ((w = widget())) {
                HvLineEdit *edit = addWidget(new HvLineEdit(w, m_in.text()));
                // Callbacks that run more of the program, deletions included,
                // while the line edit is in the middle of a key press.
                edit->hv__add_observer_enterPressed(nullptr, [this, edit] { react(edit); });
                edit->hv__add_observer_editingFinished(nullptr, [this, edit] { react(edit); });
                edit->hv__add_observer_textEdited(
                    nullptr, [this, edit](const std::string &) { react(edit); });
                m_edits.push_back(edit);
            }
            break;
        case 30:
            if ((w = widget())) {
                HvSpinBox *spin = addWidget(new HvSpinBox(w));
                spin->hv__add_observer_currentIndexChanged(nullptr,
                                                           [this, spin](int) { react(spin); });
                m_spins.push_back(spin);
            }
            break;
        case 31:
            if (HvProgressBar *bar = pick(m_bars))
                progress(bar);
            break;
        case 32:
            if (HvLineEdit *edit = pick(m_edits))
                lineEdit(edit);
            break;
        case 33:
            if (HvSpinBox *spin = pick(m_spins))
                spinBox(spin);
            break;
        case 34:
            if ((w = widget())) {
                HvScroolbar *bar = addWidget(new HvScroolbar(w));
                bar->hv__add_observer_onScrool(nullptr, [this, bar](int) { react(bar); });
                m_scrollBars.push_back(bar);
            }
            break;
        case 35:
            if (HvScroolbar *bar = pick(m_scrollBars))
                scrollBar(bar);
            break;
        case 26:
            // This may also run inside the callback of another timer, or of this one.
            if (HvTimer *timer = pick(m_timers)) {
                if (m_in.flag())
                    timer->stop();
                else
                    delete timer;
            }
            break;
        // Only operation 27 gets here.
        default:
            if ((w = widget()))
                w->update();
            break;
        }
    }

    // Shared by all nested steps and callbacks, so the bytes are used in the order in which things
    // happen, not in the order in which operations were started.
    Reader &m_in;
    // Null once the top-level widget has begun to die; child() and react() depend on that.
    HvWidget *m_top = nullptr;
    std::vector<HvWidget *> m_widgets;
    std::vector<HvLabel *> m_labels;
    std::vector<HvButton *> m_buttons;
    std::vector<HvContainer *> m_containers;
    std::vector<FuzzModel *> m_models;
    std::vector<HvTimer *> m_timers;
    std::vector<HvProgressBar *> m_bars;
    std::vector<HvLineEdit *> m_edits;
    std::vector<HvSpinBox *> m_spins;
    std::vector<HvScroolbar *> m_scrollBars;
    unsigned long m_time = 1000;
    int m_depth = 0;
    // Last, so that it dies first: the tree's deaths still update the lists.
    HvMain m_app;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // libFuzzer calls this once, before the first input. The display has to exist before the first
    // Program constructs its HvMain, and all later runs share it.
    hvtest::ensurePrivateDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader in(data, size);
    // Declared after the reader and so destroyed before it: callbacks that fire while the
    // application is being torn down can still read operands.
    Program program(in);
    program.run();
    return 0;
}
