#pragma once

#include "msgtext/text_table.h"

#include <cstdint>
#include <string>

namespace quendel {

struct LocalTime
{
    int year;  // counted from 1900
    int month; // 1 to 12
    int day;
    int hour;
    int minute;
    int second;
};

using ClockFunction = LocalTime (*)();

// The C library's local time (it honours TZ).
LocalTime SystemLocalTime();

// What the text builders read. The machine-wide file "Velmorant/Orvanel/Environment.ini" in the
// first directory of $XDG_CONFIG_DIRS that has it holds [Msg] Installation, DateFormat, OneCentral
// and AddressFormat; a missing file or a value that is not an integer leaves the default.
struct Settings
{
    std::uint8_t oneCentral = 0;
    std::uint16_t addressFormat = 1; // 1, 2 or 3
    char language = kEnglish;
    std::uint8_t dateFormat = 1;
    std::uint8_t installation = 1;
    // Start of the countdown of statuses 95 and 120; nothing sets it.
    std::uint8_t referenceHour = 0;
    std::uint8_t referenceMinute = 0;
    // The local time of day; tests hand the builders a clock of their own.
    ClockFunction clock = SystemLocalTime;
};

// The settings as the file holds them now (it is read again when it changed), with the language
// of the locale.
Settings CurrentSettings();

// The language of the POSIX locale (LC_ALL, then LC_MESSAGES, then LANG): Danish for "da", Swedish
// for "sv", else English.
char LocaleLanguage();

// The text that [MessageText] of the settings file gives a fault code ("013" = ...), converted from
// UTF-8 to code page 850; empty when there is none.
std::string FaultTextOverride(std::uint8_t fault);

} // namespace quendel
