/*
 * Lays out text with Pango, answers where its lines and characters lie, and draws it with an
 * optional selection. A context holds the font and the settings of the canvas; follow brings it in
 * line with a canvas and reports whether anything changed. A layout speaks to its callers in byte
 * offsets of the text they gave and in whole pixels, and turns these into Pango's indices and
 * units inside. Its glyphs are collected at the first draw and reused by later ones.
 */
#include "paint/HvParagraphLayout.h"

#include "HvCairoGraphicsBackend.h"
#include "paint/HvPangoLibrary.h"
#include "paint/HvTextLayouts.h"
#include "paint/HvValidUtf8.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

const double colorScale = 1.0 / 255.0;
// The width of the band that stands for a selected line break.
const int newlineBand = 6;

void setSourceColor(cairo_t *cr, const HvColor &color)
{
    cairo_set_source_rgba(cr, color.red() * colorScale, color.green() * colorScale,
                          color.blue() * colorScale, color.alpha() * colorScale);
}

int pixels(int units)
{
    return PANGO_PIXELS(units);
}

// Whether Pango can take the text as it is: well-formed UTF-8 of
// characters cairo draws, and no NUL, which would end it.
bool takenAsItIs(const std::string &text)
{
    return std::memchr(text.data(), '\0', text.size()) == nullptr && hvValidUtf8(text) == text;
}

} // namespace

// The font map is Pango's shared default and is not released here; the context made from it is
// owned. Measuring at once gives metrics before any canvas is followed.
HvParagraphContext::HvParagraphContext()
    : m_context(
          hvPango().pango_font_map_create_context(hvPango().pango_cairo_font_map_get_default()))
{
    measureFont();
}

HvParagraphContext::~HvParagraphContext()
{
    if (m_options)
        cairo_font_options_destroy(m_options);
    hvPango().g_object_unref(m_context);
}

void HvParagraphContext::setFont(const HvFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    measureFont();
}

void HvParagraphContext::measureFont()
{
    PangoFontDescription *description = hvDescribeFont(m_font);
    hvPango().pango_context_set_font_description(m_context, description);
    PangoFontMetrics *metrics =
        hvPango().pango_context_get_metrics(m_context, description, nullptr);
    // Ascent and descent are added before rounding: 11.4 and 3.4 pixels give 15, where rounding
    // each would give 14. The minimum of 1 keeps the height and the character width above zero for
    // tiny fonts.
    m_lineHeight = std::max(1, pixels(hvPango().pango_font_metrics_get_ascent(metrics) +
                                      hvPango().pango_font_metrics_get_descent(metrics)));
    m_characterWidth =
        std::max(1, pixels(hvPango().pango_font_metrics_get_approximate_char_width(metrics)));
    hvPango().pango_font_metrics_unref(metrics);
    hvPango().pango_font_description_free(description);
}

// Pango counts every update of a context as a change, so the setting is
// compared here: the font options of the target and the transformation
// without its translation.
bool HvParagraphContext::follow(HvCanvas *canvas)
{
    HvCairoGraphicsBackend backend(canvas);
    cairo_t *cr = backend.context();
    if (!cr)
        return false;
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const bool same = m_options && cairo_font_options_equal(m_options, options) &&
                      m_matrix[0] == matrix.xx && m_matrix[1] == matrix.yx &&
                      m_matrix[2] == matrix.xy && m_matrix[3] == matrix.yy;
    if (same) {
        cairo_font_options_destroy(options);
        return false;
    }
    if (m_options)
        cairo_font_options_destroy(m_options);
    m_options = options;
    m_matrix[0] = matrix.xx;
    m_matrix[1] = matrix.yx;
    m_matrix[2] = matrix.xy;
    m_matrix[3] = matrix.yy;
    hvPango().pango_cairo_update_context(cr, m_context);
    // Hinting and scale can alter the font's metrics. The true returned tells the caller that
    // glyphs a layout has already collected belong to the old setting.
    measureFont();
    return true;
}

HvParagraphLayout::HvParagraphLayout(HvParagraphContext &context, const std::string &text,
                                     int wrapWidth)
    : m_layout(hvPango().pango_layout_new(context.m_context))
    , m_size(text.size())
{
    // Zero or less leaves the width unset, so lines end only at breaks in the text. Otherwise a
    // word too long for the width is broken between characters.
    if (wrapWidth > 0) {
        hvPango().pango_layout_set_width(m_layout, wrapWidth * PANGO_SCALE);
        hvPango().pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    }
    // With the text unchanged both offset tables stay empty, which toLayout and fromLayout read as
    // equal offsets.
    if (takenAsItIs(text)) {
        hvPango().pango_layout_set_text(m_layout, text.data(), static_cast<int>(text.size()));
        return;
    }
    // One character in, one character out, with the offsets of both noted.
    std::string valid;
    // m_toLayout has an entry for each byte of the given text, m_fromLayout one for each byte of
    // the layout's text, and both one more for the end. If the middle byte of a three-byte text
    // comes out as three bytes, they hold 0, 1, 4, 5 and 0, 1, 1, 1, 2, 3.
    m_toLayout.assign(text.size() + 1, 0);
    for (std::size_t at = 0; at < text.size();) {
        // The length must be at least 1 and end within the text, or the loop would stall or write
        // past the table.
        const std::size_t length = hvCharacterLength(text, at);
        for (std::size_t i = 0; i < length; ++i)
            m_toLayout[at + i] = valid.size();
        const std::string character =
            text[at] == '\0' ? std::string(" ") : hvValidUtf8(text.substr(at, length));
        for (std::size_t i = 0; i < character.size(); ++i)
            m_fromLayout.push_back(at);
        valid += character;
        at += length;
    }
    m_toLayout[text.size()] = valid.size();
    m_fromLayout.push_back(text.size());
    hvPango().pango_layout_set_text(m_layout, valid.data(), static_cast<int>(valid.size()));
}

HvParagraphLayout::~HvParagraphLayout()
{
    for (GlyphRun &run : m_runs)
        cairo_scaled_font_destroy(run.font);
    hvPango().g_object_unref(m_layout);
}

// showGlyphs passes these records to cairo by a cast instead of copying them, so size and layout
// have to agree.
static_assert(sizeof(HvParagraphLayout::Glyph) == sizeof(cairo_glyph_t) &&
                  offsetof(cairo_glyph_t, x) == 8 && offsetof(cairo_glyph_t, y) == 16,
              "a glyph record is cairo's");

// The glyphs of every run with their places, taken from the layout once:
// Pango's renderer looks up each glyph's font tables again at every draw,
// which costs several times the drawing itself. A layout with a glyph that
// no font has (Pango draws a box with its code) is left to Pango.
void HvParagraphLayout::collectGlyphs()
{
    m_glyphsCollected = true;
    PangoLayoutIter *iter = hvPango().pango_layout_get_iter(m_layout);
    do {
        PangoLayoutRun *run = hvPango().pango_layout_iter_get_run_readonly(iter);
        // A null run stands for the end of a line. The continue goes to the loop condition, so the
        // iterator still moves on.
        if (!run)
            continue;
        const int baseline = hvPango().pango_layout_iter_get_baseline(iter);
        PangoRectangle logical;
        hvPango().pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        const HvPangoLibrary &pango = hvPango();
        // PANGO_CAIRO_FONT, through the loaded library.
        auto *cairoFont = reinterpret_cast<PangoCairoFont *>(pango.g_type_check_instance_cast(
            reinterpret_cast<GTypeInstance *>(run->item->analysis.font),
            pango.pango_cairo_font_get_type()));
        cairo_scaled_font_t *font = pango.pango_cairo_font_get_scaled_font(cairoFont);
        if (!font) {
            m_byPango = true;
            break;
        }
        // Pango owns the font it returned; the reference keeps it alive as long as m_runs needs
        // it.
        GlyphRun glyphs{cairo_scaled_font_reference(font), {}};
        // x runs in Pango units and is converted for each glyph, so rounding does not add up. From
        // 0, widths of 10240 and 8192 put the glyphs at 0 and 10 pixels and the next one at 18.
        int x = logical.x;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo &glyph = run->glyphs->glyphs[i];
            if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                m_byPango = true;
            if (glyph.glyph != PANGO_GLYPH_EMPTY)
                glyphs.glyphs.push_back(Glyph{
                    glyph.glyph, static_cast<double>(x + glyph.geometry.x_offset) / PANGO_SCALE,
                    static_cast<double>(baseline + glyph.geometry.y_offset) / PANGO_SCALE});
            x += glyph.geometry.width;
        }
        m_runs.push_back(std::move(glyphs));
    } while (!m_byPango && hvPango().pango_layout_iter_next_run(iter));
    hvPango().pango_layout_iter_free(iter);
}

void HvParagraphLayout::showGlyphs(cairo_t *cr, int x, int y)
{
    if (!m_glyphsCollected)
        collectGlyphs();
    if (m_byPango) {
        cairo_move_to(cr, x, y);
        hvPango().pango_cairo_show_layout(cr, m_layout);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    for (const GlyphRun &run : m_runs) {
        cairo_set_scaled_font(cr, run.font);
        cairo_show_glyphs(cr, reinterpret_cast<const cairo_glyph_t *>(run.glyphs.data()),
                          static_cast<int>(run.glyphs.size()));
    }
    cairo_restore(cr);
}

std::size_t HvParagraphLayout::toLayout(std::size_t offset) const
{
    // Offsets past the end, such as the one draw gets for a selected line break, become the end.
    offset = std::min(offset, m_size);
    return m_toLayout.empty() ? offset : m_toLayout[offset];
}

std::size_t HvParagraphLayout::fromLayout(int index) const
{
    const std::size_t at = static_cast<std::size_t>(std::max(index, 0));
    if (m_fromLayout.empty())
        return std::min(at, m_size);
    return m_fromLayout[std::min(at, m_fromLayout.size() - 1)];
}

int HvParagraphLayout::width() const
{
    int width = 0;
    hvPango().pango_layout_get_pixel_size(m_layout, &width, nullptr);
    return width;
}

int HvParagraphLayout::height() const
{
    int height = 0;
    hvPango().pango_layout_get_pixel_size(m_layout, nullptr, &height);
    return height;
}

int HvParagraphLayout::lineCount() const
{
    return hvPango().pango_layout_get_line_count(m_layout);
}

int HvParagraphLayout::lineOf(std::size_t offset) const
{
    int line = 0;
    // An offset where a line wraps belongs to the next line, whose first character it is.
    hvPango().pango_layout_index_to_line_x(m_layout, static_cast<int>(toLayout(offset)), FALSE,
                                           &line, nullptr);
    return std::clamp(line, 0, lineCount() - 1);
}

int HvParagraphLayout::lineTop(int line) const
{
    PangoLayoutIter *iter = hvPango().pango_layout_get_iter(m_layout);
    for (int i = 0; i < line && hvPango().pango_layout_iter_next_line(iter); ++i) {
    }
    int top = 0;
    hvPango().pango_layout_iter_get_line_yrange(iter, &top, nullptr);
    hvPango().pango_layout_iter_free(iter);
    return pixels(top);
}

int HvParagraphLayout::lineHeight(int line) const
{
    PangoLayoutIter *iter = hvPango().pango_layout_get_iter(m_layout);
    for (int i = 0; i < line && hvPango().pango_layout_iter_next_line(iter); ++i) {
    }
    int top = 0, bottom = 0;
    hvPango().pango_layout_iter_get_line_yrange(iter, &top, &bottom);
    hvPango().pango_layout_iter_free(iter);
    // Rounding both edges keeps neighbouring lines joined: edges at 0, 15.4 and 30.8 pixels give
    // heights 15 and 16, ending at 31.
    return pixels(bottom) - pixels(top);
}

std::size_t HvParagraphLayout::lineStart(int line) const
{
    PangoLayoutLine *layoutLine = hvPango().pango_layout_get_line_readonly(m_layout, line);
    // Pango returns null for a line that does not exist; the end of the text then stands in.
    return layoutLine ? fromLayout(layoutLine->start_index) : m_size;
}

std::size_t HvParagraphLayout::lineEnd(int line) const
{
    PangoLayoutLine *layoutLine = hvPango().pango_layout_get_line_readonly(m_layout, line);
    return layoutLine ? fromLayout(layoutLine->start_index + layoutLine->length) : m_size;
}

int HvParagraphLayout::caretX(std::size_t offset) const
{
    int x = 0;
    hvPango().pango_layout_index_to_line_x(m_layout, static_cast<int>(toLayout(offset)), FALSE,
                                           nullptr, &x);
    return pixels(x);
}

// Past the end of a wrapped line the cursor stays before its last
// character (the space it wrapped at), not at the next line's start.
std::size_t HvParagraphLayout::offsetAt(int line, int x) const
{
    line = std::clamp(line, 0, lineCount() - 1);
    PangoLayoutLine *layoutLine = hvPango().pango_layout_get_line_readonly(m_layout, line);
    int index = 0, trailing = 0;
    // trailing is 0 when x is nearer the leading edge of the character, otherwise the number of
    // characters to step over, so the loop below ends at the closer boundary.
    hvPango().pango_layout_line_x_to_index(layoutLine, x * PANGO_SCALE, &index, &trailing);
    const char *text = hvPango().pango_layout_get_text(m_layout);
    const char *at = text + index;
    // GLib's g_utf8_next_char macro would refer to a symbol the library does not link, so the
    // loaded table is used.
    for (; trailing > 0 && *at; --trailing)
        at += hvPango().g_utf8_skip[static_cast<unsigned char>(*at)];
    int result = static_cast<int>(at - text);
    const int end = layoutLine->start_index + layoutLine->length;
    if (line + 1 < lineCount() && result >= end && end > layoutLine->start_index)
        result = static_cast<int>(hvPango().g_utf8_prev_char(text + end) - text);
    return fromLayout(result);
}

int HvParagraphLayout::lineAt(int y) const
{
    PangoLayoutIter *iter = hvPango().pango_layout_get_iter(m_layout);
    int line = 0;
    for (;; ++line) {
        int bottom = 0;
        hvPango().pango_layout_iter_get_line_yrange(iter, nullptr, &bottom);
        if (pixels(bottom) > y || !hvPango().pango_layout_iter_next_line(iter))
            break;
    }
    hvPango().pango_layout_iter_free(iter);
    return line;
}

void HvParagraphLayout::draw(HvCanvas *canvas, int x, int y, const HvRect &clip,
                             const HvColor &text, std::size_t selectionFrom,
                             std::size_t selectionTo, const HvColor &selection,
                             const HvColor &selectedText)
{
    HvCairoGraphicsBackend backend(canvas);
    cairo_t *cr = backend.context();
    if (!cr)
        return;
    // Within the clip the widget's painting has already.
    cairo_save(cr);
    // The path is not part of what cairo_save keeps, and a leftover one would become part of the
    // clip.
    cairo_new_path(cr);
    cairo_rectangle(cr, clip.left(), clip.top(), clip.width(), clip.height());
    cairo_clip(cr);
    setSourceColor(cr, text);
    showGlyphs(cr, x, y);
    if (selectionFrom < selectionTo && selectionFrom <= m_size) {
        // The bands of the selection on each line it touches, then the text
        // again inside them, in the colour for selected text.
        const int from = static_cast<int>(toLayout(selectionFrom));
        const int to = static_cast<int>(toLayout(selectionTo));
        // A selectionTo beyond the text's size means that the line break after it is selected too;
        // toLayout has already cut the offset back to the end.
        const bool newlineSelected = selectionTo > m_size;
        PangoLayoutIter *iter = hvPango().pango_layout_get_iter(m_layout);
        do {
            PangoLayoutLine *line = hvPango().pango_layout_iter_get_line_readonly(iter);
            const int lineStart = line->start_index;
            const int lineEnd = line->start_index + line->length;
            // A line that only touches the selection is kept: with 5 bytes and a selection from 5
            // to 6, the last line has no characters to mark but still needs the band for its line
            // break.
            if (lineEnd < from || lineStart > to)
                continue;
            int top = 0, bottom = 0;
            hvPango().pango_layout_iter_get_line_yrange(iter, &top, &bottom);
            int *ranges = nullptr;
            int count = 0;
            // One selection can give several ranges on a line of mixed direction. The ends are
            // held to the line because Pango would otherwise extend a range to the layout's edge.
            hvPango().pango_layout_line_get_x_ranges(line, std::max(from, lineStart),
                                                     std::min(to, lineEnd), &ranges, &count);
            PangoRectangle extents;
            hvPango().pango_layout_iter_get_line_extents(iter, nullptr, &extents);
            for (int i = 0; i < count; ++i) {
                const double left = x + static_cast<double>(ranges[2 * i]) / PANGO_SCALE;
                const double right = x + static_cast<double>(ranges[2 * i + 1]) / PANGO_SCALE;
                cairo_rectangle(cr, left, y + pixels(top), right - left,
                                pixels(bottom) - pixels(top));
            }
            hvPango().g_free(ranges);
            // A selected line break shows as a narrow band after the line.
            if (newlineSelected && hvPango().pango_layout_iter_at_last_line(iter)) {
                const double end = x + static_cast<double>(extents.x + extents.width) / PANGO_SCALE;
                cairo_rectangle(cr, end, y + pixels(top), newlineBand,
                                pixels(bottom) - pixels(top));
            }
        } while (hvPango().pango_layout_iter_next_line(iter));
        hvPango().pango_layout_iter_free(iter);
        // The path of the bands serves twice: as the clip, which cuts the second drawing of the
        // text off at the edges of the bands, and as the area to fill. The clip lasts until
        // cairo_restore.
        cairo_clip_preserve(cr);
        setSourceColor(cr, selection);
        cairo_fill(cr);
        setSourceColor(cr, selectedText);
        showGlyphs(cr, x, y);
    }
    cairo_restore(cr);
}
