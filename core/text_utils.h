#pragma once

#include <string>

// Removes white space (blank, tab, line ends, vertical tab, form feed) from the start of the text,
// then from its end.
std::string& TrimString(std::string& text);
// Removes white space from the start of the text only.
std::string& TrimLeft(std::string& text);
