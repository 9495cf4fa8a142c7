/*
 * Describes a font as four plain values and does no font lookup or drawing itself. Constructor and
 * setters store whatever they are given, unchecked, and equality works on those stored values.
 */
#ifndef HVFONT_H
#define HVFONT_H

#include <cstdint>
#include <string>

#include "HvExport.h"

// The font used for text. Only weight 1 is bold, and only styles 1 and 3
// slant; every other value draws the normal face.
class HV_EXPORT HvFont
{
public:
    enum Weight
    {
        WeightNormal = 0,
        WeightBold = 1
    };
    // 2 has no enumerator, so the values cannot be walked as a range.
    enum Style
    {
        StyleNormal = 0,
        StyleItalic = 1,
        StyleOblique = 3
    };

    HvFont() = default;
    HvFont(const std::string &family, int32_t size, int32_t weight = WeightNormal,
           int32_t style = StyleNormal)
        : m_family(family)
        , m_size(size)
        , m_weight(weight)
        , m_style(style)
    {}

    const std::string &family() const { return m_family; }
    int32_t size() const { return m_size; }
    int32_t weight() const { return m_weight; }
    int32_t style() const { return m_style; }
    void setFamily(const std::string &family) { m_family = family; }
    void setSize(int32_t size) { m_size = size; }
    void setWeight(int32_t weight) { m_weight = weight; }
    void setStyle(int32_t style) { m_style = style; }

    // Compares stored numbers, not looks: weights 0 and 2 both draw the normal face, yet make two
    // fonts unequal.
    bool operator==(const HvFont &other) const
    {
        return m_family == other.m_family && m_size == other.m_size && m_weight == other.m_weight &&
               m_style == other.m_style;
    }
    bool operator!=(const HvFont &other) const { return !(*this == other); }

private:
    // These initialisers take effect only in the default constructor; the other one sets all four
    // fields.
    std::string m_family = "Arial";
    int32_t m_size = 10;
    int32_t m_weight = WeightNormal;
    int32_t m_style = StyleNormal;
};

#endif
