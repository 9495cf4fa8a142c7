#ifndef HVVARIANT_H
#define HVVARIANT_H

#include "HvColor.h"
#include "HvFont.h"
#include "HvPoint.h"

#include <cstdint>
#include <string>
#include <variant>

// The value of a spin-box item or of a model's data: exactly one of a byte
// string, a colour, a pair of integers, a font or an integer, in this order.
// A default variant holds an empty string; two variants are equal when they
// hold the same alternative with equal values.
//   HvVariant item = std::string("ten");
//   if (const std::string *text = std::get_if<std::string>(&item)) ...
using HvVariant = std::variant<std::string, HvColor, HvPoint, HvFont, int32_t>;

#endif
