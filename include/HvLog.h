#ifndef HVLOG_H
#define HVLOG_H

#include <string>

#include "HvExport.h"

// Writes one diagnostic line to standard error and flushes it:
// "[Level] function signature: message". Levels are Hv::LogLevel values;
// any other level prints "Unknown".
HV_EXPORT void hvLog(int level, const std::string &function, const std::string &message);

#endif
