#pragma once

#include <cstdint>
#include <string>

// A stored time (seconds since 1970, UTC) as the locale's date and time of the local time zone.
std::string LocalTimeText(std::uint32_t seconds);
