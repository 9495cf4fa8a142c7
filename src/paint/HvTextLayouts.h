#ifndef HVTEXTLAYOUTS_H
#define HVTEXTLAYOUTS_H

#include "HvExport.h"
#include "HvFont.h"

#include <pango/pangocairo.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A new Pango description of the font, for the caller to free: the family,
// the weight, the style and the size in user-space units.
HV_HIDDEN PangoFontDescription *hvDescribeFont(const HvFont &font);

// The Pango layouts of the strings a thread drew or measured lately. One
// layout serves both measuring a string and drawing it, so widths match what
// is drawn, and a label or a list row painted again draws without shaping
// its text again, also on a picture made afresh for every paint.
//
// Glyphs depend on the target's font options (antialiasing, hinting) and on
// the transformation without its translation; each such setting has a Pango
// context of its own, so that painting alternately on a window and on a
// picture lays nothing out twice. Pango's default font map belongs to the
// thread that asks for it, and so does this set.
class HV_HIDDEN HvTextLayouts
{
public:
    static HvTextLayouts &forThisThread();

    HvTextLayouts() = default;
    HvTextLayouts(const HvTextLayouts &) = delete;
    HvTextLayouts &operator=(const HvTextLayouts &) = delete;
    ~HvTextLayouts();

    // The single-line layout of `text` (up to its first NUL, bytes that are
    // not UTF-8 read as Latin-1) in `font`, for drawing on `cr`. It belongs
    // to the set and stays valid until the next call. Null when the font's
    // size is not positive: such text draws nothing and measures 0.
    PangoLayout *layout(cairo_t *cr, const HvFont &font, const std::string &text);

private:
    struct Setup
    {
        cairo_font_options_t *options;
        double xx, yx, xy, yy;
        PangoContext *context;
    };
    struct Entry
    {
        int setup;
        int font;
        std::string text;
        PangoLayout *layout;
    };
    struct Key
    {
        int setup;
        int font;
        std::string_view text;
        bool operator==(const Key &other) const
        {
            return setup == other.setup && font == other.font && text == other.text;
        }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const;
    };

    int setupIndex(cairo_t *cr);
    int fontIndex(const HvFont &font);
    PangoLayout *makeLayout(int setup, int font, const std::string &text);
    void forgetLayouts();
    void forgetAll();

    PangoFontMap *m_fontMap = nullptr;
    cairo_font_options_t *m_scratchOptions = nullptr;
    std::vector<Setup> m_setups;
    // Every font asked for, with its Pango description, so that a layout's
    // key holds a small number instead of the whole font.
    std::vector<std::pair<HvFont, PangoFontDescription *>> m_fonts;
    int m_lastFont = -1;
    // Most recently used first.
    std::list<Entry> m_entries;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    // What the kept layouts cost, as estimated by their texts' lengths.
    std::size_t m_cachedBytes = 0;
    // A text too long to keep among the others: the last one asked for, so
    // that measuring it and then drawing it still lays it out once.
    Entry m_long{-1, -1, std::string(), nullptr};
};

#endif
