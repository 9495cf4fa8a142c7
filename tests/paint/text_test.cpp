// Text of every script through the painter: characters the default font
// lacks come from another installed font, Arabic is shaped, right-to-left
// runs run right to left, combining marks stack on their base, and what is
// measured is what is drawn.
#include "HvCanvasInfo.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "paint/HvTextLayouts.h"
#include "support/HvPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int baseline = 30;
const int origin = 4;

// A transparent picture with `parts` drawn on one baseline in black, each
// (x, text) at its own x.
HvImage picture(const std::vector<std::pair<int, std::string>> &parts,
                const HvFont &font = HvFont())
{
    HvImage image(160, 40, nullptr, HvImage::ARGB32);
    HvPainter painter(&image);
    HvPen pen = painter.pen();
    pen.setColor(HvColor(0, 0, 0));
    painter.setPen(pen);
    painter.setFont(font);
    for (const auto &part : parts)
        painter.drawText(part.first, baseline, part.second);
    return image;
}

int width(const std::string &text)
{
    return hvtest::textWidth(text, HvFont());
}

// How much two pictures of ink differ: 0 when they are the same, 1 when
// their ink does not overlap at all.
double inkDifference(const HvImage &a, const HvImage &b)
{
    double difference = 0, ink = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int alphaA = static_cast<int>(hvtest::alphaOf(hvtest::pixelAt(a, x, y)));
            const int alphaB = static_cast<int>(hvtest::alphaOf(hvtest::pixelAt(b, x, y)));
            difference += std::abs(alphaA - alphaB);
            ink += std::max(alphaA, alphaB);
        }
    }
    return ink > 0 ? difference / ink : 0;
}

// The layout the painter draws `text` with, in the default font.
PangoLayout *layoutOf(const std::string &text)
{
    HvImage image(1, 1, nullptr, HvImage::ARGB32);
    HvPainter painter(&image);
    return HvTextLayouts::forThisThread().layout(image.getCanvasInfo()->context, HvFont(), text);
}

} // namespace

// A character without a glyph in any installed font is drawn as a box; the
// default font ("Arial", met by Liberation Sans) has neither the Japanese nor
// the check mark, which other installed fonts give.
TEST(Text, CharactersTheFontLacksComeFromOtherFontsAndMeasureAsDrawn)
{
    struct Case
    {
        const char *text;
        bool missing;
    } cases[] = {
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE2\x9C\x93",
         false},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", false},
        // Hindi: "namaste".
        {"\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87", false},
        // U+1E900, which no font of the test machine covers: the control that
        // shows a missing glyph is seen.
        {"\xF0\x9E\xA4\x80", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layoutOf(c.text)) > 0, c.missing);

        HvImage image(300, 40, nullptr, HvImage::ARGB32);
        HvPainter painter(&image);
        painter.drawText(origin, baseline, c.text);
        double end, y;
        cairo_get_current_point(image.getCanvasInfo()->context, &end, &y);
        EXPECT_EQ(painter.getTextWidth(c.text), static_cast<int>(end) - origin);
        const HvRect ink = hvtest::inkBounds(image);
        EXPECT_GE(ink.left(), origin - 1);
        EXPECT_LE(ink.right(), static_cast<int>(end) + 2);
        hvtest::writePictureOnFailure(image);
    }
}

// Hebrew alef then bet: read right to left, the bet is drawn at the left.
TEST(Text, RightToLeftRunsAreDrawnRightToLeft)
{
    const std::string alef = "\xD7\x90", bet = "\xD7\x91";
    const HvImage word = picture({{origin, alef + bet}});
    const HvImage rightToLeft = picture({{origin, bet}, {origin + width(bet), alef}});
    const HvImage leftToRight = picture({{origin, alef}, {origin + width(alef), bet}});
    const double asDrawn = inkDifference(word, rightToLeft);
    const double reversed = inkDifference(word, leftToRight);
    EXPECT_LT(asDrawn, 0.2);
    EXPECT_GT(reversed, 0.5);
    hvtest::writePictureOnFailure(word);
}

// Lam and alef make one ligature; beh joins its neighbours in narrower
// forms than the one it has alone.
TEST(Text, ArabicIsShaped)
{
    const std::string lam = "\xD9\x84", alef = "\xD8\xA7", beh = "\xD8\xA8";
    PangoLayoutLine *line = pango_layout_get_line_readonly(layoutOf(lam + alef), 0);
    ASSERT_NE(line, nullptr);
    int glyphs = 0;
    for (GSList *run = line->runs; run; run = run->next)
        glyphs += static_cast<PangoGlyphItem *>(run->data)->glyphs->num_glyphs;
    EXPECT_EQ(glyphs, 1);

    const HvImage ligature = picture({{origin, lam + alef}});
    const HvImage apart = picture({{origin + width(alef), lam}, {origin, alef}});
    EXPECT_GT(inkDifference(ligature, apart), 0.5);
    EXPECT_LT(width(beh + beh + beh), 3 * width(beh));
    hvtest::writePictureOnFailure(ligature);
}

// Devanagari ka, virama and ssa make the one conjunct ksha, narrower than
// the half ka and the ssa side by side.
TEST(Text, DevanagariConjunctsAreShaped)
{
    const std::string ka = "\xE0\xA4\x95", virama = "\xE0\xA5\x8D", ssa = "\xE0\xA4\xB7";
    PangoLayoutLine *line = pango_layout_get_line_readonly(layoutOf(ka + virama + ssa), 0);
    ASSERT_NE(line, nullptr);
    int glyphs = 0;
    for (GSList *run = line->runs; run; run = run->next)
        glyphs += static_cast<PangoGlyphItem *>(run->data)->glyphs->num_glyphs;
    EXPECT_EQ(glyphs, 1);
    EXPECT_LT(width(ka + virama + ssa), width(ka + virama) + width(ssa));
    hvtest::writePictureOnFailure(picture({{origin, ka + virama + ssa}}));
}

// e and a combining acute accent: one character wide, with the accent above
// the e instead of after it.
TEST(Text, CombiningMarksStackOnTheirBase)
{
    EXPECT_EQ(width("e\xCC\x81"), width("e"));
    const HvRect plain = hvtest::inkBounds(picture({{origin, "e"}}));
    const HvRect accented = hvtest::inkBounds(picture({{origin, "e\xCC\x81"}}));
    EXPECT_LT(accented.top(), plain.top() - 1);
    EXPECT_LE(accented.right(), plain.right() + 1);
}

// Long text is laid out in pieces that measure as the whole; a NUL ends it
// wherever it is, and a font too large for FreeType is held to a size it
// takes, so the context keeps working.
TEST(Text, LongTextMeasuresAsAWholeAndHugeFontsKeepTheContextWorking)
{
    const int x = width("x");
    ASSERT_GT(x, 0);
    EXPECT_EQ(width(std::string(20000, 'x')), 20000 * x);
    std::string stopped(20000, 'x');
    stopped[9000] = '\0';
    EXPECT_EQ(width(stopped), 9000 * x);

    HvImage image(60, 60, nullptr, HvImage::ARGB32);
    HvPainter painter(&image);
    painter.setFont(HvFont("Arial", 1000000));
    painter.drawText(0, 50, "W");
    EXPECT_EQ(cairo_status(image.getCanvasInfo()->context), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(painter.getTextWidth("W"), 1000);
    // The text after it still draws.
    painter.setFont(HvFont("Arial", 20));
    painter.drawText(5, 40, "W");
    EXPECT_GT(hvtest::inkedPixelCount(image), 0);
}
