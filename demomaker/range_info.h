#pragma once

#include "core/time_value.h"

#include <cstdint>
#include <string>

// One time range of one VDB in a demonstration session.
struct CRangeInfo
{
    std::string db;   // the VDB's identifier
    std::string path; // where the image writer reads the range's recorder data
    CTimeValue from;
    CTimeValue to;
    std::int64_t size = 0; // as the range page measured it
    std::int32_t count = 0;
};
