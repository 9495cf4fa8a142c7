// The line edit's standard editing mode, driven with real keys and clicks:
// typing over the selection, characters of any script, words, undo, the
// mouse selecting, the maximum length and the password mode.
#include "Hv.h"
#include "HvEvent.h"
#include "HvLineEdit.h"
#include "support/HvKeyStrokes.h"
#include "support/HvPicture.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using hvtest::control;
using hvtest::controlShift;
using hvtest::Records;
using hvtest::shift;
using hvtest::Stroke;

namespace {

using CountingLineEdit = HvReleaseCounting<HvLineEdit>;

// Puts the whole state into one string, so one comparison checks text, cursor and range together
// and a failed wait can print it. "abc" fully selected from the front reads "[abc] cursor 3
// selection 0..3"; the selection part is left out when nothing is being selected.
std::string describe(const HvLineEdit *edit)
{
    std::string state = "[" + edit->text() + "] cursor " + std::to_string(edit->cursorIndex());
    if (edit->isSelectionMode())
        state += " selection " + std::to_string(edit->selectionStart()) + ".." +
                 std::to_string(edit->selectionEnd());
    return state;
}

// Gives each test one focused line edit in the standard mode, with textEdited and selectionChanged
// recorded by the spy. Tests send real input through the X display and then wait on the state of
// the widget.
class StandardLineEditTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        edit = new CountingLineEdit(top);
        // Has to be set explicitly, because a new line edit starts in the application's default
        // mode, which is ByteMode.
        edit->setEditingMode(HvLineEdit::StandardMode);
        edit->setPosition(HvPoint(20, 20));
        edit->setSize(200, 30);
        edit->show();
        spy.watch<HvLineEdit::hv__observer_textEdited>(edit, "textEdited");
        spy.watch<HvLineEdit::hv__observer_selectionChanged>(edit, "selectionChanged");
        edit->setFocus(true);
        // The cursor appears once the focus has arrived, and the tests send their keys only after
        // that.
        ASSERT_TRUE(window.runUntil([&] { return !edit->isCursorHidden(); }));
    }

    void type(const std::vector<Stroke> &strokes)
    {
        // Waits for the present count plus the number of releases sendStrokes returns. Once the
        // last release has arrived, the presses before it have been handled too, so the caller can
        // check the result directly.
        const int releases = edit->releases + hvtest::sendStrokes(window.display(), strokes);
        ASSERT_TRUE(window.runUntil([&] { return edit->releases >= releases; }));
    }

    // The x in the line edit where the caret before byte `position` of its
    // text stands.
    int caretX(std::size_t position) const
    {
        // The text starts 2 pixels inside the widget, so caretX(0) is 2. The prefix is cut by
        // bytes, so `position` has to lie between two characters and not beyond the end of the
        // text.
        return 2 + hvtest::textWidth(edit->text().substr(0, position), edit->font());
    }

    CountingLineEdit *edit = nullptr;
};

} // namespace

TEST_F(StandardLineEditTest, KeysEditByCharactersAndWordsAndReplaceTheSelection)
{
    const hvtest::HvBorrowedKey eAcute(window.display(), XK_eacute);
    const hvtest::HvBorrowedKey zhe(window.display(), XK_Cyrillic_zhe);
    const struct
    {
        const char *name;
        // setText leaves the cursor behind the last character in this mode, and the strokes start
        // from there. In "one two three" Control+Left goes from 13 to 8, and Control+BackSpace
        // then erases "two " and ends at 4.
        std::string before;
        std::vector<Stroke> strokes;
        // Cursor positions count bytes, not characters. In the "Left and BackSpace" case the
        // cursor goes from 6 to 4 over the two bytes of the last letter, then erases the one-byte
        // "t" and stands at 3.
        std::string after;
    } cases[] = {
        {"Control+A, BackSpace", "abcdef", {{XK_a, control}, {XK_BackSpace}}, "[] cursor 0"},
        {"Control+A, X", "abcdef", {{XK_a, control}, {XK_X, shift}}, "[X] cursor 1"},
        {"letters beyond Latin-1",
         "",
         {{XK_eacute}, {XK_Cyrillic_zhe}},
         "[\xC3\xA9\xD0\xB6] cursor 4"},
        {"Left and BackSpace by characters",
         "t\xC3\xA9t\xC3\xA9",
         {{XK_Left}, {XK_BackSpace}},
         "[t\xC3\xA9\xC3\xA9] cursor 3"},
        {"Shift+Left selects, Delete erases",
         "abc",
         {{XK_Left, shift}, {XK_Left, shift}, {XK_Delete}},
         "[a] cursor 1"},
        {"Control+Left, Control+BackSpace by words",
         "one two three",
         {{XK_Left, control}, {XK_BackSpace, control}},
         "[one three] cursor 4"},
        {"Control+Right, Control+Delete by words",
         "one two three",
         {{XK_Home}, {XK_Right, control}, {XK_Delete, control}},
         "[one three] cursor 3"},
        {"Home, Shift+End selects all",
         "abc",
         {{XK_Home}, {XK_End, shift}},
         "[abc] cursor 3 selection 0..3"},
        {"Control+Z, Control+Shift+Z, Control+Y",
         "",
         {{XK_a}, {XK_b}, {XK_z, control}, {XK_Z, controlShift}, {XK_z, control}, {XK_y, control}},
         "[ab] cursor 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One line edit serves all the cases, so setText also has to clear what the last one left,
        // such as the selection 0..3 after Shift+End.
        edit->setText(c.before);
        type(c.strokes);
        EXPECT_EQ(describe(edit), c.after);
    }
}

TEST_F(StandardLineEditTest, TextEditedComesWithChangesOnlyAndSelectionChangedWithTheRange)
{
    edit->setText("abc");
    // Throws away whatever setting the text recorded, so that the next take holds the effects of
    // the keys alone.
    spy.take();
    // Left goes to 2 without a record and Shift+Left selects "b". The x replaces it, which gives
    // textEdited first and then selectionChanged for the lost selection. Delete erases "c", and
    // End finds the cursor already at the end and reports nothing.
    type({{XK_Left}, {XK_Left, shift}, {XK_x}, {XK_Delete}, {XK_End}});
    EXPECT_EQ(spy.take(), (Records{"selectionChanged()", "textEdited(\"axc\")",
                                   "selectionChanged()", "textEdited(\"ax\")"}));
    // Delete at the end of "ax" changes nothing and so sends no textEdited; the single record
    // comes from Control+A.
    type({{XK_Delete}, {XK_a, control}});
    EXPECT_EQ(spy.take(), (Records{"selectionChanged()"}));
}

// The program places the cursor by byte index: held to the text, never
// inside a character, and the selection goes with a selectionChanged.
TEST_F(StandardLineEditTest, TheProgramPlacesTheCursorAndDropsTheSelection)
{
    // One letter of one byte and two of two bytes: the valid cursor positions are 0, 1, 3 and 5.
    // Index 2 falls inside the second letter and goes back to 1, while 99 and -3 are held to 5 and
    // 0.
    edit->setText("a\xC3\xBC\xC3\x9F");
    spy.take();
    struct Case
    {
        int index;
        const char *after;
    };
    for (const Case &c : std::vector<Case>{{1, "cursor 1"},
                                           {2, "cursor 1"},
                                           {5, "cursor 5"},
                                           {99, "cursor 5"},
                                           {-3, "cursor 0"},
                                           {3, "cursor 3"}}) {
        edit->setCursorIndex(c.index);
        EXPECT_EQ(describe(edit), std::string("[a\xC3\xBC\xC3\x9F] ") + c.after) << c.index;
    }
    // With no selection to drop, moving the cursor reports nothing, however far the index was
    // corrected.
    EXPECT_TRUE(spy.take().empty());

    edit->selectAll();
    spy.take();
    // Dropping the selection is what sends the one selectionChanged here; the later move to the
    // back has none to drop and stays silent.
    edit->moveCursorToFront();
    EXPECT_EQ(describe(edit), "[a\xC3\xBC\xC3\x9F] cursor 0");
    EXPECT_EQ(spy.take(), (Records{"selectionChanged()"}));
    edit->moveCursorToBack();
    EXPECT_EQ(describe(edit), "[a\xC3\xBC\xC3\x9F] cursor 5");
    EXPECT_TRUE(spy.take().empty());
}

// Each test sends its first press, which no earlier press makes a double
// click.
TEST_F(StandardLineEditTest, PressAndDragSelects)
{
    edit->setText("alpha beta gamma");
    const int y = 15;
    window.movePointer(edit, HvPoint(caretX(6), y));
    hvtest::pressButton(window.display(), 1);
    // setText left the cursor at 16, so reaching 6 shows that the press was handled at its own
    // place before the pointer moves on.
    ASSERT_TRUE(window.runUntil([&] { return edit->cursorIndex() == 6; })) << describe(edit);
    EXPECT_FALSE(edit->isSelectionMode());
    // Three pixels past the end of the text still count as position 16, so the drag covers bytes 6
    // to 16.
    window.movePointer(edit, HvPoint(caretX(16) + 3, y));
    hvtest::releaseButton(window.display(), 1);
    ASSERT_TRUE(window.runUntil([&] { return edit->selectedText() == "beta gamma"; }))
        << describe(edit);
}

TEST_F(StandardLineEditTest, ShiftClickExtendsTheSelection)
{
    edit->setText("alpha beta gamma");
    // Control+Left goes from 16 to 11 and Left to 10, behind "beta". That is the fixed end of the
    // selection, and the click at 2 makes it 2..10.
    type({{XK_Left, control}, {XK_Left}});
    // Shift stays down around the whole click, because the press has to arrive with the modifier
    // set.
    hvtest::pressKey(window.display(), XK_Shift_L);
    window.click(edit, HvPoint(caretX(2), 15));
    hvtest::releaseKey(window.display(), XK_Shift_L);
    ASSERT_TRUE(window.runUntil([&] { return edit->selectedText() == "pha beta"; }))
        << describe(edit);
}

TEST_F(StandardLineEditTest, ADoubleClickSelectsAWordAndATripleClickEverything)
{
    edit->setText("alpha beta gamma");
    // Byte 8 is in the middle of "beta", which covers 6 to 10. All three clicks use this same
    // point, so that they count as one series.
    const HvPoint inBeta(caretX(8), 15);
    window.click(edit, inBeta);
    window.click(edit, inBeta);
    ASSERT_TRUE(window.runUntil([&] { return edit->selectedText() == "beta"; })) << describe(edit);
    window.click(edit, inBeta);
    ASSERT_TRUE(window.runUntil([&] { return edit->selectedText() == "alpha beta gamma"; }))
        << describe(edit);
}

TEST_F(StandardLineEditTest, TheMaximumLengthStopsTypingAndPasswordsShowBullets)
{
    edit->setMaximumLength(3);
    edit->setText("");
    // The fourth letter would exceed the maximum of 3 and is refused, leaving the first three as
    // they were.
    type({{XK_a}, {XK_b}, {XK_c}, {XK_d}});
    EXPECT_EQ(edit->text(), "abc");

    auto *bullets = new HvLineEdit(top);
    bullets->setEditingMode(HvLineEdit::StandardMode);
    // Three bullet characters as ordinary text, to compare with the password drawn for the three
    // letters in `edit`.
    bullets->setText("\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    bullets->setPosition(HvPoint(20, 80));
    bullets->setSize(200, 30);
    bullets->show();
    edit->setPasswordMode(true);
    // `edit` has the focus, and its cursor line would otherwise count as ink and widen its
    // rectangle.
    edit->hideCursor();
    paintNow(top);
    // Inside the frame, which both have alike.
    const HvRect area(3, 3, 190, 24);
    const HvRect password = bufferInkBounds(edit, area, 0xFFFFFF);
    const HvRect shown = bufferInkBounds(bullets, area, 0xFFFFFF);
    // Two empty rectangles would also be equal, so this first makes sure that something was drawn.
    EXPECT_GT(password.width(), 10);
    EXPECT_EQ(password.topLeft(), shown.topLeft());
    EXPECT_EQ(password.bottomRight(), shown.bottomRight());
    EXPECT_EQ(edit->text(), "abc");
}

TEST_F(StandardLineEditTest, ByteModeIsTheDefaultUntilTheApplicationChoosesAnother)
{
    EXPECT_EQ(HvLineEdit::defaultEditingMode(), HvLineEdit::ByteMode);
    EXPECT_EQ((new HvLineEdit(top))->editingMode(), HvLineEdit::ByteMode);
    HvLineEdit::setDefaultEditingMode(HvLineEdit::StandardMode);
    auto *standard = new HvLineEdit(top, "t\xC3\xA9");
    // The default is shared by the whole program, so it is put back at once for the tests that
    // follow. `standard` keeps the mode it was created with.
    HvLineEdit::setDefaultEditingMode(HvLineEdit::ByteMode);
    EXPECT_EQ(standard->editingMode(), HvLineEdit::StandardMode);
    // The text has 3 bytes, and in the standard mode the constructor puts the cursor behind them.
    // Switching to ByteMode afterwards changes neither text nor cursor.
    EXPECT_EQ(standard->cursorIndex(), 3);
    standard->setEditingMode(HvLineEdit::ByteMode);
    EXPECT_EQ(standard->text(), "t\xC3\xA9");
    EXPECT_EQ(standard->cursorIndex(), 3);
}
