#ifndef HVEDITINGCLIPBOARD_H
#define HVEDITINGCLIPBOARD_H

#include "HvExport.h"

#include <functional>
#include <string>

class HvWidget;

// Where the text widgets meet the application's clipboard: the line edit and
// the text edit copy, cut, paste and announce their selection only through
// these, so that both exchange text the same way.
//
// Offers `text` on the clipboard (Control+C, Control+X) or, with `primary`,
// as the text selected last; returns whether it was taken, and a cut erases
// nothing unless it was.
HV_HIDDEN bool hvOfferText(HvWidget *from, const std::string &text, bool primary);
// Asks for the clipboard's text (Control+V) or, with `primary`, the text
// selected last (the middle button); `paste` runs once with it, in a later
// turn, unless `into` died first or no text came.
HV_HIDDEN void hvRequestText(HvWidget *into, bool primary,
                             std::function<void(const std::string &)> paste);

#endif
