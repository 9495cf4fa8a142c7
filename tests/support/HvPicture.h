#ifndef HVPICTURE_H
#define HVPICTURE_H

#include "HvFont.h"
#include "HvImage.h"
#include "HvRect.h"
#include "support/HvPixels.h"

#include <cstdint>
#include <functional>
#include <string>

// Measuring text in pixel tests, and writing the picture out when a test
// fails so that a person can look at it. The pixels themselves are read
// with the test kit (support/HvPixels.h).
namespace hvtest {

// The advance of `text` in `font`, as the painter measures it.
int textWidth(const std::string &text, const HvFont &font);

// Writes the image as a PNG named after the running test (and the label)
// into the test output folder; returns the file's path.
std::string writePicture(const HvImage &image, const std::string &label = "");
// The same, only when the running test has failed so far.
void writePictureOnFailure(const HvImage &image, const std::string &label = "");

} // namespace hvtest

#endif
