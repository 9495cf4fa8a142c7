// The multi-line editor, driven with real keys, clicks and wheel notches:
// lines and pages, wrapping, scrolling, the mouse selecting, undo, the
// read-only mode, its actions and callbacks that delete it.
#include "Hv.h"
#include "HvEvent.h"
#include "HvGuard.h"
#include "HvTextEdit.h"
#include "paint/HvParagraphLayout.h"
#include "support/HvKeyStrokes.h"
#include "support/HvPicture.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"
#include "widgets/HvTextBlocks.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using hvtest::control;
using hvtest::controlShift;
using hvtest::Records;
using hvtest::shift;
using hvtest::Stroke;

namespace {

using CountingTextEdit = HvReleaseCounting<HvTextEdit>;

// Puts text, cursor and selection into one string, so that a case needs a single comparison and a
// failure shows the whole state. The selection is left out when there is none, as in "[a\nb]
// cursor 3".
std::string describe(const HvTextEdit *edit)
{
    std::string state = "[" + edit->text() + "] cursor " + std::to_string(edit->cursorPosition());
    if (edit->hasSelection())
        state += " selection " + std::to_string(edit->selectionStart()) + ".." +
                 std::to_string(edit->selectionEnd());
    return state;
}

// Lines "line 0" to "line <count - 1>", each with its line break.
std::string numberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

// Gives each test a focused editor of 240 by 120 pixels. Both observers write into the same spy,
// so the order of text and selection reports can be checked as well as their number. The editor
// counts key releases, which is how type() knows that its strokes have been handled.
class TextEditTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        edit = new CountingTextEdit(top);
        edit->setPosition(HvPoint(10, 10));
        edit->setSize(240, 120);
        edit->show();
        spy.watch<HvTextEdit::hv__observer_textChanged>(edit, "textChanged");
        spy.watch<HvTextEdit::hv__observer_selectionChanged>(edit, "selectionChanged");
        edit->setFocus(true);
        // Keys go to the widget with the focus, so no test starts before the editor has it.
        ASSERT_TRUE(window.runUntil([&] { return edit->hasFocus(); }));
    }

    void type(const std::vector<Stroke> &strokes)
    {
        // The target is the count so far plus the releases that these strokes will bring. A
        // release comes after its press, so once the last is counted, all the presses have been
        // handled. A failed ASSERT here leaves only this helper; the calling test runs on.
        const int releases = edit->releases + hvtest::sendStrokes(window.display(), strokes);
        ASSERT_TRUE(window.runUntil([&] { return edit->releases >= releases; }));
    }

    // The height of a line in the editor's font.
    int lineHeight() const
    {
        // Measured from the font in a context of its own, so the tests don't depend on the
        // editor's own idea of its line height.
        HvParagraphContext context;
        context.setFont(edit->font());
        return context.lineHeight();
    }

    CountingTextEdit *edit = nullptr;
};

} // namespace

TEST_F(TextEditTest, KeysMoveByLinesAndPagesAndEditAcrossThem)
{
    // Each case starts with the cursor at 0. In the Home and End case, Down goes to 3, End to 5,
    // BackSpace takes the "d", Home returns to 3 and BackSpace joins the lines at 2; Control+End
    // then gives 6. In the last case the selection is 1..5, "ne\no", and the typed X takes its
    // place with the cursor after it at 2.
    const struct
    {
        const char *name;
        std::string before;
        std::vector<Stroke> strokes;
        std::string after;
    } cases[] = {
        {"typing and Return", "", {{XK_a}, {XK_Return}, {XK_b}}, "[a\nb] cursor 3"},
        {"Up keeps the column",
         "abcd\nxy\nabcd",
         {{XK_End, control}, {XK_Up}, {XK_Up}},
         "[abcd\nxy\nabcd] cursor 4"},
        {"Down from the last line goes to the end",
         "ab\ncd",
         {{XK_Down}, {XK_Down}},
         "[ab\ncd] cursor 5"},
        {"Shift+Down selects a line",
         "ab\ncd\n",
         {{XK_Down, shift}},
         "[ab\ncd\n] cursor 3 "
         "selection 0..3"},
        {"Home and End of the line, Control to the text's ends",
         "ab\ncd\nef",
         {{XK_Down}, {XK_End}, {XK_BackSpace}, {XK_Home}, {XK_BackSpace}, {XK_End, control}},
         "[abc\nef] cursor 6"},
        {"BackSpace joins lines, undo splits them again",
         "ab\ncd",
         {{XK_Down}, {XK_BackSpace}, {XK_z, control}},
         "[ab\ncd] cursor 3"},
        {"typing over a selection across lines, undo and redo",
         "one\none\nthree",
         {{XK_Right}, {XK_Down, shift}, {XK_X, shift}, {XK_z, control}, {XK_Z, controlShift}},
         "[oXne\nthree] cursor 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        edit->setText(c.before);
        type(c.strokes);
        EXPECT_EQ(describe(edit), c.after);
    }

    // A page is a view's height of lines, and the view moves with it.
    edit->setText(numberedLines(100));
    type({{XK_Next}});
    const std::size_t page = edit->cursorPosition();
    // How many lines fit depends on the font, so the page is only held between 4 and 12 lines: a
    // position from 28 up to, but not including, 86.
    EXPECT_GE(page, numberedLines(4).size());
    EXPECT_LT(page, numberedLines(12).size());
    EXPECT_GT(edit->verticalScroll(), 0);
    type({{XK_Prior}});
    EXPECT_EQ(edit->cursorPosition(), 0u);
    EXPECT_EQ(edit->verticalScroll(), 0);
}

TEST_F(TextEditTest, ActionsTellChangesAndSelectionsOnly)
{
    edit->setText("ab\ncd");
    EXPECT_EQ(spy.take(), Records{"textChanged()"});
    // Right only moves the cursor and reports nothing. Shift+Down selects "b\nc", the x replaces
    // it and so reports a text change and then the lost selection, and the two Lefts are silent
    // again.
    type({{XK_Right}, {XK_Down, shift}, {XK_x}, {XK_Left}, {XK_Left}});
    EXPECT_EQ(spy.take(), (Records{"selectionChanged()", "textChanged()", "selectionChanged()"}));
    EXPECT_EQ(edit->text(), "axd");
    edit->setReadOnly(true);
    // Read-only stops the first three keys without a report, while Shift+Right still selects,
    // which gives the one record.
    type({{XK_y}, {XK_Delete}, {XK_Return}, {XK_Right, shift}});
    EXPECT_EQ(edit->text(), "axd");
    EXPECT_EQ(spy.take(), Records{"selectionChanged()"});
    edit->setReadOnly(false);
    // The text goes on a line of its own, and the line break is put in by append.
    edit->append("last");
    EXPECT_EQ(edit->text(), "axd\nlast");
    EXPECT_EQ(spy.take(), Records{"textChanged()"});
}

// Each test sends its first press, which no earlier press makes a double
// click.
TEST_F(TextEditTest, PressAndDragSelectAcrossLines)
{
    edit->setText("alpha beta\ngamma delta\nepsilon");
    const int line = lineHeight();
    // Text is taken to start 4 pixels in from the left and the top. Half a line is added to y so
    // that the pointer is in the middle of a line, where rounding can't put it on the next one.
    const int x = hvtest::textWidth("gam", edit->font()) + 4;
    const int x2 = hvtest::textWidth("eps", edit->font()) + 4;
    window.movePointer(edit, HvPoint(x, 4 + line + line / 2));
    hvtest::pressButton(window.display(), 1);
    // The second line starts at 11, so a press after "gam" puts the cursor at 14. Waiting for it
    // makes sure that the press has set the start of the selection before the pointer moves on.
    ASSERT_TRUE(window.runUntil([&] { return edit->cursorPosition() == 14; })) << describe(edit);
    window.movePointer(edit, HvPoint(x2, 4 + 2 * line + line / 2));
    hvtest::releaseButton(window.display(), 1);
    ASSERT_TRUE(window.runUntil([&] { return edit->selectedText() == "ma delta\neps"; }))
        << describe(edit);
}

TEST_F(TextEditTest, ADoubleClickSelectsAWordAndATripleClickEverything)
{
    edit->setText("alpha beta\ngamma delta\nepsilon");
    const int line = lineHeight();
    // Just after the "b" of "beta", well inside the word.
    const HvPoint inBeta(hvtest::textWidth("alpha b", edit->font()) + 4, 4 + line / 2);
    window.click(edit, inBeta);
    window.click(edit, inBeta);
    ASSERT_TRUE(window.runUntil([&] { return edit->selectedText() == "beta"; })) << describe(edit);
    // Counts as the third click only if it follows the first two quickly, so nothing slow may come
    // between them.
    window.click(edit, inBeta);
    ASSERT_TRUE(window.runUntil([&] { return edit->selectedText() == edit->text(); }))
        << describe(edit);
}

TEST_F(TextEditTest, TheWheelTheBarAndTypingScrollTheView)
{
    edit->setText(numberedLines(200));
    paintNow(edit);
    window.movePointer(edit, HvPoint(60, 60));
    // In X11 the wheel is a pair of buttons: 5 scrolls down and 4 scrolls up.
    hvtest::clickButton(window.display(), 5);
    ASSERT_TRUE(window.runUntil([&] { return edit->verticalScroll() > 0; }));
    const int notch = edit->verticalScroll();
    // A notch is about three lines; the second one below has to move by exactly as much as the
    // first.
    EXPECT_NEAR(notch, 3 * lineHeight(), 3);
    hvtest::clickButton(window.display(), 5);
    ASSERT_TRUE(window.runUntil([&] { return edit->verticalScroll() == 2 * notch; }));
    hvtest::clickButton(window.display(), 4);
    hvtest::clickButton(window.display(), 4);
    ASSERT_TRUE(window.runUntil([&] { return edit->verticalScroll() == 0; }));

    // Typing at the end brings the end into view; what shows is the text's
    // last lines.
    type({{XK_End, control}, {XK_e}});
    const int bottom = edit->verticalScroll();
    // The text ends in a line break, so the "e" goes on a 201st line. A view of 120 pixels shows
    // fewer than 11 lines, which leaves more than 190 above it.
    EXPECT_GT(bottom, 190 * lineHeight());
    paintNow(edit);
    const HvRect firstLine = bufferInkBounds(edit, HvRect(4, 4, 200, lineHeight()), 0xFFFFFF);
    EXPECT_GT(firstLine.width(), 0) << "the top line of the view is drawn";
    edit->setVerticalScroll(0);
    EXPECT_EQ(edit->verticalScroll(), 0);
    // Far past the end: the value is cut to the lowest position, the same one that typing at the
    // end reached.
    edit->setVerticalScroll(1 << 30);
    EXPECT_EQ(edit->verticalScroll(), bottom);
}

TEST_F(TextEditTest, LinesWrapAtTheWidthOrRunOnAndScrollSideways)
{
    std::string words;
    // 200 characters without a line break, so every line seen here comes from wrapping.
    for (int i = 0; i < 40; ++i)
        words += "word ";
    edit->setText(words);
    paintNow(edit);
    type({{XK_End}});
    const std::size_t wrapped = edit->cursorPosition();
    EXPECT_GT(wrapped, 5u);
    EXPECT_LT(wrapped, words.size() / 2) << "End stops at the end of the first wrapped line";
    // Down moves by wrapped lines, even though the text is a single paragraph.
    type({{XK_Down}, {XK_Down}});
    EXPECT_GT(edit->cursorPosition(), wrapped);
    EXPECT_EQ(edit->horizontalScroll(), 0);

    edit->setWrapMode(HvTextEdit::NoWrap);
    edit->setCursorPosition(0);
    type({{XK_End}});
    EXPECT_EQ(edit->cursorPosition(), words.size());
    // The view is narrower than the editor's 240 pixels, so showing the end of the line takes more
    // scrolling than the text's width less 240.
    EXPECT_GT(edit->horizontalScroll(), hvtest::textWidth(words, edit->font()) - 240);
    type({{XK_Home}});
    EXPECT_EQ(edit->horizontalScroll(), 0);
}

TEST_F(TextEditTest, CallbacksMayDeleteTheEditor)
{
    // Each case sends two strokes. The callback deletes the editor during one of them, and
    // whatever is left of the input arrives with the editor gone.
    const struct
    {
        const char *name;
        bool onText;
        std::vector<Stroke> strokes;
    } cases[] = {
        {"textChanged of a typed key", true, {{XK_a}, {XK_b}}},
        {"textChanged of Return", true, {{XK_Return}, {XK_b}}},
        {"selectionChanged of Shift+Up", false, {{XK_Up, shift}, {XK_Up, shift}}},
        {"selectionChanged of Control+A", false, {{XK_a, control}, {XK_b}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *victim = new HvTextEdit(top, "one\ntwo");
        victim->setSize(200, 80);
        victim->show();
        // At the end of the second line, so that Shift+Up has text to select.
        victim->setCursorPosition(7);
        victim->setFocus(true);
        ASSERT_TRUE(window.runUntil([&] { return victim->hasFocus(); }));
        // Turns false when the editor is deleted, so the test can ask about it without touching
        // the dead object.
        const HvGuard<HvTextEdit> alive(victim);
        int calls = 0;
        auto kill = [&] {
            ++calls;
            delete victim;
        };
        if (c.onText)
            hvBind<HvTextEdit::hv__observer_textChanged>(victim, top, kill);
        else
            hvBind<HvTextEdit::hv__observer_selectionChanged>(victim, top, kill);
        // Not sent through type(), which waits for releases counted by the fixture's editor and
        // not by this one.
        hvtest::sendStrokes(window.display(), c.strokes);
        ASSERT_TRUE(window.settle());
        EXPECT_FALSE(alive);
        // One call only: the deleted editor must not report the strokes that follow.
        EXPECT_EQ(calls, 1);
    }

    // A drag's selection.
    auto *victim = new HvTextEdit(top, "alpha beta");
    victim->setSize(200, 80);
    victim->show();
    const HvGuard<HvTextEdit> alive(victim);
    // The selection first changes during the drag, with the button still down, so later moves and
    // the release come after the deletion.
    hvBind<HvTextEdit::hv__observer_selectionChanged>(victim, top, [&] { delete victim; });
    window.movePointer(victim, HvPoint(6, 10));
    hvtest::pressButton(window.display(), 1);
    window.movePointer(victim, HvPoint(60, 10));
    window.movePointer(victim, HvPoint(90, 10));
    hvtest::releaseButton(window.display(), 1);
    ASSERT_TRUE(window.settle());
    EXPECT_FALSE(alive);
}

// The blocks the editor lays out stay a cut of the text whatever the edits:
// they cover it without gaps, a line break ends each block it falls in, no
// block is longer than the limit, and one empty block follows a final line
// break.
TEST(TextBlocks, EditsKeepTheBlocksACutOfTheText)
{
    HvParagraphContext context;
    HvTextBlocks blocks(context);
    std::string text;
    blocks.reset(text);
    // A fixed seed gives the same edits on every run, so a failing step number can be found again.
    std::mt19937 random(7);
    // The 5000 letters exceed the limit of 4096 and have to be cut into more than one block. The
    // last two-byte letter can be split by a later edit, and 0xFF is never valid in UTF-8, so the
    // cut must also hold for broken text.
    const std::string pieces[] = {"a",       "\n",  "word ", "\xC3\xA9", std::string(5000, 'x'),
                                  "x\ny\nz", "\xFF"};
    for (int step = 0; step < 400; ++step) {
        const std::size_t at = random() % (text.size() + 1);
        // One step in three removes something, up to 5999 bytes, which can reach across several
        // blocks. The minimum keeps it within the text.
        const std::size_t removed =
            random() % 3 == 0 ? std::min<std::size_t>(random() % 6000, text.size() - at) : 0;
        const std::string inserted =
            random() % 4 == 0 ? std::string() : pieces[random() % std::size(pieces)];
        text.replace(at, removed, inserted);
        // Called with the text already edited; the position and the two lengths tell the blocks
        // what differs from the text they knew.
        blocks.change(text, at, removed, inserted.size());
        ASSERT_GE(blocks.count(), 1u);
        std::size_t next = 0;
        for (std::size_t i = 0; i < blocks.count(); ++i) {
            const HvTextBlocks::Block &block = blocks.block(i);
            ASSERT_EQ(block.start, next) << "step " << step << ", block " << i;
            ASSERT_LE(block.length, 4096u);
            // memchr finds the first line break. If that one is the block's last byte, there can
            // be no other inside the block.
            const void *newline = std::memchr(text.data() + block.start, '\n', block.length);
            ASSERT_EQ(block.endsLine, newline != nullptr);
            if (newline) {
                ASSERT_EQ(static_cast<const char *>(newline),
                          text.data() + next + block.length - 1);
            }
            next += block.length;
            // Only the last block may be empty.
            ASSERT_TRUE(block.length > 0 || i + 1 == blocks.count());
        }
        ASSERT_EQ(next, text.size());
        const bool endsLine = text.empty() || text.back() == '\n';
        ASSERT_EQ(blocks.block(blocks.count() - 1).length == 0, endsLine) << "step " << step;
        // The end of the text belongs to the last block, even when that block is empty and starts
        // where the one before it ends.
        ASSERT_EQ(blocks.blockAt(text.size()), blocks.count() - 1);
    }
}

// A long paragraph laid out piece by piece starts its lines where it would
// laid out whole, before and after edits: a piece's end moves back to the
// start of its last line when the next word fits there.
TEST(TextBlocks, PiecesOfAWrappedParagraphStartLinesWhereTheWholeWould)
{
    HvParagraphContext context;
    HvTextBlocks blocks(context);
    const int width = 300;
    blocks.setWrapWidth(width);
    std::string text;
    // Words of 1 to 11 letters, with two spaces after every 97th, so that line ends fall in varied
    // places.
    for (int i = 0; text.size() < 12000; ++i)
        text += std::string(1 + i * 7 % 11, 'a' + i % 26) + (i % 97 == 0 ? "  " : " ");
    // A word wider than the wrap width, which has to be broken inside.
    text.insert(6000, std::string(700, 'x'));
    blocks.reset(text);
    auto expectWholeLineStarts = [&](const char *after) {
        SCOPED_TRACE(after);
        std::vector<std::size_t> pieces;
        for (std::size_t i = 0; i < blocks.count(); ++i) {
            // The count and the block's start are read anew, the start after layout(), so the walk
            // holds even if laying out a piece moves an end.
            const HvParagraphLayout &layout = blocks.layout(text, i);
            for (int line = 0; line < layout.lineCount(); ++line)
                pieces.push_back(blocks.block(i).start + layout.lineStart(line));
        }
        const HvParagraphLayout whole(context, text, width);
        std::vector<std::size_t> expected;
        for (int line = 0; line < whole.lineCount(); ++line)
            expected.push_back(whole.lineStart(line));
        // The edits below name blocks up to 6, so there must be enough of them, and a single block
        // would prove nothing.
        ASSERT_GE(blocks.count(), 8u);
        EXPECT_EQ(pieces, expected);
    };
    expectWholeLineStarts("the first layout");
    const struct
    {
        const char *name;
        std::size_t block;
        // Counted from the block's start, or from its end when negative: for a block at 100 of
        // length 50, -1 gives 149.
        std::ptrdiff_t from;
        std::size_t removed;
        std::string inserted;
    } edits[] = {
        {"typing a word into a piece", 3, 100, 0, "inserted words "},
        {"typing just before a piece's end", 4, -1, 0, "ppppp"},
        {"shortening a piece's first word", 5, 0, 3, ""},
        {"a long word at a piece's start", 6, 0, 0, std::string(400, 'y')},
        {"erasing across pieces", 2, 50, 1500, ""},
    };
    // The edits add up: each works on the text and blocks that the one before left behind.
    for (const auto &edit : edits) {
        const HvTextBlocks::Block &block = blocks.block(edit.block);
        // Worked out before change(), which may move the block that the reference points to.
        const std::size_t at =
            edit.from < 0 ? block.start + block.length + edit.from : block.start + edit.from;
        text.replace(at, edit.removed, edit.inserted);
        blocks.change(text, at, edit.removed, edit.inserted.size());
        expectWholeLineStarts(edit.name);
    }
}

// Scrolling through one long paragraph lays out piece after piece, each of
// them costing Pango some 160 KiB: the layouts kept stay a few MiB, while
// those nearest the piece in view stay laid out.
TEST(TextBlocks, LayoutsKeptStayFewAndNearTheView)
{
    HvParagraphContext context;
    HvTextBlocks blocks(context);
    blocks.setWrapWidth(300);
    std::string text;
    // A paragraph of 1 MiB without a line break, so the blocks come only from cutting it into
    // pieces.
    while (text.size() < (1u << 20))
        text += "The quick brown fox jumps over the lazy dog. ";
    blocks.reset(text);
    ASSERT_GE(blocks.count(), 200u);
    // From first to last, as scrolling down would ask for them; the last piece is then the one in
    // view.
    for (std::size_t i = 0; i < blocks.count(); ++i)
        blocks.layout(text, i);
    std::size_t laidOut = 0;
    for (std::size_t i = 0; i < blocks.count(); ++i) {
        // A block whose layout was dropped has none here, so this adds up the text still laid out.
        if (blocks.block(i).layout)
            laidOut += blocks.block(i).length;
    }
    // At most 256 KiB of text, a quarter of the whole, may keep its layouts.
    EXPECT_LE(laidOut, 256u << 10);
    for (std::size_t i = blocks.count() - 8; i < blocks.count(); ++i)
        EXPECT_TRUE(blocks.block(i).layout) << "block " << i;
}
