#include "widgets/HvEditingClipboard.h"

#include "HvClipboard.h"
#include "HvWidget.h"

#include <utility>

namespace {

HvClipboard::Mode modeOf(bool primary)
{
    return primary ? HvClipboard::Primary : HvClipboard::Clipboard;
}

} // namespace

bool hvOfferText(HvWidget *from, const std::string &text, bool primary)
{
    HvClipboard *clipboard = HvClipboard::of(from);
    return clipboard && clipboard->setText(text, modeOf(primary));
}

// The clipboard drops the answer once `into` is gone. An empty text pastes
// nothing, so that it never erases a selection.
void hvRequestText(HvWidget *into, bool primary, std::function<void(const std::string &)> paste)
{
    HvClipboard *clipboard = HvClipboard::of(into);
    if (!clipboard || !paste)
        return;
    clipboard->requestText(
        into,
        [paste = std::move(paste)](bool received, const std::string &text) {
            if (received && !text.empty())
                paste(text);
        },
        modeOf(primary));
}
