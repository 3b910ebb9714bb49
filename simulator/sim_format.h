#pragma once

#include <string>

// printf into a string of any length. Only for the simulator's own literal formats; doubles are
// passed as text from FixedText, so nothing depends on the user's locale.
__attribute__((format(printf, 1, 2))) std::string SimFormat(const char* format, ...);

// "%.<precision>f" as the C locale writes it.
std::string FixedText(double value, int precision);
