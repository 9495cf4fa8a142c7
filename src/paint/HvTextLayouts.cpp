#include "paint/HvTextLayouts.h"

#include "paint/HvPangoLibrary.h"
#include "paint/HvValidUtf8.h"

#include <algorithm>
#include <functional>

namespace {

// Enough for every string of a window full of text. The memory limit keeps
// many long strings (a line edit's text after every key) from holding
// memory: a layout costs Pango about 2 KiB and 32 bytes a character.
const std::size_t maximumLayouts = 2048;
const std::size_t maximumCachedBytes = 4 << 20;
const std::size_t maximumCachedText = 4096;

std::size_t layoutCost(const std::string &text)
{
    return 2048 + 32 * text.size();
}
// More distinct fonts and settings than any program shows; past them the
// set starts afresh.
const std::size_t maximumFonts = 64;
const std::size_t maximumSetups = 8;

PangoStyle styleOf(int style)
{
    switch (style) {
    case HvFont::StyleItalic:
        return PANGO_STYLE_ITALIC;
    case HvFont::StyleOblique:
        return PANGO_STYLE_OBLIQUE;
    default:
        return PANGO_STYLE_NORMAL;
    }
}

// FreeType refuses glyphs of about 65,000 pixels and more; no screen shows
// a glyph larger than this.
const int largestFontSize = 4096;

} // namespace

// The font size is in user-space units, as cairo's font size is: Pango's
// absolute size, which no resolution scales.
PangoFontDescription *hvDescribeFont(const HvFont &font)
{
    PangoFontDescription *description = hvPango().pango_font_description_new();
    // An invalid family name would upset Pango like invalid text.
    hvPango().pango_font_description_set_family(description, hvValidUtf8(font.family()).c_str());
    const int size = std::min<int>(font.size(), largestFontSize);
    hvPango().pango_font_description_set_absolute_size(description,
                                                       static_cast<double>(size) * PANGO_SCALE);
    hvPango().pango_font_description_set_weight(
        description, font.weight() == HvFont::WeightBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    hvPango().pango_font_description_set_style(description, styleOf(font.style()));
    return description;
}

std::size_t HvTextLayouts::KeyHash::operator()(const Key &key) const
{
    return std::hash<std::string_view>()(key.text) ^ (static_cast<std::size_t>(key.font) << 20) ^
           (static_cast<std::size_t>(key.setup) << 28);
}

HvTextLayouts &HvTextLayouts::forThisThread()
{
    thread_local HvTextLayouts layouts;
    return layouts;
}

HvTextLayouts::~HvTextLayouts()
{
    forgetAll();
    if (m_scratchOptions)
        cairo_font_options_destroy(m_scratchOptions);
}

int HvTextLayouts::setupIndex(cairo_t *cr)
{
    if (!m_scratchOptions)
        m_scratchOptions = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), m_scratchOptions);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    for (std::size_t i = 0; i < m_setups.size(); ++i) {
        const Setup &setup = m_setups[i];
        if (setup.xx == matrix.xx && setup.yx == matrix.yx && setup.xy == matrix.xy &&
            setup.yy == matrix.yy && cairo_font_options_equal(setup.options, m_scratchOptions))
            return static_cast<int>(i);
    }
    if (m_setups.size() >= maximumSetups)
        forgetAll();
    if (!m_fontMap)
        m_fontMap = hvPango().pango_cairo_font_map_get_default();
    PangoContext *context = hvPango().pango_font_map_create_context(m_fontMap);
    hvPango().pango_cairo_update_context(cr, context);
    m_setups.push_back(Setup{cairo_font_options_copy(m_scratchOptions), matrix.xx, matrix.yx,
                             matrix.xy, matrix.yy, context});
    return static_cast<int>(m_setups.size() - 1);
}

int HvTextLayouts::fontIndex(const HvFont &font)
{
    if (m_lastFont >= 0 && m_fonts[static_cast<std::size_t>(m_lastFont)].first == font)
        return m_lastFont;
    const auto known = std::find_if(m_fonts.begin(), m_fonts.end(),
                                    [&font](const auto &entry) { return entry.first == font; });
    if (known != m_fonts.end()) {
        m_lastFont = static_cast<int>(known - m_fonts.begin());
        return m_lastFont;
    }
    if (m_fonts.size() >= maximumFonts) {
        forgetLayouts();
        for (auto &entry : m_fonts)
            hvPango().pango_font_description_free(entry.second);
        m_fonts.clear();
    }
    m_fonts.emplace_back(font, hvDescribeFont(font));
    m_lastFont = static_cast<int>(m_fonts.size() - 1);
    return m_lastFont;
}

PangoLayout *HvTextLayouts::makeLayout(int setup, int font, const std::string &text)
{
    PangoLayout *layout =
        hvPango().pango_layout_new(m_setups[static_cast<std::size_t>(setup)].context);
    // One line, always: a line break in the text shows as a mark instead of
    // starting a second line below the one the caller placed.
    hvPango().pango_layout_set_single_paragraph_mode(layout, TRUE);
    hvPango().pango_layout_set_font_description(layout,
                                                m_fonts[static_cast<std::size_t>(font)].second);
    const std::string valid = hvValidUtf8(text);
    hvPango().pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));
    return layout;
}

PangoLayout *HvTextLayouts::layout(cairo_t *cr, const HvFont &font, const std::string &text)
{
    if (font.size() <= 0)
        return nullptr;
    // The setting first: a new one may start the whole set afresh, while a
    // new font keeps the settings.
    const int setup = setupIndex(cr);
    const int fontNumber = fontIndex(font);

    if (text.size() > maximumCachedText) {
        if (m_long.layout && m_long.setup == setup && m_long.font == fontNumber &&
            m_long.text == text)
            return m_long.layout;
        if (m_long.layout)
            hvPango().g_object_unref(m_long.layout);
        m_long = Entry{setup, fontNumber, text, makeLayout(setup, fontNumber, text)};
        return m_long.layout;
    }

    // Measuring a string and then drawing it asks twice in a row.
    if (!m_entries.empty()) {
        const Entry &latest = m_entries.front();
        if (latest.setup == setup && latest.font == fontNumber && latest.text == text)
            return latest.layout;
    }
    const auto found = m_index.find(Key{setup, fontNumber, text});
    if (found != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return found->second->layout;
    }
    while (!m_entries.empty() && (m_entries.size() >= maximumLayouts ||
                                  m_cachedBytes + layoutCost(text) > maximumCachedBytes)) {
        Entry &oldest = m_entries.back();
        m_index.erase(Key{oldest.setup, oldest.font, oldest.text});
        m_cachedBytes -= layoutCost(oldest.text);
        hvPango().g_object_unref(oldest.layout);
        m_entries.pop_back();
    }
    m_entries.push_front(Entry{setup, fontNumber, text, makeLayout(setup, fontNumber, text)});
    m_cachedBytes += layoutCost(text);
    const Entry &entry = m_entries.front();
    m_index.emplace(Key{setup, fontNumber, entry.text}, m_entries.begin());
    return entry.layout;
}

void HvTextLayouts::forgetLayouts()
{
    for (Entry &entry : m_entries)
        hvPango().g_object_unref(entry.layout);
    m_entries.clear();
    m_index.clear();
    m_cachedBytes = 0;
    if (m_long.layout)
        hvPango().g_object_unref(m_long.layout);
    m_long = Entry{-1, -1, std::string(), nullptr};
}

// The layouts name settings and fonts by their place in the lists, so they
// go with them.
void HvTextLayouts::forgetAll()
{
    forgetLayouts();
    for (Setup &setup : m_setups) {
        cairo_font_options_destroy(setup.options);
        hvPango().g_object_unref(setup.context);
    }
    m_setups.clear();
    for (auto &entry : m_fonts)
        hvPango().pango_font_description_free(entry.second);
    m_fonts.clear();
    m_lastFont = -1;
}
