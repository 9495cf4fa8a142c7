#include "widgets/HvEditingClipboard.h"

// The application has no clipboard yet: nothing is offered and no text comes.
bool hvOfferText(HvWidget *, const std::string &, bool)
{
    return false;
}

void hvRequestText(HvWidget *, bool, std::function<void(const std::string &)>) {}
