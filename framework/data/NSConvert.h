#pragma once
// Text-to-value conversion of record members. Fixed rules, independent of the
// machine's locale: "1.5" is one and a half on every machine. Failures throw
// std::invalid_argument or std::out_of_range whose messages never repeat the
// text (it may be a secret).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "framework/data/NSDateTime.h"

namespace NSConvert {

// Surrounding blanks allowed, an optional sign, decimal digits.
int32_t toInt(std::string_view text);
int64_t toLong(std::string_view text);
// Surrounding blanks allowed, an optional sign, digits with an optional point and exponent.
float toFloat(std::string_view text);
double toDouble(std::string_view text);
// A decimal integer; true when greater than 0.
bool toBool(std::string_view text);
// "r,g,b" (alpha 1) or "r,g,b,a".
engine::Color toColor(std::string_view text);
// "x,y,z".
engine::Vector3 toVector3(std::string_view text);
// Empty or "0" is NSObj's default time; otherwise NSDateTime::parse.
NSDateTime toDateTime(std::string_view text);

// Shortest text that reads back to the same number.
std::string text(float v);
std::string text(double v);

}  // namespace NSConvert
