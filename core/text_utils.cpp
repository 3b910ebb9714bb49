#include "core/text_utils.h"

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

} // namespace

std::string& TrimLeft(std::string& text)
{
    return text.erase(0, text.find_first_not_of(kWhiteSpace));
}

std::string& TrimString(std::string& text)
{
    TrimLeft(text);
    text.erase(text.find_last_not_of(kWhiteSpace) + 1);
    return text;
}
