#pragma once

#include <cstdint>
#include <string>

// The value forms of the description dump and the number readings of the field conversions.

// The text between double quotes, unchanged.
std::string QuotedText(const std::string& text);
// 'c' for a byte from 32 to 127 other than the apostrophe, else the byte's decimal code.
std::string CharacterForm(char c);
// "%f", in the C locale.
std::string RealForm(double value);
// The text of a flag: "TRUE" or "FALSE".
const char* FlagForm(bool value);

// The leading decimal integer of the text (blanks, a sign, digits); 0 when it has none. One that does
// not fit keeps the nearest 32-bit value.
std::int32_t LeadingInteger(const char* text);
// The leading real of the text (blanks, a sign, digits with a point and an exponent); 0 when it has
// none, or when it does not fit a double.
double LeadingReal(const char* text);

// The character as a regular expression matches it literally.
std::string PatternLiteral(char c);
