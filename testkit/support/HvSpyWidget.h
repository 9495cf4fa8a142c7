#ifndef HVSPYWIDGET_H
#define HVSPYWIDGET_H

#include "HvEvent.h"
#include "HvPoint.h"
#include "HvSize.h"
#include "HvWidget.h"

#include <functional>
#include <string>
#include <vector>

class HvPainter;

namespace hvtest {

// One handler call that a spy widget saw, with the event's fields that
// matter for that handler.
struct HvCall
{
    std::string widget;
    std::string handler;
    int type = 0;
    HvPoint point;
    int button = 0;
    int key = 0;
    bool isHover = false;
    int direction = 0;
    HvSize size;

    // "widget.handler", for comparing orders.
    std::string label() const { return widget + "." + handler; }
};

using HvCallLog = std::vector<HvCall>;

// A widget that writes every handler call into a shared log, then does what
// the base class does, so default behaviour (deletion on close, repaint on
// focus, double click as press) stays in place.
class HvSpyWidget : public HvWidget
{
public:
    HvSpyWidget(HvMain &app, const std::string &name, HvCallLog *log);
    // A top-level spy embedded in a foreign window.
    HvSpyWidget(HvMain &app, const HvNativeWindowHandle &parent, const std::string &name,
                HvCallLog *log);
    HvSpyWidget(HvWidget *parent, const std::string &name, HvCallLog *log, int flags = 0);

    // What paintEvent draws, in the widget's own coordinates.
    std::function<void(HvPainter &)> paint;
    // Clears the accepted flag of every mouse press, which hands the press
    // on to the parent widget.
    bool declinePresses = false;

    void closeEvent(HvCloseEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    void keyReleaseEvent(HvKeyEvent *event) override;
    void shortcutEvent(HvKeyEvent *event) override;
    void mouseMoveEvent(HvMouseEvent *event) override;
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void mouseDoubleClickEvent(HvMouseEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    void topWidgetEvent(HvEvent *event) override;
    void resizeEvent(HvResizeEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;
    void showEvent(HvShowEvent *event) override;
    void hideEvent(HvHideEvent *event) override;
    void focusEvent(HvFocusEvent *event) override;
    void hoverEvent(HvHoverEvent *event) override;

private:
    HvCall &record(const char *handler, const HvEvent *event);

    HvCallLog *m_log;
};

// The labels of the calls, optionally only those of one handler.
std::vector<std::string> labels(const HvCallLog &log, const std::string &handler = "");
// The calls of one widget's handler, in order.
std::vector<HvCall> callsOf(const HvCallLog &log, const std::string &widget,
                            const std::string &handler);

} // namespace hvtest

#endif
