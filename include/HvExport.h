#ifndef HVEXPORT_H
#define HVEXPORT_H

// Marks the toolkit's public classes and functions: the library exports
// these and keeps everything else to itself.
#define HV_EXPORT __attribute__((visibility("default")))

#endif
