#pragma once

#include <QString>
#include <cstdint>

// A stored time (seconds since 1970, UTC) as the locale's date and time of the local time zone.
QString LocalTimeText(std::uint32_t seconds);
