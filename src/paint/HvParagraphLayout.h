#ifndef HVPARAGRAPHLAYOUT_H
#define HVPARAGRAPHLAYOUT_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvFont.h"
#include "HvRect.h"

#include <cstddef>
#include <string>
#include <vector>

struct _PangoContext;
struct _cairo_font_options;
struct _cairo;
struct _cairo_scaled_font;
struct _PangoLayout;
class HvCanvas;

// The Pango setting that the paragraphs of one text widget are laid out in:
// its font, and the font options and transformation of the canvas it draws
// on. Layouts made in it measure as they draw.
class HV_HIDDEN HvParagraphContext
{
public:
    HvParagraphContext();
    ~HvParagraphContext();
    HvParagraphContext(const HvParagraphContext &) = delete;
    HvParagraphContext &operator=(const HvParagraphContext &) = delete;

    void setFont(const HvFont &font);
    // Takes the canvas's font options and transformation; true when they
    // differ from before, and every layout of the context must be measured
    // again.
    bool follow(HvCanvas *canvas);
    // The height of one line, and the width of an average character.
    int lineHeight() const { return m_lineHeight; }
    int characterWidth() const { return m_characterWidth; }

private:
    friend class HvParagraphLayout;
    void measureFont();

    _PangoContext *m_context = nullptr;
    // The setting followed last.
    _cairo_font_options *m_options = nullptr;
    double m_matrix[4] = {1, 0, 0, 1};
    HvFont m_font;
    int m_lineHeight = 1;
    int m_characterWidth = 1;
};

// One paragraph laid out in lines: wrapped at a width (at word boundaries,
// or within a word too long for a line), or on one line however long.
// Offsets are byte offsets into the paragraph's own text, which may hold
// bytes that are not UTF-8 (drawn as their Latin-1 characters) and NULs
// (drawn as spaces); coordinates are relative to the paragraph's top-left
// corner.
class HV_HIDDEN HvParagraphLayout
{
public:
    // A wrap width of 0 or less lays every paragraph out on one line.
    HvParagraphLayout(HvParagraphContext &context, const std::string &text, int wrapWidth);
    ~HvParagraphLayout();
    HvParagraphLayout(const HvParagraphLayout &) = delete;
    HvParagraphLayout &operator=(const HvParagraphLayout &) = delete;

    int width() const;
    int height() const;
    int lineCount() const;
    // The line that holds the cursor at `offset`; a cursor at a wrap point
    // belongs to the line that starts there.
    int lineOf(std::size_t offset) const;
    // A line's top and height.
    int lineTop(int line) const;
    int lineHeight(int line) const;
    // Where the paragraph's lines start and end, in text offsets.
    std::size_t lineStart(int line) const;
    std::size_t lineEnd(int line) const;
    // The x of the cursor at `offset`.
    int caretX(std::size_t offset) const;
    // The cursor position on `line` nearest to x.
    std::size_t offsetAt(int line, int x) const;
    // The line at y, the first or last one when y lies outside.
    int lineAt(int y) const;

    // Draws the paragraph with its top-left corner at (x, y) of the canvas's
    // painting, within `clip`, the text of [selectionFrom, selectionTo) on a
    // band of `selection` in `selectedText`. A selection that runs past the
    // text's end holds the line break, shown as a narrow band.
    void draw(HvCanvas *canvas, int x, int y, const HvRect &clip, const HvColor &text,
              std::size_t selectionFrom, std::size_t selectionTo, const HvColor &selection,
              const HvColor &selectedText);

    // cairo's glyph record, which this header does not include.
    struct Glyph
    {
        unsigned long index;
        double x;
        double y;
    };

private:
    void collectGlyphs();
    void showGlyphs(_cairo *cr, int x, int y);
    std::size_t toLayout(std::size_t offset) const;
    std::size_t fromLayout(int index) const;

    _PangoLayout *m_layout;
    struct GlyphRun
    {
        _cairo_scaled_font *font;
        std::vector<Glyph> glyphs;
    };
    std::vector<GlyphRun> m_runs;
    bool m_glyphsCollected = false;
    bool m_byPango = false;
    std::size_t m_size;
    // Empty when the text went to Pango as it is; else the layout index of
    // every text offset, and the text offset of every layout index.
    std::vector<std::size_t> m_toLayout;
    std::vector<std::size_t> m_fromLayout;
};

#endif
