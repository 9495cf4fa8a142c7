#include "widget/HvStyle.h"

#include "Hv.h"
#include "HvPainter.h"
#include "HvPointF.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include <algorithm>
#include <vector>

namespace {

// Rounded corners of panels and fields, and of check boxes.
const double panelRadius = 4.0;
const double boxRadius = 3.0;
// The width of frames and of the focus ring.
const double frameWidth = 1.0;
const double focusWidth = 2.0;
const int signThickness = 2;

// The light look keeps the toolkit's default ground and text: white and
// black. Its chrome follows the greys and the blue of GNOME's Adwaita.
const HvPalette lightPalette = {
    {255, 255, 255},     // window
    {0, 0, 0},           // text
    {146, 149, 149},     // disabledText
    {255, 255, 255},     // base
    {246, 245, 244},     // buttonTop
    {233, 231, 228},     // buttonBottom
    {251, 250, 250},     // buttonHoverTop
    {241, 239, 237},     // buttonHoverBottom
    {214, 209, 205},     // buttonPressed
    {250, 249, 248},     // buttonDisabled
    {184, 179, 174},     // border
    {218, 214, 210},     // borderDisabled
    {53, 132, 228},      // accent
    {78, 150, 236},      // accentHover
    {255, 255, 255},     // onAccent
    {53, 132, 228, 150}, // focusRing
    {225, 222, 219},     // groove
    {160, 157, 153},     // handle
    {126, 129, 130},     // handleHover
    {86, 91, 92},        // handlePressed
    {46, 52, 54},        // mark
};

const HvPalette darkPalette = {
    {56, 56, 56},        // window
    {238, 238, 236},     // text
    {145, 145, 144},     // disabledText
    {45, 45, 45},        // base
    {68, 68, 68},        // buttonTop
    {58, 58, 58},        // buttonBottom
    {78, 78, 78},        // buttonHoverTop
    {66, 66, 66},        // buttonHoverBottom
    {38, 38, 38},        // buttonPressed
    {52, 52, 52},        // buttonDisabled
    {14, 14, 14},        // border
    {42, 42, 42},        // borderDisabled
    {39, 112, 205},      // accent
    {58, 128, 218},      // accentHover
    {255, 255, 255},     // onAccent
    {53, 132, 228, 170}, // focusRing
    {24, 24, 24},        // groove
    {120, 120, 120},     // handle
    {160, 160, 160},     // handleHover
    {200, 200, 200},     // handlePressed
    {238, 238, 236},     // mark
};

int shorterSide(const HvRect &rect)
{
    return std::min(rect.width(), rect.height());
}

double centreX(const HvRect &rect)
{
    return std::min(rect.left(), rect.right()) + rect.width() / 2.0;
}

double centreY(const HvRect &rect)
{
    return std::min(rect.top(), rect.bottom()) + rect.height() / 2.0;
}

// The square of the rectangle's shorter side, centred in it on whole units.
HvRect centredSquare(const HvRect &rect)
{
    const int side = shorterSide(rect);
    return HvRect(std::min(rect.left(), rect.right()) + (rect.width() - side) / 2,
                  std::min(rect.top(), rect.bottom()) + (rect.height() - side) / 2, side, side);
}

HvColor faded(HvColor color)
{
    color.setAlpha(color.alpha() * 2 / 5);
    return color;
}

} // namespace

const HvStyle &HvStyle::light()
{
    static const HvStyle style(lightPalette);
    return style;
}

const HvStyle &HvStyle::dark()
{
    static const HvStyle style(darkPalette);
    return style;
}

const HvStyle &HvStyle::of(const HvWidget *widget)
{
    const HvSystemWindow *window = widget ? widget->systemWindow() : nullptr;
    return window && window->colorScheme() == Hv::DarkColors ? dark() : light();
}

HvColor HvStyle::textColor(int state) const
{
    return state & Disabled ? m_palette.disabledText : m_palette.text;
}

void HvStyle::drawButtonPanel(HvPainter &painter, const HvRect &rect, int state) const
{
    const HvPalette &p = m_palette;
    if (state & Disabled) {
        painter.fillRoundedRect(rect, panelRadius, p.buttonDisabled);
        painter.fillRoundedFrame(rect, panelRadius, frameWidth, p.borderDisabled);
        return;
    }
    if (state & (Pressed | Checked))
        painter.fillRoundedRect(rect, panelRadius, p.buttonPressed);
    else if (state & Hovered)
        painter.fillRoundedRect(rect, panelRadius, p.buttonHoverTop, p.buttonHoverBottom);
    else
        painter.fillRoundedRect(rect, panelRadius, p.buttonTop, p.buttonBottom);
    painter.fillRoundedFrame(rect, panelRadius, frameWidth, p.border);
}

void HvStyle::drawFlatPanel(HvPainter &painter, const HvRect &rect, int state) const
{
    if (state & Disabled)
        return;
    if (state & Pressed)
        painter.fillRoundedRect(rect, panelRadius, m_palette.buttonPressed);
    else if (state & Hovered)
        painter.fillRoundedRect(rect, panelRadius, m_palette.buttonBottom);
}

void HvStyle::drawFieldFrame(HvPainter &painter, const HvRect &rect, int state) const
{
    painter.fillRoundedRect(rect, panelRadius,
                            state & Disabled ? m_palette.buttonDisabled : m_palette.base);
    drawFieldBorder(painter, rect, state);
}

void HvStyle::drawFieldBorder(HvPainter &painter, const HvRect &rect, int state) const
{
    const HvPalette &p = m_palette;
    if (state & Disabled) {
        painter.fillRoundedFrame(rect, panelRadius, frameWidth, p.borderDisabled);
    } else if (state & Focused) {
        painter.fillRoundedFrame(rect, panelRadius, frameWidth, p.accent);
        const HvRect inner(std::min(rect.left(), rect.right()) + 1,
                           std::min(rect.top(), rect.bottom()) + 1, rect.width() - 2,
                           rect.height() - 2);
        painter.fillRoundedFrame(inner, panelRadius - 1, frameWidth, faded(p.accent));
    } else {
        painter.fillRoundedFrame(rect, panelRadius, frameWidth, p.border);
    }
}

void HvStyle::drawFocusRing(HvPainter &painter, const HvRect &rect) const
{
    painter.fillRoundedFrame(rect, panelRadius + 1, focusWidth, m_palette.focusRing);
}

void HvStyle::drawArrow(HvPainter &painter, const HvRect &rect, Direction direction,
                        int state) const
{
    // Half the base of the triangle; the height is the same, so the sides
    // run at 45 degrees.
    const double half = std::max(2, shorterSide(rect) / 5);
    const double x = centreX(rect);
    const double y = centreY(rect);
    const double tip = half / 2.0;
    std::vector<HvPointF> points;
    switch (direction) {
    case Up:
        points = {{x - half, y + tip}, {x + half, y + tip}, {x, y - tip}};
        break;
    case Down:
        points = {{x - half, y - tip}, {x + half, y - tip}, {x, y + tip}};
        break;
    case Left:
        points = {{x + tip, y - half}, {x + tip, y + half}, {x - tip, y}};
        break;
    case Right:
        points = {{x - tip, y - half}, {x - tip, y + half}, {x + tip, y}};
        break;
    }
    painter.fillPolygon(points, state & Disabled ? m_palette.disabledText : m_palette.mark);
}

// The strokes are whole-unit rectangles centred on whole units, so the signs
// stay sharp at every whole scale factor.
void HvStyle::drawPlus(HvPainter &painter, const HvRect &rect, int state) const
{
    drawMinus(painter, rect, state);
    const int length = std::max(4, shorterSide(rect) / 2 / 2 * 2);
    const int x = std::min(rect.left(), rect.right()) + rect.width() / 2;
    const int y = std::min(rect.top(), rect.bottom()) + rect.height() / 2;
    painter.fillRect(HvRect(x - signThickness / 2, y - length / 2, signThickness, length),
                     state & Disabled ? m_palette.disabledText : m_palette.mark);
}

void HvStyle::drawMinus(HvPainter &painter, const HvRect &rect, int state) const
{
    const int length = std::max(4, shorterSide(rect) / 2 / 2 * 2);
    const int x = std::min(rect.left(), rect.right()) + rect.width() / 2;
    const int y = std::min(rect.top(), rect.bottom()) + rect.height() / 2;
    painter.fillRect(HvRect(x - length / 2, y - signThickness / 2, length, signThickness),
                     state & Disabled ? m_palette.disabledText : m_palette.mark);
}

void HvStyle::drawCheckMark(HvPainter &painter, const HvRect &rect, const HvColor &color) const
{
    const double side = shorterSide(rect);
    const double left = centreX(rect) - side / 2.0;
    const double top = centreY(rect) - side / 2.0;
    const std::vector<HvPointF> points = {{left + side * 0.25, top + side * 0.52},
                                          {left + side * 0.43, top + side * 0.70},
                                          {left + side * 0.76, top + side * 0.32}};
    painter.strokePolyline(points, std::max(1.5, side / 8.0), color);
}

void HvStyle::drawCheckBox(HvPainter &painter, const HvRect &rect, int state) const
{
    const HvPalette &p = m_palette;
    const HvRect box = centredSquare(rect);
    const bool marked = state & (Checked | Mixed);
    if (!marked) {
        const bool disabled = state & Disabled;
        painter.fillRoundedRect(box, boxRadius, disabled ? p.buttonDisabled : p.base);
        const HvColor edge = disabled ? p.borderDisabled : state & Hovered ? p.accent : p.border;
        painter.fillRoundedFrame(box, boxRadius, frameWidth, edge);
        return;
    }
    HvColor ground = state & Hovered ? p.accentHover : p.accent;
    HvColor mark = p.onAccent;
    if (state & Disabled) {
        ground = faded(p.accent);
        mark = p.base;
    }
    painter.fillRoundedRect(box, boxRadius, ground);
    if (state & Mixed) {
        const int side = box.width();
        const int length = std::max(4, side / 2 / 2 * 2);
        painter.fillRect(HvRect(box.left() + (side - length) / 2,
                                box.top() + side / 2 - signThickness / 2, length, signThickness),
                         mark);
    } else {
        drawCheckMark(painter, box, mark);
    }
}

void HvStyle::drawRadioButton(HvPainter &painter, const HvRect &rect, int state) const
{
    const HvPalette &p = m_palette;
    const HvRect box = centredSquare(rect);
    const HvPointF centre(centreX(box), centreY(box));
    const double radius = box.width() / 2.0;
    const bool disabled = state & Disabled;
    if (state & Checked) {
        const HvColor ground = disabled          ? faded(p.accent)
                               : state & Hovered ? p.accentHover
                                                 : p.accent;
        painter.fillCircle(centre, radius, ground);
        drawRadioDot(painter, box, disabled ? p.base : p.onAccent);
        return;
    }
    const HvColor edge = disabled ? p.borderDisabled : state & Hovered ? p.accent : p.border;
    painter.fillCircle(centre, radius, edge);
    painter.fillCircle(centre, radius - frameWidth, disabled ? p.buttonDisabled : p.base);
}

void HvStyle::drawRadioDot(HvPainter &painter, const HvRect &rect, const HvColor &color) const
{
    painter.fillCircle(HvPointF(centreX(rect), centreY(rect)), shorterSide(rect) * 0.2, color);
}

void HvStyle::drawGroove(HvPainter &painter, const HvRect &rect, int state) const
{
    const double radius = std::min(panelRadius, shorterSide(rect) / 2.0);
    painter.fillRoundedRect(rect, radius,
                            state & Disabled ? m_palette.buttonDisabled : m_palette.groove);
}

void HvStyle::drawHandle(HvPainter &painter, const HvRect &rect, int state) const
{
    const HvPalette &p = m_palette;
    const HvColor color = state & Disabled  ? p.borderDisabled
                          : state & Pressed ? p.handlePressed
                          : state & Hovered ? p.handleHover
                                            : p.handle;
    painter.fillRoundedRect(rect, shorterSide(rect) / 2.0, color);
}

void HvStyle::drawSelection(HvPainter &painter, const HvRect &rect) const
{
    painter.fillRect(rect, m_palette.accent);
}
