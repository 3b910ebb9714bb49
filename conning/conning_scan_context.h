#pragma once

#include "platform/flex_input.h"

#include <cstring>
#include <deque>
#include <string>
#include <string_view>

// The per-read state of the layout scanner: its line count, which skips the line feeds inside texts,
// and the texts it has handed the parser, kept until the read ends.
struct ConningScanContext : CFlexInput
{
    explicit ConningScanContext(std::string_view text) : CFlexInput(text) {}

    // A text ends at its first NUL byte, as every later use of it reads it.
    const std::string* Keep(const char* text, std::size_t length)
    {
        return &texts.emplace_back(text, strnlen(text, length));
    }

    int line = 1;
    std::deque<std::string> texts;
};
