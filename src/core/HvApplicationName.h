#ifndef HVAPPLICATIONNAME_H
#define HVAPPLICATIONNAME_H

#include "HvExport.h"

#include <string>

// The names an application is known by on the desktop when it gives none.

// The program's own name (the executable's file name), never empty.
HV_HIDDEN std::string hvProgramName();
// The class name that goes with an instance name: the instance with its
// first letter in upper case, as X resources name classes.
HV_HIDDEN std::string hvClassNameFor(const std::string &instance);

#endif
