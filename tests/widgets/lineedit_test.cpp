// The line edit: its state rules first, then the key table with real key
// presses, then painting (caret, selection, scrolling) by pixels, then the
// blinking with the real timer and the focus rules with real clicks.

#include "Hv.h"
#include "HvEvent.h"
#include "HvImage.h"
#include "HvLineEdit.h"
#include "HvPainter.h"
#include "HvTimer.h"
#include "support/HvKeyStrokes.h"
#include "support/HvPicture.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using hvtest::control;
using hvtest::Records;
using hvtest::rgbOf;
using hvtest::shift;
using hvtest::Stroke;
using hvtest::textWidth;

namespace {

// The cursor colour that make() sets. The default is black, so an exact match on red finds the
// cursor line alone.
const HvColor red(255, 0, 0);
const HvColor white(255, 255, 255);
const HvColor selectionBlue(52, 116, 209);

// A line edit that counts the key releases it gets: the release of the last
// key sent tells that every press before it has been handled.
class CountingLineEdit : public HvLineEdit
{
public:
    using HvLineEdit::HvLineEdit;
    // Does not call the base class, so a release only raises the count.
    void keyReleaseEvent(HvKeyEvent *) override { ++releases; }
    int releases = 0;
};

// The state a case expects, as one line: the text in brackets, the cursor,
// the selection while selecting, and whether the cursor line is hidden.
std::string describe(const HvLineEdit *edit)
{
    std::string state = "[" + edit->text() + "] cursor " + std::to_string(edit->cursorIndex());
    if (edit->isSelectionMode())
        state += " selection " + std::to_string(edit->selectionStart()) + ".." +
                 std::to_string(edit->selectionEnd());
    // A selection normally hides the cursor, but BackSpace within one shows it again, so the two
    // parts of the state are reported separately.
    if (edit->isCursorHidden())
        state += " hidden";
    return state;
}

// Works on line edits in the default ByteMode, where the cursor is the fixed end of a selection
// and stays put while the other end moves. Cases are set up with press() and place(), which call
// the handler directly, and the real input goes through type() and window.click().
class LineEditTest : public hvtest::HvWidgetTest
{
protected:
    // Leaves the line edit without the focus, so a test that uses press(), place() or type() has
    // to call focus() first.
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        edit = make("edit", HvRect(20, 20, 200, 30));
        spy.watch<HvLineEdit::hv__observer_textEdited>(edit, "textEdited");
        spy.watch<HvLineEdit::hv__observer_enterPressed>(edit, "enterPressed");
        spy.watch<HvLineEdit::hv__observer_editingFinished>(edit, "editingFinished");
        spy.watch<HvLineEdit::hv__observer_escapePressed>(edit, "escapePressed");
    }

    // Every line edit made here gets the red cursor that columnsOf() looks for. Only `edit` is
    // watched by the spy; others leave no records.
    CountingLineEdit *make(const std::string &name, const HvRect &rect)
    {
        auto *made = new CountingLineEdit(top);
        made->setName(name);
        made->setPosition(rect.topLeft());
        made->setSize(rect.width(), rect.height());
        made->setCursorColor(red);
        made->show();
        return made;
    }

    // Focuses the line edit and delivers the focus events.
    void focus(HvLineEdit *target)
    {
        target->setFocus(true);
        ASSERT_TRUE(window.runUntil([&] { return !target->isCursorHidden(); }));
    }

    // A key press handed straight to the handler, for setting a case up.
    void press(int key, int modifiers = 0)
    {
        // Sends no matching release, so `releases` stays as it is and the waiting in type() is not
        // disturbed. The handler ignores the key when `edit` lacks the focus.
        HvKeyEvent event(HvEvent::KeyPressed, key, modifiers);
        edit->keyPressEvent(&event);
    }

    // The text with the cursor at `cursor`, no selection, no records.
    void place(const std::string &text, int cursor)
    {
        // The order matters: setText ends a selection, which moveCursorToFront would keep. The
        // cursor then walks from 0 by one Right for each byte, so place("abcde", 3) presses three
        // times. A `cursor` beyond the text stops at its end.
        edit->setText(text);
        edit->moveCursorToFront();
        for (int i = 0; i < cursor; ++i)
            press(Hv::KeyRight);
        spy.take();
    }

    // Real key presses into whichever widget has the focus, waiting until
    // `target` has had the release of every key sent.
    void type(CountingLineEdit *target, const std::vector<Stroke> &strokes)
    {
        // The result of sendStrokes is the number of releases to expect on top of those already
        // counted. If the focus is elsewhere, the count is not reached and the assertion fails.
        const int releases = target->releases + hvtest::sendStrokes(window.display(), strokes);
        ASSERT_TRUE(window.runUntil([&] { return target->releases >= releases; }));
    }

    HvTimer *cursorTimer() const
    {
        // Finds the blink timer by its name among the children. The cast is unchecked and relies
        // on no other child having that name; the result is null when there is none.
        for (HvObject *child : edit->children()) {
            if (child->name() == "HvLineEdit")
                return static_cast<HvTimer *>(child);
        }
        return nullptr;
    }

    // The x positions in one row of the widget that show `rgb`.
    std::vector<int> columnsOf(const HvWidget *widget, int y, uint32_t rgb)
    {
        // Filled from left to right, so front() and back() are the outermost columns. Only exact
        // matches count, so blended glyph edges are left out, and the pixels are those of the last
        // painting.
        std::vector<int> columns;
        for (int x = 0; x < widget->width(); ++x) {
            if (bufferRgb(widget, HvPoint(x, y)) == rgb)
                columns.push_back(x);
        }
        return columns;
    }

    CountingLineEdit *edit = nullptr;
};

TEST_F(LineEditTest, StartsWithTheGivenTextAndAnIdleCursorUnderAnIBeam)
{
    auto *named = new HvLineEdit(top, "hello");
    // The constructor leaves the cursor at the front, while setText keeps the old position as far
    // as the new text allows.
    EXPECT_EQ(describe(named), "[hello] cursor 0 hidden");
    EXPECT_EQ(named->pointerShape(), Hv::IBeam);
    EXPECT_EQ(named->cursorColor(), HvColor(0, 0, 0, 255));
    HvTimer *timer = nullptr;
    for (HvObject *child : named->children())
        timer = static_cast<HvTimer *>(child);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->name(), "HvLineEdit");
    EXPECT_EQ(timer->interval(), 800u);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(HvLineEdit(top).text(), "");
}

// The new cursor is the smaller of the old one and the index of the last byte, or 0 for empty
// text. From 5, "ab" gives 1; from 3, "xyz" gives 2 and not 3, so the cursor stands before the
// last byte, not behind it.
TEST_F(LineEditTest, SetTextDropsTheSelectionAndLeavesTheCursorOnTheLastByte)
{
    const struct
    {
        const char *before;
        int cursor;
        bool selecting;
        const char *after;
        const char *state;
    } cases[] = {
        {"abcdef", 5, false, "ab", "[ab] cursor 1"},
        {"abcdef", 2, false, "wxyz", "[wxyz] cursor 2"},
        {"abc", 3, false, "", "[] cursor 0"},
        {"abc", 3, false, "xyz", "[xyz] cursor 2"},
        {"abcdef", 4, true, "uvwxyz", "[uvwxyz] cursor 4"},
    };
    focus(edit);
    for (const auto &c : cases) {
        place(c.before, c.cursor);
        // Shift+Left starts a selection from 4 to 3, but the cursor stays at 4, and that is the
        // position setText then works from.
        if (c.selecting)
            press(Hv::KeyLeft, Hv::ModifierShiftLeft);
        edit->setText(c.after);
        // A selection hid the cursor; setText leaves it hidden.
        EXPECT_EQ(describe(edit), std::string(c.state) + (c.selecting ? " hidden" : ""))
            << c.before << " -> " << c.after;
    }
    EXPECT_TRUE(spy.take().empty());
}

// The range runs between the cursor and the other end, which Control+A put at 3. Moving the cursor
// to the back therefore gives 3..3, and moving it to the front again gives 0..3.
TEST_F(LineEditTest, MovingToTheFrontOrBackKeepsTheSelection)
{
    focus(edit);
    place("abc", 1);
    press('a', Hv::ModifierControlLeft);
    edit->moveCursorToBack();
    EXPECT_EQ(describe(edit), "[abc] cursor 3 selection 3..3 hidden");
    edit->moveCursorToFront();
    EXPECT_EQ(describe(edit), "[abc] cursor 0 selection 0..3 hidden");
    edit->showCursor();
    EXPECT_FALSE(edit->isCursorHidden());
    edit->hideCursor();
    EXPECT_TRUE(edit->isCursorHidden());

    // Unlike the two moves above, setCursorIndex ends the selection, and it also shows the cursor
    // that hideCursor has just hidden. An index past the text, such as 7, is held to 3.
    edit->setCursorIndex(2);
    EXPECT_EQ(describe(edit), "[abc] cursor 2");
    edit->setCursorIndex(7);
    EXPECT_EQ(describe(edit), "[abc] cursor 3");
}

// Every row of the key table, typed for real into the focused line edit.
TEST_F(LineEditTest, KeysEditMoveAndSelect)
{
    const Stroke left{XK_Left}, shiftLeft{XK_Left, shift}, shiftRight{XK_Right, shift};
    // In a selection the keys work from the cursor as the anchor. With "abcde", cursor 3 and two
    // Shift+Left, the range is 1..3: x is inserted at 3 and replaces nothing, BackSpace erases "c"
    // and goes on selecting at 2..2, and only Delete erases the range, leaving "ade".
    const struct
    {
        const char *name;
        const char *before;
        int cursor;
        std::vector<Stroke> keys;
        const char *state;
        // The records in the order they come. BackSpace and Delete report textEdited even when
        // there was nothing to erase, and Return reports enterPressed before editingFinished.
        Records actions;
    } cases[] = {
        {"letter into empty text", "", 0, {{XK_a}}, "[a] cursor 1", {"textEdited(\"a\")"}},
        {"letter at the cursor", "abc", 1, {{XK_x}}, "[axbc] cursor 2", {"textEdited(\"axbc\")"}},
        {"shifted letter", "ab", 2, {{XK_a, shift}}, "[abA] cursor 3", {"textEdited(\"abA\")"}},
        {"space and digit",
         "ab",
         1,
         {{XK_space}, {XK_1}},
         "[a 1b] cursor 3",
         {"textEdited(\"a b\")", "textEdited(\"a 1b\")"}},
        {"control with another letter inserts it",
         "ab",
         2,
         {{XK_c, control}},
         "[abc] cursor 3",
         {"textEdited(\"abc\")"}},
        {"control a selects all",
         "abc",
         1,
         {{XK_a, control}},
         "[abc] cursor 0 selection 0..3 hidden",
         {}},
        {"control shift a selects all",
         "abc",
         1,
         {{XK_a, {XK_Control_L, XK_Shift_L}}},
         "[abc] cursor 0 selection 0..3 hidden",
         {}},
        {"right control a selects all",
         "abc",
         2,
         {{XK_a, {XK_Control_R}}},
         "[abc] cursor 0 selection 0..3 hidden",
         {}},
        {"control a on empty text", "", 0, {{XK_a, control}}, "[] cursor 0", {}},
        {"home", "abcde", 3, {{XK_Home}}, "[abcde] cursor 0", {}},
        {"end", "abcde", 3, {{XK_End}}, "[abcde] cursor 5", {}},
        {"shift home",
         "abcde",
         3,
         {{XK_Home, shift}},
         "[abcde] cursor 3 selection 0..3 hidden",
         {}},
        {"right shift end",
         "abcde",
         1,
         {{XK_End, {XK_Shift_R}}},
         "[abcde] cursor 1 selection 1..5 hidden",
         {}},
        {"shift home at the front",
         "abcde",
         0,
         {{XK_Home, shift}},
         "[abcde] cursor 0 selection 0..0 hidden",
         {}},
        {"home ends a selection", "abcde", 3, {shiftLeft, {XK_Home}}, "[abcde] cursor 0", {}},
        {"left", "abcde", 3, {left}, "[abcde] cursor 2", {}},
        {"right", "abcde", 3, {{XK_Right}}, "[abcde] cursor 4", {}},
        {"left at the front", "abcde", 0, {left}, "[abcde] cursor 0", {}},
        {"right at the end", "abcde", 5, {{XK_Right}}, "[abcde] cursor 5", {}},
        {"left on empty text", "", 0, {left}, "[] cursor 0", {}},
        {"shift left twice",
         "abcde",
         3,
         {shiftLeft, shiftLeft},
         "[abcde] cursor 3 selection 1..3 hidden",
         {}},
        {"left after a selection moves from the anchor",
         "abcde",
         3,
         {shiftLeft, shiftLeft, left},
         "[abcde] cursor 2",
         {}},
        {"shift right back onto the anchor ends the selection",
         "abcde",
         3,
         {shiftLeft, shiftRight},
         "[abcde] cursor 3",
         {}},
        {"shift right at the end selects nothing",
         "abcde",
         5,
         {shiftRight},
         "[abcde] cursor 5",
         {}},
        {"shift left at the front selects nothing",
         "abcde",
         0,
         {shiftLeft},
         "[abcde] cursor 0",
         {}},
        {"shift left on empty text stays selecting",
         "",
         0,
         {shiftLeft},
         "[] cursor 0 selection 0..0 hidden",
         {}},
        {"backspace", "abcde", 3, {{XK_BackSpace}}, "[abde] cursor 2", {"textEdited(\"abde\")"}},
        {"backspace at the front",
         "abc",
         0,
         {{XK_BackSpace}},
         "[abc] cursor 0",
         {"textEdited(\"abc\")"}},
        {"delete", "abcde", 3, {{XK_Delete}}, "[abce] cursor 3", {"textEdited(\"abce\")"}},
        {"delete at the end", "abc", 3, {{XK_Delete}}, "[abc] cursor 3", {"textEdited(\"abc\")"}},
        {"delete on empty text", "", 0, {{XK_Delete}}, "[] cursor 0", {"textEdited(\"\")"}},
        {"delete a selection",
         "abcde",
         3,
         {shiftLeft, shiftLeft, {XK_Delete}},
         "[ade] cursor 1",
         {"textEdited(\"ade\")"}},
        {"delete all",
         "abc",
         1,
         {{XK_a, control}, {XK_Delete}},
         "[] cursor 0",
         {"textEdited(\"\")"}},
        {"backspace in a selection erases before the anchor",
         "abcde",
         3,
         {shiftLeft, shiftLeft, {XK_BackSpace}},
         "[abde] cursor 2 selection 2..2",
         {"textEdited(\"abde\")"}},
        {"delete after that erases nothing",
         "abcde",
         3,
         {shiftLeft, {XK_BackSpace}, {XK_Delete}},
         "[abde] cursor 2 selection 2..2",
         {"textEdited(\"abde\")", "textEdited(\"abde\")"}},
        {"typing in a selection inserts at the anchor",
         "abcde",
         3,
         {shiftLeft, shiftLeft, {XK_x}},
         "[abcxde] cursor 4",
         {"textEdited(\"abcxde\")"}},
        {"return",
         "abc",
         1,
         {{XK_Return}},
         "[abc] cursor 1",
         {"enterPressed()", "editingFinished()"}},
        {"escape", "abc", 1, {{XK_Escape}}, "[abc] cursor 1 hidden", {"escapePressed()"}},
        {"keys without an effect",
         "abc",
         1,
         {{XK_Up}, {XK_Down}, {XK_Prior}, {XK_Next}, {XK_Tab}, {XK_Shift_L}, {XK_Control_R}},
         "[abc] cursor 1",
         {}},
        {"a key without an effect shows the cursor",
         "abc",
         1,
         {{XK_Escape}, {XK_Up}},
         "[abc] cursor 1",
         {"escapePressed()"}},
    };
    focus(edit);
    for (const auto &c : cases) {
        place(c.before, c.cursor);
        // The case before may have left the cursor hidden, by Escape or a selection, and a case
        // that starts at 0 presses no key in place() that could show it.
        edit->showCursor();
        type(edit, c.keys);
        EXPECT_EQ(describe(edit), c.state) << c.name;
        EXPECT_EQ(spy.take(), c.actions) << c.name;
    }
}

// Moving the focus away finishes the editing in `edit`, which is its only record. The keys typed
// into `other` leave none, since the spy does not watch it.
TEST_F(LineEditTest, KeysReachOnlyTheFocusedLineEdit)
{
    CountingLineEdit *other = make("other", HvRect(20, 80, 200, 30));
    focus(edit);
    place("abc", 1);
    focus(other);
    EXPECT_EQ(spy.take(), Records{"editingFinished()"});
    // BackSpace takes the x back, so the text ends empty; that the keys did arrive is shown by the
    // releases type() waits for.
    type(other, {{XK_x}, {XK_BackSpace}, {XK_Return}});
    EXPECT_EQ(other->text(), "");
    EXPECT_EQ(describe(edit), "[abc] cursor 1 hidden");
    // Handed to the handler without the focus, a key is ignored as well.
    press('y');
    press(Hv::KeyDelete);
    EXPECT_EQ(describe(edit), "[abc] cursor 1 hidden");
    EXPECT_TRUE(spy.take().empty());
}

TEST_F(LineEditTest, ALatin1KeyIsOneByteAndDrawsAsItsCharacter)
{
    hvtest::HvBorrowedKey eacute(window.display(), XK_eacute);
    // A key code of 0 would mean that no key stands for the letter, and typing it could not work.
    ASSERT_NE(eacute.keyCode(), 0);
    focus(edit);
    type(edit, {{XK_eacute}, {XK_t}, {XK_eacute}});
    // In ByteMode the letter is stored as its single Latin-1 byte, so three keys make three bytes
    // and the cursor stands at 3. The standard mode stores the same letter as two bytes of UTF-8.
    EXPECT_EQ(describe(edit), "[\xE9t\xE9] cursor 3");
    EXPECT_EQ(spy.take(), (Records{"textEdited(\"\xE9\")", "textEdited(\"\xE9t\")",
                                   "textEdited(\"\xE9t\xE9\")"}));

    // The byte is measured as e acute, and the text keeps drawing after it.
    const int width = textWidth("\xE9t\xE9", edit->font());
    EXPECT_EQ(width, textWidth("\xC3\xA9t\xC3\xA9", edit->font()));
    paintNow(edit);
    EXPECT_EQ(columnsOf(edit, 15, rgbOf(red)), std::vector<int>{3 + width});
    // One pixel that is not white is enough. The columns stop before the cursor line at 3 + width,
    // so its red cannot pass for a glyph.
    bool inked = false;
    for (int x = 2; x < 2 + width; ++x) {
        for (int y = 4; y < 26; ++y)
            inked = inked || bufferRgb(edit, HvPoint(x, y)) != rgbOf(white);
    }
    EXPECT_TRUE(inked);
}

TEST_F(LineEditTest, ACallbackMayDeleteTheLineEditOnReturn)
{
    focus(edit);
    // Return normally sends enterPressed and then editingFinished. Here the object is gone after
    // the first, so the key handler must not touch its members or send the second once the
    // callback returns.
    hvBind<HvLineEdit::hv__observer_enterPressed>(edit, &spy, [&] {
        delete edit;
        // Lets the test see that the callback ran and leaves no dangling pointer in the fixture.
        edit = nullptr;
    });
    press(Hv::KeyReturn);
    EXPECT_EQ(edit, nullptr);
    EXPECT_EQ(spy.take(), Records{"enterPressed()"});
}

// The cursor line stands one pixel right of the text before it: 2 for the start of the text area,
// the width of that prefix, and 1 more. Left takes "c" out of the prefix, and the line moves back
// by the difference.
TEST_F(LineEditTest, TheCursorLineFollowsTheCaretPrefix)
{
    focus(edit);
    place("abc", 3);
    paintNow(edit);
    EXPECT_EQ(columnsOf(edit, 15, rgbOf(red)),
              std::vector<int>{3 + textWidth("abc", edit->font())});
    press(Hv::KeyLeft);
    paintNow(edit);
    EXPECT_EQ(columnsOf(edit, 15, rgbOf(red)), std::vector<int>{3 + textWidth("ab", edit->font())});
    // The line spans the text area's height, 2 pixels from the top and bottom.
    const int x = 3 + textWidth("ab", edit->font());
    EXPECT_EQ(bufferRgb(edit, HvPoint(x, 3)), rgbOf(red));
    EXPECT_EQ(bufferRgb(edit, HvPoint(x, 27)), rgbOf(red));
    EXPECT_NE(bufferRgb(edit, HvPoint(x, 1)), rgbOf(red));
    EXPECT_NE(bufferRgb(edit, HvPoint(x, 29)), rgbOf(red));
}

TEST_F(LineEditTest, TheSelectionIsFilledUnderItsBytes)
{
    const HvFont font = edit->font();
    const struct
    {
        int cursor;
        // Pressed after the cursor is placed, 'a' with Control and the others with Shift. Two
        // Shift+Left from 3 select bytes 1 to 3, so "a" stands before the fill and "bc" on it.
        std::vector<int> keys;
        const char *before;
        const char *selected;
    } cases[] = {
        {1, {'a'}, "", "abcd"},
        {3, {Hv::KeyLeft, Hv::KeyLeft}, "a", "bc"},
        {1, {Hv::KeyEnd}, "a", "bcd"},
    };
    focus(edit);
    for (const auto &c : cases) {
        place("abcd", c.cursor);
        for (int key : c.keys)
            press(key, key == 'a' ? Hv::ModifierControlLeft : Hv::ModifierShiftLeft);
        paintNow(edit);
        const int from = textWidth(c.before, font);
        const int to = from + textWidth(c.selected, font);
        // The top row of the text area is above every glyph.
        const std::vector<int> filled = columnsOf(edit, 3, rgbOf(selectionBlue));
        ASSERT_FALSE(filled.empty()) << c.cursor;
        EXPECT_EQ(filled.front(), 2 + from) << c.cursor;
        EXPECT_EQ(filled.back(), 2 + to - 1) << c.cursor;
        // The first and last columns alone would allow gaps. As many columns as the text is wide,
        // from 2 + from to 2 + to - 1, prove one unbroken fill.
        EXPECT_EQ(filled.size(), static_cast<size_t>(to - from)) << c.cursor;
        EXPECT_TRUE(columnsOf(edit, 15, rgbOf(red)).empty()) << "no cursor line while selecting";
    }
}

// A 60-pixel line edit has a 54-pixel text area starting at x 2.
TEST_F(LineEditTest, TypingPastTheRightEdgeScrollsTheText)
{
    CountingLineEdit *narrow = make("narrow", HvRect(20, 80, 60, 30));
    focus(narrow);
    const HvFont font = narrow->font();
    std::string typed;
    std::vector<Stroke> keys;
    // Goes on until the text is more than two letters wider than the text area, so that it has to
    // scroll whatever the font's width is.
    while (textWidth(typed, font) <= 54 + 2 * textWidth("m", font)) {
        typed += 'm';
        keys.push_back({XK_m});
    }
    type(narrow, keys);
    ASSERT_EQ(narrow->text(), typed);
    // The text area covers x 2 to 55, and a cursor at the end of a scrolled text stands at 57. The
    // wait lets the normal painting catch up and also rides out a moment when the blinking hides
    // the line.
    ASSERT_TRUE(
        window.runUntil([&] { return columnsOf(narrow, 15, rgbOf(red)) == std::vector<int>{57}; }));
    // The last glyph ends at the cursor, one pixel right of the area.
    bool inked = false;
    for (int x = 57 - textWidth("m", font); x < 57; ++x)
        inked = inked || bufferRgb(narrow, HvPoint(x, 18)) != rgbOf(white);
    EXPECT_TRUE(inked);

    // Back to the front the text shifts right, and the line is at x 4.
    type(narrow, {{XK_Home}});
    paintNow(narrow);
    EXPECT_EQ(columnsOf(narrow, 15, rgbOf(red)), std::vector<int>{4});
    type(narrow, {{XK_Right}});
    paintNow(narrow);
    // After one Right the text is back at its usual start, and the line follows the same rule as
    // in a wide line edit: 3 plus the width of one letter.
    EXPECT_EQ(columnsOf(narrow, 15, rgbOf(red)), std::vector<int>{3 + textWidth("m", font)});
    type(narrow, {{XK_End}});
    paintNow(narrow);
    EXPECT_EQ(columnsOf(narrow, 15, rgbOf(red)), std::vector<int>{57});
}

TEST_F(LineEditTest, ALineEditWithoutASizePaintsNothingAndLogsNothing)
{
    auto *unsized = new HvLineEdit(top, "text");
    unsized->setPosition(10, 200);
    unsized->show();
    // Capturing starts only after show(), so just the two paintings are checked. GetCapturedStderr
    // also ends the capture.
    testing::internal::CaptureStderr();
    paintNow(unsized);
    paintNow(unsized);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Sized later, it lays its text area out at the first paint.
    unsized->setSize(80, 24);
    // This line edit never gets the focus and was not created by make(), so its cursor has to be
    // shown and coloured by hand. At the front the prefix is empty, which puts the line at x 3.
    unsized->showCursor();
    unsized->setCursorColor(red);
    unsized->moveCursorToFront();
    paintNow(unsized);
    EXPECT_EQ(columnsOf(unsized, 12, rgbOf(red)), std::vector<int>{3});
}

TEST_F(LineEditTest, TheCursorBlinksOnItsTimer)
{
    focus(edit);
    place("ab", 2);
    // This pixel lies to the right of the last glyph, so it is red while the cursor line is shown
    // and plain white background while it is hidden.
    const HvPoint line(3 + textWidth("ab", edit->font()), 15);
    ASSERT_TRUE(waitForBufferRgb(edit, line, rgbOf(red)));
    EXPECT_TRUE(waitForBufferRgb(edit, line, rgbOf(white)));
    EXPECT_TRUE(edit->isCursorHidden());
    EXPECT_TRUE(waitForBufferRgb(edit, line, rgbOf(red)));
    EXPECT_FALSE(edit->isCursorHidden());
}

// Within a millisecond of an edit a timeout leaves the cursor alone.
TEST_F(LineEditTest, ATimeoutRightAfterAnEditKeepsTheCursor)
{
    focus(edit);
    HvTimer *timer = cursorTimer();
    ASSERT_NE(timer, nullptr);
    // Taken before the key, so the time measured below is never shorter than the time since the
    // edit.
    const HvEvent::TimePoint before = HvEvent::currentTime();
    press('a');
    timer->timeout();
    // On a busy machine the millisecond may already be over, and then the timeout may rightly hide
    // the cursor. The check is made only when less than 900 microseconds have passed.
    if (HvEvent::currentTime() - before < std::chrono::microseconds(900)) {
        EXPECT_FALSE(edit->isCursorHidden());
    }
    const HvEvent::TimePoint edited = HvEvent::currentTime();
    // `edited` is read after the edit, so 1100 microseconds from there are surely more than the
    // protected millisecond, and the next timeout hides the cursor.
    ASSERT_TRUE(window.runUntil(
        [&] { return HvEvent::currentTime() - edited > std::chrono::microseconds(1100); }));
    timer->timeout();
    EXPECT_TRUE(edit->isCursorHidden());
}

TEST_F(LineEditTest, APressOfAnyButtonFocusesAndStartsTheBlinking)
{
    for (unsigned int button : {1u, 3u, 4u}) {
        // Takes the focus away before each button, so that every round starts with a hidden cursor
        // and the click has to bring it back. Button 4 is the wheel in X and focuses like the
        // others.
        top->setFocus(true);
        ASSERT_TRUE(window.runUntil([&] { return edit->isCursorHidden(); }));
        window.click(edit, HvPoint(30, 10), button);
        EXPECT_TRUE(window.runUntil([&] { return edit->hasFocus() && !edit->isCursorHidden(); }))
            << "button " << button;
        EXPECT_TRUE(cursorTimer()->isRunning());
    }
}

// Losing the focus adds an editingFinished only if the cursor was still active. Escape and
// Control+A hide it first, so nothing is added; Return leaves it active, so its own
// editingFinished is followed by a second one.
TEST_F(LineEditTest, LosingTheFocusFinishesTheEditingWhileTheCursorBlinks)
{
    const struct
    {
        std::vector<Stroke> keys;
        Records actions;
    } cases[] = {
        {{}, {"editingFinished()"}},
        {{{XK_Escape}}, {"escapePressed()"}},
        {{{XK_Return}}, {"enterPressed()", "editingFinished()", "editingFinished()"}},
        {{{XK_a, control}}, {}},
    };
    for (const auto &c : cases) {
        window.click(edit, HvPoint(30, 10));
        ASSERT_TRUE(window.runUntil([&] { return !edit->isCursorHidden(); }));
        // Control+A on empty text selects nothing and would leave the cursor shown, so the text
        // must not be empty. Setting it also ends the selection of the round before.
        edit->setText("abc");
        if (!c.keys.empty())
            type(edit, c.keys);
        // The point lies below and left of the line edit, which covers 20 to 220 across and 20 to
        // 50 down, so the click lands on `top`.
        window.click(top, HvPoint(5, 200));
        ASSERT_TRUE(window.runUntil([&] { return !edit->hasFocus() && edit->isCursorHidden(); }));
        EXPECT_FALSE(cursorTimer()->isRunning());
        // Taking the records also empties them, so each round compares only its own.
        EXPECT_EQ(spy.take(), c.actions);
    }
}

} // namespace
