// The editing core on its own: moves by characters as drawn and by words,
// edits that replace the selection and never split a character, the
// maximum length, and undo that takes back a run of typing at once.
#include "widgets/HvEditableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Unit = HvEditableText::Unit;

// The cursor positions that moving forward by `unit` from the start visits,
// and those moving back from the end visits.
std::vector<std::size_t> stops(const std::string &text, Unit unit, bool forward)
{
    HvEditableText editing;
    editing.setText(text);
    editing.setCursor(forward ? 0 : text.size(), false);
    std::vector<std::size_t> visited;
    for (std::size_t i = 0; i < text.size() + 1; ++i) {
        const std::size_t before = editing.cursor();
        editing.move(unit, forward, false);
        if (editing.cursor() == before)
            break;
        visited.push_back(editing.cursor());
    }
    return visited;
}

} // namespace

TEST(EditableText, CursorStopsBetweenCharactersAsDrawnAndBetweenWords)
{
    const struct
    {
        const char *name;
        std::string text;
        Unit unit;
        std::vector<std::size_t> forward, backward;
    } cases[] = {
        // a, e with a combining acute, b: the accent goes with its e.
        {"combining mark",
         "ae\xCC\x81"
         "b",
         Unit::Character,
         {1, 4, 5},
         {4, 1, 0}},
        {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", Unit::Character, {3, 6}, {3, 0}},
        // Bytes that are not UTF-8 are one character each; a lone lead byte
        // before a whole sequence stays apart from it.
        {"invalid bytes", "a\xFF\xC3\xC3\xA9", Unit::Character, {1, 2, 3, 5}, {3, 2, 1, 0}},
        {"words", "hello, brave world", Unit::Word, {5, 12, 18}, {13, 7, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stops(c.text, c.unit, true), c.forward);
        EXPECT_EQ(stops(c.text, c.unit, false), c.backward);
    }
}

TEST(EditableText, EditsReplaceTheSelectionAndEraseWholeCharactersOrWords)
{
    HvEditableText editing;
    editing.setText("abcdef");
    editing.selectAll();
    EXPECT_TRUE(editing.erase(Unit::Character, false));
    EXPECT_EQ(editing.text(), "");

    editing.setText("abcdef");
    editing.selectAll();
    editing.insert("X", true);
    EXPECT_EQ(editing.text(), "X");
    EXPECT_EQ(editing.cursor(), 1u);

    // Backspace and Delete take the accented e whole, and Control takes the
    // word.
    editing.setText("ce\xCC\x81"
                    "dille tout");
    editing.setCursor(4, false);
    EXPECT_TRUE(editing.erase(Unit::Character, false));
    EXPECT_EQ(editing.text(), "cdille tout");
    editing.setCursor(0, false);
    EXPECT_TRUE(editing.erase(Unit::Character, true));
    EXPECT_EQ(editing.text(), "dille tout");
    editing.setCursor(editing.text().size(), false);
    EXPECT_TRUE(editing.erase(Unit::Word, false));
    EXPECT_EQ(editing.text(), "dille ");
    EXPECT_FALSE(HvEditableText().erase(Unit::Character, false));

    // A position inside a sequence goes to its start.
    editing.setText("\xC3\xA9t\xC3\xA9");
    editing.setCursor(1, false);
    EXPECT_EQ(editing.cursor(), 0u);
    editing.setCursor(4, true);
    EXPECT_EQ(editing.selectedText(), "\xC3\xA9t");
}

TEST(EditableText, SingleLinesTakeLineBreaksAsSpacesAndTheLimitCutsInsertions)
{
    HvEditableText editing;
    editing.setSingleLine(true);
    editing.insert("one\ntwo\r\nthree\r");
    EXPECT_EQ(editing.text(), "one two three ");

    editing.setText("abc");
    editing.setMaximumLength(5);
    editing.insert("d\xC3\xA9"
                   "fg");
    EXPECT_EQ(editing.text(), "abcd\xC3\xA9");
    EXPECT_FALSE(editing.insert("h"));
    // Replacing a selection makes room for what replaces it.
    editing.setCursor(0, false);
    editing.setCursor(2, true);
    editing.insert("xyz");
    EXPECT_EQ(editing.text(), "xycd\xC3\xA9");
}

TEST(EditableText, UndoTakesBackRunsOfTypingOrErasingAndRedoGivesThemAgain)
{
    HvEditableText editing;
    for (const char *typed : {"h", "e", "l", "l", "o"})
        editing.insert(typed, true);
    editing.move(Unit::Character, false, false);
    editing.insert("!", true);
    EXPECT_EQ(editing.text(), "hell!o");

    EXPECT_TRUE(editing.undo());
    EXPECT_EQ(editing.text(), "hello");
    EXPECT_EQ(editing.cursor(), 4u);
    EXPECT_TRUE(editing.undo());
    EXPECT_EQ(editing.text(), "");
    EXPECT_FALSE(editing.undo());
    EXPECT_TRUE(editing.redo());
    EXPECT_EQ(editing.text(), "hello");

    editing.setCursor(5, false);
    editing.erase(Unit::Character, false);
    editing.erase(Unit::Character, false);
    EXPECT_EQ(editing.text(), "hel");
    editing.insert("p", true);
    EXPECT_TRUE(editing.undo());
    EXPECT_TRUE(editing.undo());
    EXPECT_EQ(editing.text(), "hello");
    // A new edit ends what could be redone.
    editing.insert("x");
    EXPECT_FALSE(editing.redo());

    // Replacing a selection comes back with the selection.
    editing.setText("abcdef");
    editing.setCursor(1, false);
    editing.setCursor(4, true);
    editing.insert("Z", true);
    EXPECT_TRUE(editing.undo());
    EXPECT_EQ(editing.text(), "abcdef");
    EXPECT_EQ(editing.selectedText(), "bcd");
}

TEST(EditableText, DoubleClickSelectsTheWordOrTheSpacesUnderThePointer)
{
    HvEditableText editing;
    editing.setText("tout le monde");
    editing.selectWordAt(1);
    EXPECT_EQ(editing.selectedText(), "tout");
    editing.selectWordAt(9);
    EXPECT_EQ(editing.selectedText(), "monde");
    editing.selectWordAt(4);
    EXPECT_EQ(editing.selectedText(), " ");
}
