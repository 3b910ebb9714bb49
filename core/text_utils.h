#pragma once

#include <string>

// Removes white space (blank, tab, line ends, vertical tab, form feed) from the start of the text,
// then from its end.
std::string& TrimString(std::string& text);
// Removes white space from the start of the text only.
std::string& TrimLeft(std::string& text);

// The text is there and does not begin with its terminating zero.
inline bool IsNonEmptyText(const char* text)
{
    return text && *text;
}

// The token after the comma at `position` (-1 for the first token), trimmed on both sides. True
// with `position` moved to the comma that ends it; false for the last token, which runs to the end.
bool NextCommaToken(const std::string& text, std::string& token, int& position);

// printf into a string of any length, or at the end of one. Only for the program's own literal
// formats; reals go through FixedText, so nothing depends on the user's locale.
__attribute__((format(printf, 1, 2))) std::string StringFormat(const char* format, ...);
__attribute__((format(printf, 2, 3))) void AppendFormat(std::string& out, const char* format, ...);

// "%.<precision>f" as the C locale writes it.
std::string FixedText(double value, int precision);
