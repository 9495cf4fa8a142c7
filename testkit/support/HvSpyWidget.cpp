/*
 * Records a widget's event handler calls in a log that the caller owns, so that tests can check
 * which handlers ran and in what order. Each handler first calls record, which appends an entry,
 * and many then fill in a field through the reference it returns. Only the close, double click,
 * top widget and focus handlers go on to the base class; the others end there, apart from
 * declining a press or running the paint callback. labels and callsOf filter the finished log.
 */
#include "HvSpyWidget.h"

#include "HvPainter.h"

namespace hvtest {

HvSpyWidget::HvSpyWidget(HvMain &app, const std::string &name, HvCallLog *log)
    : HvWidget(app)
    , m_log(log)
{
    setName(name);
}

HvSpyWidget::HvSpyWidget(HvMain &app, const HvNativeWindowHandle &parent, const std::string &name,
                         HvCallLog *log)
    : HvWidget(app, parent)
    , m_log(log)
{
    setName(name);
}

HvSpyWidget::HvSpyWidget(HvWidget *parent, const std::string &name, HvCallLog *log, int flags)
    : HvWidget(parent, flags)
    , m_log(log)
{
    setName(name);
}

// The reference is to the log's last element and holds only until the next push_back, so fill it
// in before anything can cause another handler call. The log must outlive the widget, which keeps
// a bare pointer to it.
HvCall &HvSpyWidget::record(const char *handler, const HvEvent *event)
{
    HvCall call;
    call.widget = name();
    call.handler = handler;
    call.type = event ? event->type() : 0;
    m_log->push_back(call);
    return m_log->back();
}

void HvSpyWidget::closeEvent(HvCloseEvent *event)
{
    // Logged first, because the base class may delete the widget on close.
    record("closeEvent", event);
    HvWidget::closeEvent(event);
}

void HvSpyWidget::keyPressEvent(HvKeyEvent *event)
{
    record("keyPressEvent", event).key = event->key();
}

void HvSpyWidget::keyReleaseEvent(HvKeyEvent *event)
{
    record("keyReleaseEvent", event).key = event->key();
}

void HvSpyWidget::shortcutEvent(HvKeyEvent *event)
{
    record("shortcutEvent", event).key = event->key();
}

void HvSpyWidget::mouseMoveEvent(HvMouseEvent *event)
{
    record("mouseMoveEvent", event).point = event->point();
}

void HvSpyWidget::mouseButtonPressEvent(HvMouseEvent *event)
{
    HvCall &call = record("mouseButtonPressEvent", event);
    call.point = event->point();
    call.button = event->button();
    // The press is logged by now, so a declined one still shows up in the log.
    if (declinePresses)
        event->setAccepted(false);
}

void HvSpyWidget::mouseButtonReleaseEvent(HvMouseEvent *event)
{
    record("mouseButtonReleaseEvent", event).point = event->point();
}

void HvSpyWidget::mouseDoubleClickEvent(HvMouseEvent *event)
{
    // Recording first keeps the double click ahead of the press that the base class may make of
    // it.
    record("mouseDoubleClickEvent", event).point = event->point();
    HvWidget::mouseDoubleClickEvent(event);
}

void HvSpyWidget::wheelEvent(HvWheelEvent *event)
{
    record("wheelEvent", event).direction = event->direction();
}

void HvSpyWidget::topWidgetEvent(HvEvent *event)
{
    record("topWidgetEvent", event);
    HvWidget::topWidgetEvent(event);
}

void HvSpyWidget::resizeEvent(HvResizeEvent *event)
{
    record("resizeEvent", event).size = event->size();
}

void HvSpyWidget::paintEvent(HvPaintEvent *event)
{
    record("paintEvent", event);
    if (paint) {
        HvPainter painter(this);
        paint(painter);
    }
}

void HvSpyWidget::showEvent(HvShowEvent *event)
{
    record("showEvent", event);
}

void HvSpyWidget::hideEvent(HvHideEvent *event)
{
    record("hideEvent", event);
}

void HvSpyWidget::focusEvent(HvFocusEvent *event)
{
    record("focusEvent", event);
    HvWidget::focusEvent(event);
}

void HvSpyWidget::hoverEvent(HvHoverEvent *event)
{
    record("hoverEvent", event).isHover = event->isHover();
}

std::vector<std::string> labels(const HvCallLog &log, const std::string &handler)
{
    std::vector<std::string> result;
    for (const HvCall &call : log) {
        if (handler.empty() || call.handler == handler)
            result.push_back(call.label());
    }
    return result;
}

std::vector<HvCall> callsOf(const HvCallLog &log, const std::string &widget,
                            const std::string &handler)
{
    std::vector<HvCall> result;
    for (const HvCall &call : log) {
        // Both names must match exactly; unlike in labels, an empty handler is no wildcard.
        if (call.widget == widget && call.handler == handler)
            result.push_back(call);
    }
    return result;
}

} // namespace hvtest
