#ifndef HVEXPORT_H
#define HVEXPORT_H

// Marks the toolkit's public classes and functions: the library exports
// these and keeps everything else to itself.
#define HV_EXPORT __attribute__((visibility("default")))

// Marks the definition of an implementation class nested in a public class
// (class HV_HIDDEN HvLabel::HvLabelImpl). A nested class takes the visibility
// of the class around it, so without this the implementation would be
// exported with the public class.
#define HV_HIDDEN __attribute__((visibility("hidden")))

#endif
