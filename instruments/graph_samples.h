#pragma once

#include "core/time_value.h"

#include <cstdint>

// The samples a graph window keeps, one record per value kind it can plot, packed byte by byte so
// that a ring of many thousands stays small. The time is kept as its milliseconds (a packed member
// is read by value, never through a reference); gap 1 means the trace is not joined from the sample
// before. A default sample has the invalid time, value 0 and gap 0.
#pragma pack(push, 1)
struct GRAPH_SAMPLE_FLOAT
{
    using Value = double;
    std::int64_t time = CTimeValue::kInvalid;
    double value = 0.0;
    std::uint8_t gap = 0;
};

struct GRAPH_SAMPLE_INT
{
    using Value = std::int32_t;
    std::int64_t time = CTimeValue::kInvalid;
    std::int32_t value = 0;
    std::uint8_t gap = 0;
};

struct GRAPH_SAMPLE_LOGIC
{
    using Value = std::uint8_t;
    std::int64_t time = CTimeValue::kInvalid;
    std::uint8_t value = 0;
    std::uint8_t gap = 0;
};
#pragma pack(pop)

static_assert(sizeof(GRAPH_SAMPLE_FLOAT) == 17);
static_assert(sizeof(GRAPH_SAMPLE_INT) == 13);
static_assert(sizeof(GRAPH_SAMPLE_LOGIC) == 10);

template <class Sample> CTimeValue SampleTime(const Sample& sample)
{
    return CTimeValue::FromMilliseconds(std::int64_t(sample.time));
}

template <class Sample> Sample MakeSample(CTimeValue time, typename Sample::Value value, bool gap)
{
    Sample sample;
    sample.time = time.Milliseconds();
    sample.value = value;
    sample.gap = gap ? 1 : 0;
    return sample;
}
