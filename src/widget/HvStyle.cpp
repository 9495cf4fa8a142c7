/*
 * Turns a widget's state bits into fills, frames and signs painted through HvPainter. A widget
 * picks one of two constant looks with of(), then calls a draw method with a rectangle and an OR
 * of State bits. Several bits may be set at once, so the order in which a method tests them
 * decides which one shows; Disabled generally outranks hover, press and focus. Colours come either
 * from the look's palette or from shade(), which derives them from the ground the caller passes
 * in. The helpers below do the centring and rounding for the shapes.
 */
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
// An even thickness, so that half of it on each side of a whole-unit centre still ends on whole
// units.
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
};

// Both palettes are filled by position: a colour added to HvPalette must go in at the same place
// in each, or the later colours shift to the wrong field.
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
};

int shorterSide(const HvRect &rect)
{
    return std::min(rect.width(), rect.height());
}

// An even length, so that a sign centred on a whole unit ends on whole
// units: half the side, but 6 in small buttons where it fits.
int signLength(const HvRect &rect)
{
    const int side = shorterSide(rect);
    // A side of 16 gives 8. A side of 10 would give 4 by the halving, so the third term raises it
    // to 6. A side of 7 leaves room for 4 only, which is also the least length returned.
    return std::max({4, side / 2 / 2 * 2, std::min(6, (side - 2) / 2 * 2)});
}

double centreX(const HvRect &rect)
{
    // The lesser edge is taken so that a rectangle with swapped edges has the same centre. The
    // division is in doubles: left 10 and width 5 give 12.5, where the whole-unit signs use 12.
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
    // An odd spare unit goes to the right or the bottom: a width of 30 with a side of 17 leaves
    // 13, of which 6 are on the left and 7 on the right.
    return HvRect(std::min(rect.left(), rect.right()) + (rect.width() - side) / 2,
                  std::min(rect.top(), rect.bottom()) + (rect.height() - side) / 2, side, side);
}

HvColor faded(HvColor color)
{
    // The colour came by value, so the palette's own stays as it is. Multiplying before dividing
    // keeps the precision: an alpha of 255 becomes 102.
    color.setAlpha(color.alpha() * 2 / 5);
    return color;
}

} // namespace

const HvStyle &HvStyle::light()
{
    // Built on the first call and kept until the program ends, so the reference handed out can be
    // held; later calls return the same object.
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
    // The scheme is read at every call, and setColorScheme() repaints the tree when it changes.
    // Code that paints should therefore ask again each time: a style kept from before the change
    // still has the old colours.
    const HvSystemWindow *window = widget ? widget->systemWindow() : nullptr;
    return window && window->colorScheme() == Hv::DarkColors ? dark() : light();
}

HvColor HvStyle::textColor(int state) const
{
    // Disabled is the one bit that matters here. Text on the accent colour needs the palette's
    // onAccent instead.
    return state & Disabled ? m_palette.disabledText : m_palette.text;
}

void HvStyle::drawButtonPanel(HvPainter &painter, const HvRect &rect, int state,
                              const HvColor &ground) const
{
    const HvPalette &p = m_palette;
    // Works channel by channel and takes the darker of the border and the ground less 72. The
    // light border's red, 184, becomes 183 on white, while its green, 179, is dark enough already.
    // On the dark window, 56 less 72 is negative, so the clamp makes it 0.
    auto edgeOn = [&ground](const HvColor &edge) {
        auto channel = [](int own, int under) {
            return std::clamp(std::min(own, under - 72), 0, 255);
        };
        return HvColor(channel(edge.red(), ground.red()), channel(edge.green(), ground.green()),
                       channel(edge.blue(), ground.blue()));
    };
    // Tested first, so a disabled button shows no hover or press. Its frame is the palette's own,
    // not adapted to the ground.
    if (state & Disabled) {
        painter.fillRoundedRect(rect, panelRadius, p.buttonDisabled);
        painter.fillRoundedFrame(rect, panelRadius, frameWidth, p.borderDisabled);
        return;
    }
    const HvColor edge = edgeOn(p.border);
    // Pressed and Checked come before Hovered, so a button held down under the pointer looks
    // sunken.
    if (state & (Pressed | Checked))
        painter.fillRoundedRect(rect, panelRadius, p.buttonPressed);
    else if (state & Hovered)
        painter.fillRoundedRect(rect, panelRadius, p.buttonHoverTop, p.buttonHoverBottom);
    else
        painter.fillRoundedRect(rect, panelRadius, p.buttonTop, p.buttonBottom);
    // The frame shares the panel's rectangle, so it has to come after the fill, which would cover
    // it.
    painter.fillRoundedFrame(rect, panelRadius, frameWidth, edge);
}

void HvStyle::drawFlatPanel(HvPainter &painter, const HvRect &rect, const HvColor &ground,
                            int state) const
{
    // A disabled part draws nothing even if its hovered or pressed bit is still set.
    if (state & Disabled)
        return;
    if (state & Pressed)
        painter.fillRoundedRect(rect, panelRadius, shade(ground, 45));
    else if (state & Hovered)
        painter.fillRoundedRect(rect, panelRadius, shade(ground, 22));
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
    // A disabled field keeps its grey border even when it has the focus.
    const HvColor edge = state & Disabled  ? p.borderDisabled
                         : state & Focused ? p.accent
                                           : p.border;
    painter.fillRoundedFrame(rect, panelRadius, frameWidth, edge);
}

void HvStyle::drawFocusRing(HvPainter &painter, const HvRect &rect) const
{
    // The ring's colour is partly transparent in both palettes, so what was painted under it shows
    // through: draw it after the widget's own panel.
    painter.fillRoundedFrame(rect, panelRadius + 1, focusWidth, m_palette.focusRing);
}

void HvStyle::drawArrow(HvPainter &painter, const HvRect &rect, Direction direction,
                        const HvColor &color) const
{
    // Half the base of the triangle; the height is the same, so the sides
    // run at 45 degrees.
    const double half = std::max(2, shorterSide(rect) / 5);
    const double x = centreX(rect);
    const double y = centreY(rect);
    // Half the height, which centres the triangle on y, or on x for a sideways arrow. A side of 20
    // gives a half base of 4 and a tip of 2, so Up runs from y + 2 to y - 2.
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
    painter.fillPolygon(points, color);
}

// The strokes are whole-unit rectangles centred on whole units, so the signs
// stay sharp at every whole scale factor.
void HvStyle::drawPlus(HvPainter &painter, const HvRect &rect, const HvColor &color) const
{
    drawMinus(painter, rect, color);
    const int length = signLength(rect);
    // Integer halves on purpose, unlike centreX(): a centre at a half unit would blur the stroke's
    // edges.
    const int x = std::min(rect.left(), rect.right()) + rect.width() / 2;
    const int y = std::min(rect.top(), rect.bottom()) + rect.height() / 2;
    // In a 16 by 16 rectangle at the origin the length is 8 and the centre 8, so the upright
    // covers x 7 to 9 and y 4 to 12.
    painter.fillRect(HvRect(x - signThickness / 2, y - length / 2, signThickness, length), color);
}

void HvStyle::drawMinus(HvPainter &painter, const HvRect &rect, const HvColor &color) const
{
    const int length = signLength(rect);
    const int x = std::min(rect.left(), rect.right()) + rect.width() / 2;
    const int y = std::min(rect.top(), rect.bottom()) + rect.height() / 2;
    painter.fillRect(HvRect(x - length / 2, y - signThickness / 2, length, signThickness), color);
}

void HvStyle::drawCheckMark(HvPainter &painter, const HvRect &rect, const HvColor &color) const
{
    const double side = shorterSide(rect);
    const double left = centreX(rect) - side / 2.0;
    const double top = centreY(rect) - side / 2.0;
    const std::vector<HvPointF> points = {{left + side * 0.25, top + side * 0.52},
                                          {left + side * 0.43, top + side * 0.70},
                                          {left + side * 0.76, top + side * 0.32}};
    // The stroke grows with the box, 2 units at a side of 16, but below a side of 12 it stays at
    // 1.5 so that the mark does not get too thin.
    painter.strokePolyline(points, std::max(1.5, side / 8.0), color);
}

void HvStyle::drawCheckBox(HvPainter &painter, const HvRect &rect, int state) const
{
    const HvPalette &p = m_palette;
    const HvRect box = centredSquare(rect);
    const bool marked = state & (Checked | Mixed);
    // An unmarked box is complete here; below this point the box is filled with the accent colour
    // and has no separate frame.
    if (!marked) {
        const bool disabled = state & Disabled;
        painter.fillRoundedRect(box, boxRadius, disabled ? p.buttonDisabled : p.base);
        const HvColor edge = disabled ? p.borderDisabled : state & Hovered ? p.accent : p.border;
        painter.fillRoundedFrame(box, boxRadius, frameWidth, edge);
        return;
    }
    HvColor ground = state & Hovered ? p.accentHover : p.accent;
    HvColor mark = p.onAccent;
    // Replaces the hover colour chosen above, so a disabled box does not react to the pointer.
    if (state & Disabled) {
        ground = faded(p.accent);
        mark = p.base;
    }
    painter.fillRoundedRect(box, boxRadius, ground);
    // Mixed wins when Checked is set as well. A box of side 16 gets a dash 8 long, starting 4
    // units in and 7 down.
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
    // The ring is made of two discs: the edge colour at full radius, then the inside one frame
    // width smaller on top. In the other order the edge would cover the inside.
    painter.fillCircle(centre, radius, edge);
    painter.fillCircle(centre, radius - frameWidth, disabled ? p.buttonDisabled : p.base);
}

void HvStyle::drawRadioDot(HvPainter &painter, const HvRect &rect, const HvColor &color) const
{
    painter.fillCircle(HvPointF(centreX(rect), centreY(rect)), shorterSide(rect) * 0.2, color);
}

double HvStyle::grooveRadius(const HvRect &rect) const
{
    // A groove 6 units thick gets a radius of 3 and so fully round ends; from 8 units on the
    // radius stays at 4.
    return std::min(panelRadius, shorterSide(rect) / 2.0);
}

void HvStyle::drawGroove(HvPainter &painter, const HvRect &rect, const HvColor &ground,
                         int state) const
{
    painter.fillRoundedRect(rect, grooveRadius(rect), shade(ground, state & Disabled ? 12 : 30));
}

void HvStyle::drawHandle(HvPainter &painter, const HvRect &rect, const HvColor &ground,
                         int state) const
{
    const int amount = state & Disabled ? 40 : state & Pressed ? 160 : state & Hovered ? 130 : 95;
    // Half the shorter side as the radius makes the ends half circles, whichever way the bar lies.
    painter.fillRoundedRect(rect, shorterSide(rect) / 2.0, shade(ground, amount));
}

HvColor HvStyle::shade(const HvColor &ground, int amount)
{
    const int red = std::min<int>(ground.red(), 255);
    const int green = std::min<int>(ground.green(), 255);
    const int blue = std::min<int>(ground.blue(), 255);
    // The weights add up to 1000, so this compares a weighted mean with 128 without fractions. A
    // grey of exactly 128 counts as dark and gets lighter.
    const bool light = red * 299 + green * 587 + blue * 114 > 128 * 1000;
    // Each channel moves by the same amount and stops at 0 or 255: by 30, white goes to 225 and a
    // dark 56 to 86.
    auto move = [&](int component) {
        return std::clamp(light ? component - amount : component + amount, 0, 255);
    };
    return HvColor(move(red), move(green), move(blue), ground.alpha());
}

void HvStyle::drawKnob(HvPainter &painter, const HvRect &rect, int state) const
{
    const HvPalette &p = m_palette;
    const HvRect box = centredSquare(rect);
    const HvPointF centre(centreX(box), centreY(box));
    const double radius = box.width() / 2.0;
    const HvColor edge = state & Disabled  ? p.borderDisabled
                         : state & Focused ? p.accent
                                           : p.border;
    const HvColor face = state & Disabled  ? p.buttonDisabled
                         : state & Pressed ? p.buttonPressed
                         : state & Hovered ? p.buttonHoverTop
                                           : p.buttonTop;
    painter.fillCircle(centre, radius, edge);
    // The face covers all but the rim of the edge disc. With a radius of 8 it is 7, or 6 when
    // focused, which leaves a frame twice as thick.
    painter.fillCircle(centre, radius - (state & Focused ? 2 * frameWidth : frameWidth), face);
}

void HvStyle::drawTab(HvPainter &painter, const HvRect &rect, const HvColor &ground,
                      int state) const
{
    const int mark = 3;
    // The current tab and a disabled one get no hover shade. The ground is not painted here; it
    // only serves to derive the shade.
    if ((state & Hovered) && !(state & (Checked | Disabled)))
        painter.fillRect(rect, shade(ground, 14));
    if (state & Checked)
        painter.fillRect(HvRect(rect.left(), rect.top() + rect.height() - mark, rect.width(), mark),
                         state & Disabled ? m_palette.borderDisabled : m_palette.accent);
}

void HvStyle::drawSelection(HvPainter &painter, const HvRect &rect) const
{
    painter.fillRect(rect, m_palette.accent);
}
