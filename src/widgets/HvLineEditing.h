#ifndef HVLINEEDITING_H
#define HVLINEEDITING_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvFont.h"
#include "HvRect.h"
#include "widgets/HvEditableText.h"
#include "widgets/HvEditingKeys.h"

#include <functional>
#include <string>

class HvKeyEvent;
class HvPainter;

// The line edit's standard editing mode: the editing core driven by keys and
// the mouse, and the picture of the text, its selection and its cursor. The
// widget hands it events and paints through it; what it reports back the
// widget turns into repaints and actions.
class HV_HIDDEN HvLineEditing
{
public:
    using Outcome = HvEditingOutcome;
    using Measure = std::function<int(const std::string &)>;

    HvLineEditing();

    Outcome key(const HvKeyEvent &event);
    // A press of the left button at x in the widget; `clicks` is 1, 2 (a
    // word) or 3 (everything).
    Outcome press(int x, int clicks, bool shift, const Measure &measure);
    Outcome drag(int x, const Measure &measure);
    // Inserts text as a paste does, replacing the selection.
    Outcome paste(const std::string &text);
    // Erases the selection, as a cut does once the text is copied.
    Outcome eraseSelection();
    Outcome setText(const std::string &text);
    Outcome selectAll();
    // The cursor to a position, with no selection.
    Outcome moveCursor(std::size_t position);
    Outcome undo();
    Outcome redo();

    // What is drawn: the text, or a bullet for every character of it.
    std::string shownText() const;
    // The position in shownText of a position in the text.
    std::size_t shownPosition(std::size_t position) const;
    // The text that copying takes: none in password mode.
    std::string copiedText() const;

    void paint(HvPainter &painter, const HvRect &area, const HvColor &textColor,
               const HvColor &cursorColor, int fontSize, bool showCursor);
    void resetScroll() { m_visibleStart = 0; }

    HvEditableText editing;
    bool password = false;

private:
    Outcome finish(std::size_t startBefore, std::size_t endBefore, bool changed) const
    {
        return hvEditingOutcome(editing, startBefore, endBefore, changed);
    }
    std::size_t positionAt(int x, const Measure &measure, bool nearest) const;

    HvRect m_area;
    // The pixel offset within the drawn text that shows at the area's left
    // edge.
    int m_visibleStart = 0;
};

#endif
