#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Format texts from files or users never reach printf as they are: a format must hold exactly one
// conversion that fits the value it is given.
enum class FormatArg
{
    Integer, // d i u x X
    Real,    // f F e E g G
    Text,    // s
    Char,    // c
};

// The format made fit for printf with one argument of the kind: exactly one conversion of that kind,
// with flags ("-+ #0"), width and precision of at most three digits each; "%%" may stand anywhere.
// Length modifiers (h, l) are dropped: the argument's own width is used. Nothing when it does not fit.
std::optional<std::string> CheckFormat(std::string_view format, FormatArg kind);

// printf of one value with the format when CheckFormat accepts it, else with the fallback (which must
// be one the program wrote). Numbers are written in the C locale, whatever the program's locale.
std::string FormatInteger(std::string_view format, int32_t value, std::string_view fallback = "%d");
std::string FormatReal(std::string_view format, double value, std::string_view fallback = "%f");
std::string FormatString(std::string_view format, const char* value, std::string_view fallback = "%s");
