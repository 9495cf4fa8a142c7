#ifndef HVCHARACTERLOCALE_H
#define HVCHARACTERLOCALE_H

#include "HvExport.h"

// Xlib hands over the text an input method server commits in the character
// encoding of LC_CTYPE, and reads the locale's compose sequences; in the "C"
// locale every character beyond ASCII that a server commits is lost. So a
// program that left LC_CTYPE at "C" gets the one its environment names, or
// C.UTF-8 when that is "C" as well; one that chose its own keeps it. The
// other categories stay as they are, so that numbers still print with a
// point. The first call decides; it must come before other threads start,
// since Pango reads LC_CTYPE for the default language.
HV_HIDDEN void hvChooseCharacterLocale();

#endif
