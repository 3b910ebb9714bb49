/*
 * Stores one source's values as packed bytes in m_values, with their times in m_times at the same
 * index. Append copies the raw value and the getters read it back by the width of its kind.
 * Samples have to be appended in time order, since nothing is sorted here and the search by time
 * is binary.
 */
#include "channels/static_data.h"

#include "events/event.h"

#include <algorithm>
#include <cstring>

namespace {

enum ValueKind
{
    KindInteger = 1,
    KindFloat = 2,
    KindLogic = 3,
    KindChar = 4
};

} // namespace

CStaticData::CStaticData(CESrc* source, int valueKind) : m_source(source), m_valueKind(valueKind) {}

int CStaticData::Width() const
{
    switch (m_valueKind) {
    case KindInteger:
        return int(sizeof(std::int32_t));
    case KindFloat:
        return int(sizeof(double));
    case KindLogic:
    case KindChar:
        return 1;
    default:
        return 0;
    }
}

void CStaticData::Append(CTimeValue time, const CEvent& event)
{
    const int width = Width();
    // The size test keeps the copy below inside the event's value; of a longer value only the
    // first width bytes are kept.
    if (width == 0 || !event.HasValue() || event.GetValueSize() < std::uint32_t(width)) {
        return;
    }
    // Both arrays grow together. The 1025th real value raises the capacity from 1024 to 2048 and
    // m_values to 16384 bytes.
    if (m_count == m_capacity) {
        m_capacity += kGrowStep;
        m_values.resize(std::size_t(m_capacity) * std::size_t(width));
        m_times.resize(std::size_t(m_capacity));
    }
    std::memcpy(&m_values[std::size_t(m_count) * std::size_t(width)], event.GetValue(), std::size_t(width));
    m_times[std::size_t(m_count)] = time;
    ++m_count;
}

double CStaticData::GetValue(int i) const
{
    switch (m_valueKind) {
    case KindInteger:
        return GetInt(i);
    case KindFloat: {
        double value = 0.0;
        std::memcpy(&value, &m_values[std::size_t(i) * sizeof value], sizeof value);
        return value;
    }
    case KindLogic:
        return GetByte(i);
    case KindChar:
        return static_cast<std::int8_t>(GetByte(i));
    default:
        return 0.0;
    }
}

// For the integer kind only, as the offset counts four bytes per entry; i is not checked and must
// lie in 0 to GetCount() - 1.
std::int32_t CStaticData::GetInt(int i) const
{
    std::int32_t value = 0;
    std::memcpy(&value, &m_values[std::size_t(i) * sizeof value], sizeof value);
    return value;
}

std::uint8_t CStaticData::GetByte(int i) const
{
    return m_values[std::size_t(i)];
}

int CStaticData::FindAtOrBefore(CTimeValue time) const
{
    if (m_count == 0 || time < m_times.front() || time > m_times[std::size_t(m_count - 1)]) {
        return -1;
    }
    // The search stops at m_count because the entries behind it are spare capacity without
    // samples. With times 10, 20, 30 and a search for 25, upper_bound gives index 2 and the result
    // is 1; among equal times the last one wins.
    const auto end = m_times.begin() + m_count;
    return int(std::upper_bound(m_times.begin(), end, time) - m_times.begin()) - 1;
}
