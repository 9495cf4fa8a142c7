#include "HvMain.h"

#include "Hv.h"
#include "HvEventQueue.h"
#include "HvFont.h"
#include "HvImage.h"
#include "HvLog.h"
#include "HvPainter.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "app/HvEventQueueImpl.h"
#include "core/HvApplicationName.h"
#include "widget/HvAccessibilityLoader.h"
#include "widget/HvWindowSystem.h"
#include "x11/HvCharacterLocale.h"

#include <system_error>
#include <thread>

namespace {

// Loads the font configuration and the default font on a thread of its own
// while the application connects to the display and builds its window: the
// first text drawn would otherwise wait several milliseconds for them. The
// thread measures a text in a picture of its own; cairo and fontconfig guard
// the caches it fills. Without a thread the first text loads them itself.
class HvFontWarmUp
{
public:
    HvFontWarmUp()
    {
        try {
            m_thread = std::thread([] {
                HvImage picture(1, 1, nullptr, HvImage::ARGB32);
                HvPainter painter(&picture);
                painter.setFont(HvFont());
                painter.getTextWidth("x");
            });
        } catch (const std::system_error &) {
        }
    }
    ~HvFontWarmUp()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    HvFontWarmUp(const HvFontWarmUp &) = delete;
    HvFontWarmUp &operator=(const HvFontWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace

class HV_HIDDEN HvMain::HvMainImpl
{
public:
    HvMainImpl()
        : eventQueue(std::make_unique<HvEventQueue>())
    {}
    virtual ~HvMainImpl() = default;

    int exec(bool block);
    // Whether the window's connection broke; reported once.
    bool connectionLost(HvSystemWindow *window);
    void sendApplicationName() const
    {
        if (HvSystemWindow *window = systemWindow())
            window->setApplicationName(applicationName, applicationClassName);
    }

    HvSystemWindow *systemWindow() const { return HvWindowSystem::windowOf(eventQueue.get()); }

    // Before the font thread starts, which reads it.
    const bool localeChosen = (hvChooseCharacterLocale(), true);
    // Made first, so that the fonts load while the queue and the window are
    // made; joined last.
    HvFontWarmUp fontWarmUp;
    std::unique_ptr<HvEventQueue> eventQueue;
    // Empty for the defaults, which the window works out.
    std::string applicationName;
    std::string applicationClassName;
    bool lossReported = false;
    // Made by the first blocking run when assistive tools are about; gone
    // before the queue and its widgets.
    std::unique_ptr<HvAccessibilityLoader> accessibility;
    bool accessibilityChecked = false;
};

bool HvMain::HvMainImpl::connectionLost(HvSystemWindow *window)
{
    if (!window->isConnectionLost())
        return false;
    if (!lossReported)
        hvLog(Hv::LogError, "int HvMain::HvMainImpl::exec(bool)",
              "the connection to the X server was lost");
    lossReported = true;
    return true;
}

int HvMain::HvMainImpl::exec(bool block)
{
    HvSystemWindow *window = systemWindow();
    if (!window) {
        hvLog(Hv::LogError, "int HvMain::HvMainImpl::exec(bool)", "the system window not defined");
        return 1;
    }
    if (!block) {
        eventQueue->processQueue();
        return connectionLost(window) ? 1 : 0;
    }
    // Without a native window no close request can ever come: the loop
    // would never end. The window said why when it was made.
    if (!window->nativeWindowHandle())
        return 1;
    if (!accessibilityChecked) {
        accessibilityChecked = true;
        accessibility = HvAccessibilityLoader::startIfWanted(eventQueue.get(), window);
    }
    // Each turn takes everything pending; between turns the loop sleeps
    // until there is work again.
    HvEventQueue::HvEventQueueImpl *queue = HvEventQueue::HvEventQueueImpl::get(eventQueue.get());
    for (;;) {
        eventQueue->processQueue();
        if (connectionLost(window))
            return 1;
        // A window destroyed from outside cannot come back, also when the
        // application refused the close it was sent.
        if (window->isClosed() || window->isWindowLost())
            break;
        queue->waitForWork();
    }
    return 0;
}

HvMain::HvMain()
    : m_impl(std::make_unique<HvMainImpl>())
{}

HvMain::HvMain(int, char **)
    : HvMain()
{}

HvMain::~HvMain() = default;

HvEventQueue *HvMain::eventQueue() const
{
    return m_impl->eventQueue.get();
}

// The first call makes the window system with the window for `widget`,
// installs it into the queue and registers the widget; later calls do
// nothing. The widget takes the window itself.
void HvMain::setTopWidget(HvWidget *widget, const HvNativeWindowHandle *parent)
{
    HvEventQueue::HvEventQueueImpl *queue = HvEventQueue::HvEventQueueImpl::get(eventQueue());
    if (queue->windowSystem)
        return;
    queue->installWindowSystem(std::make_unique<HvWindowSystem>(queue, widget, parent));
    queue->addObject(widget);
    if (!m_impl->applicationName.empty() || !m_impl->applicationClassName.empty())
        m_impl->sendApplicationName();
}

void HvMain::setApplicationName(const std::string &name)
{
    m_impl->applicationName = name;
    m_impl->sendApplicationName();
}

std::string HvMain::applicationName() const
{
    return m_impl->applicationName.empty() ? hvProgramName() : m_impl->applicationName;
}

void HvMain::setApplicationClassName(const std::string &className)
{
    m_impl->applicationClassName = className;
    m_impl->sendApplicationName();
}

std::string HvMain::applicationClassName() const
{
    return m_impl->applicationClassName.empty() ? hvClassNameFor(applicationName())
                                                : m_impl->applicationClassName;
}

HvWidget *HvMain::topWidget() const
{
    HvSystemWindow *window = m_impl->systemWindow();
    return window ? window->topWidget() : nullptr;
}

HvNativeWindowHandle *HvMain::nativeWindowHandle() const
{
    HvSystemWindow *window = m_impl->systemWindow();
    return window ? window->nativeWindowHandle() : nullptr;
}

int HvMain::exec(bool block)
{
    return m_impl->exec(block);
}
