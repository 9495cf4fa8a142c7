#ifndef HVSTYLE_H
#define HVSTYLE_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvRect.h"

class HvPainter;
class HvWidget;

// The colours of the toolkit's own look.
struct HvPalette
{
    // The ground of a widget whose application gave it none, and its text.
    HvColor window;
    HvColor text;
    HvColor disabledText;
    // The ground of fields: line edits, lists, check boxes.
    HvColor base;
    // Button panels: a gradient from top to bottom per state.
    HvColor buttonTop;
    HvColor buttonBottom;
    HvColor buttonHoverTop;
    HvColor buttonHoverBottom;
    HvColor buttonPressed;
    HvColor buttonDisabled;
    HvColor border;
    HvColor borderDisabled;
    // Selection, focus and checked marks, and what is drawn on them.
    HvColor accent;
    HvColor accentHover;
    HvColor onAccent;
    HvColor focusRing;
};

// Draws the chrome of every widget: a widget works out its state and asks
// the style to draw it. All sizes are logical units and every edge falls on
// a whole unit, so the look stays crisp at any whole scale factor. Nothing
// here keeps state between calls; the two looks are constants.
class HV_HIDDEN HvStyle
{
public:
    // Bits of the state a part is drawn in.
    enum State
    {
        Normal = 0,
        Hovered = 1,
        Pressed = 2,
        Checked = 4,
        Disabled = 8,
        Focused = 16,
        // A check box that is neither on nor off.
        Mixed = 32
    };
    enum Direction
    {
        Up,
        Down,
        Left,
        Right
    };

    // The look of the widget's window (Hv::ColorScheme); the light one
    // outside a window.
    static const HvStyle &of(const HvWidget *widget);
    static const HvStyle &light();
    static const HvStyle &dark();

    const HvPalette &palette() const { return m_palette; }
    // The colour of a text in the given state.
    HvColor textColor(int state) const;

    // A push button: a framed, rounded panel, lighter when hovered, sunken
    // when pressed or checked, faded when disabled. The frame is at least
    // 72 darker than the ground the panel stands on, so that it shows on
    // any ground.
    void drawButtonPanel(HvPainter &painter, const HvRect &rect, int state,
                         const HvColor &ground) const;
    void drawButtonPanel(HvPainter &painter, const HvRect &rect, int state) const
    {
        drawButtonPanel(painter, rect, state, m_palette.window);
    }
    // A panel without a frame (arrow and step buttons inside a widget that
    // has its own), in a shade of the ground it is on: nothing until
    // hovered or pressed.
    void drawFlatPanel(HvPainter &painter, const HvRect &rect, const HvColor &ground,
                       int state) const;
    // The frame of a field (line edit, spin box, list): the base colour
    // inside a one-unit border, the accent colour when focused.
    void drawFieldFrame(HvPainter &painter, const HvRect &rect, int state) const;
    // The border alone, for a field whose inside the widget draws.
    void drawFieldBorder(HvPainter &painter, const HvRect &rect, int state) const;
    // A two-unit ring in the accent colour just inside the rectangle.
    void drawFocusRing(HvPainter &painter, const HvRect &rect) const;
    // A solid triangle centred in the rectangle, in the colour given.
    void drawArrow(HvPainter &painter, const HvRect &rect, Direction direction,
                   const HvColor &color) const;
    // Plus and minus signs of two-unit strokes centred in the rectangle.
    void drawPlus(HvPainter &painter, const HvRect &rect, const HvColor &color) const;
    void drawMinus(HvPainter &painter, const HvRect &rect, const HvColor &color) const;
    // A check mark filling the rectangle, in the colour given.
    void drawCheckMark(HvPainter &painter, const HvRect &rect, const HvColor &color) const;
    // A check box: a rounded square, filled with the accent colour and
    // marked when Checked (a tick) or Mixed (a dash).
    void drawCheckBox(HvPainter &painter, const HvRect &rect, int state) const;
    // A radio button: a circle, with a dot on the accent colour when
    // Checked.
    void drawRadioButton(HvPainter &painter, const HvRect &rect, int state) const;
    // The dot of a checked radio button alone.
    void drawRadioDot(HvPainter &painter, const HvRect &rect, const HvColor &color) const;
    // The trough of a scroll bar, slider or progress bar, a shade of the
    // ground it is on: darker on a light ground, lighter on a dark one.
    void drawGroove(HvPainter &painter, const HvRect &rect, const HvColor &ground, int state) const;
    // The corner radius of a groove in the rectangle, for what fills it.
    double grooveRadius(const HvRect &rect) const;
    // A draggable handle: a rounded bar in a strong shade of the ground,
    // stronger when hovered or pressed.
    void drawHandle(HvPainter &painter, const HvRect &rect, const HvColor &ground, int state) const;
    // The ground moved by `amount` away from its own lightness: towards
    // black when it is light, towards white when it is dark.
    static HvColor shade(const HvColor &ground, int amount);
    // The round knob of a slider: a framed disc, lighter when hovered,
    // darker when pressed, framed in the accent colour when focused.
    void drawKnob(HvPainter &painter, const HvRect &rect, int state) const;
    // A tab of a tab bar on its ground: a shade when hovered, and a bar of
    // the accent colour along its bottom when Checked (the current tab).
    void drawTab(HvPainter &painter, const HvRect &rect, const HvColor &ground, int state) const;
    // The ground of a selected row or text.
    void drawSelection(HvPainter &painter, const HvRect &rect) const;

    explicit HvStyle(const HvPalette &palette)
        : m_palette(palette)
    {}

private:
    HvPalette m_palette;
};

#endif
