#pragma once

#include "core/time_value.h"
#include "events/igraph_series.h"

#include <cstdint>
#include <vector>

class CESrc;

// One loaded value series of the static-graph channel: every value of one event source over the
// loaded range with its time, in the width of the source's value kind (1 a 32-bit integer, 2 a
// 64-bit real, 3 an unsigned byte, 4 a signed character; other kinds store nothing). The arrays grow
// by 1024 entries at a time.
class CStaticData final : public IGraphSeries
{
public:
    static constexpr int kGrowStep = 1024;

    CStaticData(CESrc* source, int valueKind);

    CESrc* GetEventSource() const override { return m_source; }
    // An event without a value adds nothing.
    void Append(CTimeValue time, const CEvent& event) override;

    int GetValueKind() const { return m_valueKind; }
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    CTimeValue GetTime(int i) const { return m_times[std::size_t(i)]; }
    // The i-th value as a number (a character as a signed byte).
    double GetValue(int i) const;
    std::int32_t GetInt(int i) const;
    std::uint8_t GetByte(int i) const;
    // The index of the last sample at or before the time; -1 when the time lies before the first
    // sample or after the last one.
    int FindAtOrBefore(CTimeValue time) const;

private:
    int Width() const;

    CESrc* m_source;
    int m_valueKind;
    int m_count = 0;
    int m_capacity = 0;
    std::vector<std::uint8_t> m_values;
    std::vector<CTimeValue> m_times;
};
