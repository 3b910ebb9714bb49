#pragma once

#include <string_view>

// The fixed table of value kinds: what an event's decoded value is.
enum EventValueKind : int
{
    VALUE_UND,
    VALUE_INT, // signed 32-bit
    VALUE_DBL, // 64-bit real
    VALUE_LOG, // one unsigned byte
    VALUE_CHR, // one signed character
    VALUE_STR, // zero-terminated text
    VALUE_TIM  // a CTimeValue
};

class CEventValueKinds
{
public:
    static constexpr int Count = 7;
    // The kind is taken as valid.
    static const char* GetCode(int kind);
    static const char* GetName(int kind);
    // Exact (case-sensitive) code; 0 when none.
    static int Find(std::string_view code);
};
