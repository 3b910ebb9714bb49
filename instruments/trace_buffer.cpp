/*
 * Keeps samples in one ring per value kind and reduces the ring in use to one y pixel and one code
 * per screen column. BuildColumns sends the samples, oldest first, through Fill, which folds those
 * sharing a column into one value; Classify then turns the codes into runs of data and stretches
 * without data. AllocColumns must run before each build with the same time axis, since the column
 * count comes from its x range and only there are the codes set back to empty.
 */
#include "instruments/trace_buffer.h"

#include "instruments/graph_time_axis.h"
#include "instruments/graph_trace.h"

#include <algorithm>

namespace {

// A new window's ring, until the window fits it to its buffer size.
constexpr int kFirstCapacity = 2;

bool IsData(std::uint8_t code)
{
    // The stale codes must stay one unbroken range of values, as this test takes everything from
    // the first to the last for a column without data.
    return code < COLUMN_STALE_FIRST || code > COLUMN_STALE_LAST;
}

// The code a filled column gets: a gap flag once seen stays.
void MarkSample(std::uint8_t& code, bool gap)
{
    if (code != COLUMN_GAP_SAMPLE) {
        code = gap ? COLUMN_GAP_SAMPLE : COLUMN_SAMPLE;
    }
}

} // namespace

CTraceBuffer::CTraceBuffer()
{
    m_float.Init(kFirstCapacity, 0, kFirstCapacity, true);
    m_logic.Init(kFirstCapacity, 0, kFirstCapacity, true);
    m_int.Init(kFirstCapacity, 0, kFirstCapacity, true);
}

// Reaches only the ring of the current value kind; the others keep their capacity and samples. For
// an unknown kind f is not called, so callers preset their result.
template <class Self, class F> void CTraceBuffer::Visit(Self& self, F&& f)
{
    switch (self.m_valueKind) {
    case kInteger:
        f(self.m_int);
        break;
    case kFloat:
        f(self.m_float);
        break;
    case kLogic:
        f(self.m_logic);
        break;
    default:
        break;
    }
}

bool CTraceBuffer::IsEmpty() const
{
    bool empty = false;
    Visit(*this, [&empty](const auto& ring) { empty = ring.IsEmpty(); });
    return empty;
}

int CTraceBuffer::GetCapacity() const
{
    int capacity = 0;
    Visit(*this, [&capacity](const auto& ring) { capacity = ring.GetCapacity(); });
    return capacity;
}

void CTraceBuffer::SetCapacity(int capacity)
{
    if (capacity != GetCapacity()) {
        Visit(*this, [capacity](auto& ring) { ring.Init(capacity, 0, capacity, true); });
    }
}

void CTraceBuffer::FitCapacity(int capacity)
{
    const int current = GetCapacity();
    // Growing keeps the samples in order; shrinking goes through Init and loses them all.
    if (current < capacity) {
        Visit(*this, [grow = capacity - current](auto& ring) { ring.Grow(grow); });
    } else if (current > capacity) {
        SetCapacity(capacity);
    }
}

void CTraceBuffer::Clear()
{
    Visit(*this, [](auto& ring) { ring.Clear(); });
}

void CTraceBuffer::AllocColumns(const CGraphTimeAxis& timeAxis)
{
    const int left = timeAxis.m_xStart;
    const int right = timeAxis.m_xEnd;
    if (right < left) {
        m_columnsAllocated = false;
        return;
    }
    // One column for each pixel from left to right, plus the first for all that lies before and
    // the last for what lies after: x 10 to 14 gives 7 columns, with x 10 in column 1 and x 14 in
    // column 5.
    m_columnCount = right - left + 3;
    m_columnValues.assign(std::size_t(m_columnCount), 0);
    m_columnCodes.assign(std::size_t(m_columnCount), COLUMN_EMPTY);
    m_columnsAllocated = true;
}

void CTraceBuffer::FreeColumns()
{
    if (m_columnsAllocated) {
        m_columnValues.clear();
        m_columnCodes.clear();
        m_columnCount = 0;
        m_columnsAllocated = false;
    }
}

void CTraceBuffer::ResetAccumulator()
{
    m_currentColumn = -1;
    m_furtherSamples = 0;
    m_accumulator = 0.0;
    m_logicAccumulator = 0;
}

// Folds a value into the column's running result and returns it. Samples of one column must come
// one after another, as a new column index discards the accumulator; the time order of the ring
// ensures this.
double CTraceBuffer::Fold(int column, double value)
{
    if (column != m_currentColumn) {
        m_currentColumn = column;
        m_furtherSamples = 0;
        m_accumulator = value;
        return value;
    }
    ++m_furtherSamples;
    switch (m_aggregation) {
    case AGGREGATE_AVERAGE:
        // Running mean: 4, 8, 9 give 4, then (4 * 1 + 8) / 2 = 6, then (6 * 2 + 9) / 3 = 7.
        m_accumulator = (m_accumulator * m_furtherSamples + value) / (m_furtherSamples + 1);
        break;
    case AGGREGATE_MINIMAL:
        m_accumulator = std::min(m_accumulator, value);
        break;
    case AGGREGATE_MAXIMAL:
        m_accumulator = std::max(m_accumulator, value);
        break;
    case AGGREGATE_FIRST:
        break;
    default:
        m_accumulator = value;
        break;
    }
    return m_accumulator;
}

double CTraceBuffer::Aggregate(int column, double value)
{
    return Fold(column, value);
}

std::int32_t CTraceBuffer::AggregateInt(int column, std::int32_t value)
{
    // Only the returned value is cut: 2 and 3 average to 2.5 and return 2, while the accumulator
    // keeps 2.5 for the next sample.
    return std::int32_t(Fold(column, value));
}

std::uint8_t CTraceBuffer::AggregateLogic(int column, std::uint8_t value)
{
    if (column != m_currentColumn) {
        m_currentColumn = column;
        m_furtherSamples = 0;
        m_logicAccumulator = value;
        return value;
    }
    ++m_furtherSamples;
    switch (m_aggregation) {
    case AGGREGATE_MINIMAL:
        m_logicAccumulator = std::min(m_logicAccumulator, value);
        break;
    case AGGREGATE_MAXIMAL:
        m_logicAccumulator = std::max(m_logicAccumulator, value);
        break;
    case AGGREGATE_FIRST:
        break;
    default:
        m_logicAccumulator = value;
        break;
    }
    return m_logicAccumulator;
}

template <class Sample, class FoldSample>
void CTraceBuffer::Fill(const CSampleRing<Sample>& ring, const CGraphTimeAxis& timeAxis,
                        const CGraphTrace& valueAxis, FoldSample fold)
{
    const int left = timeAxis.m_xStart;
    const int right = timeAxis.m_xEnd;
    const int last = m_columnCount - 1;
    ResetAccumulator();
    ring.ForEach([&](const Sample& sample) {
        const int x = timeAxis.TimeToX(SampleTime(sample));
        const bool gap = sample.gap != 0;
        if (x < left) {
            m_columnValues[0] = valueAxis.ValueToY(double(fold(0, sample.value)));
            // Overwritten by every sample before the range, so the newest of them decides; in the
            // other columns MarkSample keeps a gap once seen.
            m_columnCodes[0] = gap ? COLUMN_GAP_SAMPLE : COLUMN_SAMPLE;
            return true;
        }
        const int column = x > right ? last : x - left + 1;
        m_columnValues[std::size_t(column)] = valueAxis.ValueToY(double(fold(column, sample.value)));
        MarkSample(m_columnCodes[std::size_t(column)], gap);
        // The first sample past the right edge still fills the last column, then ends the walk.
        return x <= right;
    });
}

void CTraceBuffer::BuildColumns(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis)
{
    if (!m_columnsAllocated) {
        return;
    }
    if (IsEmpty()) {
        std::fill(m_columnCodes.begin(), m_columnCodes.end(), COLUMN_STALE_INNER);
        m_columnCodes.front() = COLUMN_STALE_FIRST;
        m_columnCodes.back() = COLUMN_STALE_LAST;
        return;
    }
    switch (m_valueKind) {
    case kInteger:
        Fill(m_int, timeAxis, valueAxis, [this](int c, std::int32_t v) { return AggregateInt(c, v); });
        break;
    case kFloat:
        Fill(m_float, timeAxis, valueAxis, [this](int c, double v) { return Aggregate(c, v); });
        break;
    case kLogic:
        Fill(m_logic, timeAxis, valueAxis, [this](int c, std::uint8_t v) { return AggregateLogic(c, v); });
        break;
    default:
        return;
    }
    Classify();
}

// Needs at least two columns, which AllocColumns ensures by making three or more. As an example,
// the codes sample, empty, empty, gap sample end as run first, stale first, stale last, run last.
void CTraceBuffer::Classify()
{
    std::vector<std::uint8_t>& code = m_columnCodes;
    const std::size_t n = code.size();
    if (code[0] == COLUMN_GAP_SAMPLE) {
        code[0] = COLUMN_SAMPLE;
    }
    for (std::size_t c = 0; c + 1 < n; ++c) {
        // A gap breaks the trace only where an empty column lies just before the sample; samples
        // in neighbouring columns stay joined.
        if (code[c + 1] == COLUMN_GAP_SAMPLE) {
            if (code[c] == COLUMN_EMPTY) {
                code[c] = COLUMN_STALE_LAST;
            }
            code[c + 1] = COLUMN_RUN_SAMPLE;
        }
    }
    if (code[n - 1] == COLUMN_EMPTY) {
        code[n - 1] = COLUMN_STALE_LAST;
    }
    if (code[0] == COLUMN_EMPTY) {
        code[0] = COLUMN_STALE_FIRST;
    }
    bool noData = false;
    for (std::size_t c = 0; c < n; ++c) {
        switch (code[c]) {
        case COLUMN_EMPTY:
            code[c] = noData ? COLUMN_STALE_INNER : COLUMN_RUN_PASS;
            break;
        case COLUMN_SAMPLE:
            code[c] = COLUMN_RUN_SAMPLE;
            noData = false;
            break;
        case COLUMN_RUN_SAMPLE:
        case COLUMN_STALE_LAST:
            noData = false;
            break;
        case COLUMN_STALE_FIRST:
            noData = true;
            break;
        default:
            break;
        }
    }
    // The backward pass marks the columns from a stale last back to the sample before it, which
    // the forward pass took for part of a run.
    noData = false;
    for (std::size_t c = n; c-- > 0;) {
        switch (code[c]) {
        case COLUMN_RUN_SAMPLE:
        case COLUMN_STALE_FIRST:
            noData = false;
            break;
        case COLUMN_STALE_LAST:
            noData = true;
            break;
        case COLUMN_RUN_PASS:
            if (noData) {
                code[c] = COLUMN_STALE_INNER;
            }
            break;
        default:
            break;
        }
    }
    for (std::size_t c = 1; c + 1 < n; ++c) {
        if (code[c - 1] == COLUMN_STALE_INNER && code[c] == COLUMN_RUN_SAMPLE) {
            code[c] = COLUMN_RUN_LAST;
            code[c + 1] = COLUMN_STALE_FIRST;
        }
        if (code[c] == COLUMN_STALE_INNER && code[c + 1] == COLUMN_RUN_SAMPLE) {
            code[c + 1] = COLUMN_RUN_FIRST;
            code[c] = COLUMN_STALE_LAST;
        }
    }
    // Column 0 has no column before it: it keeps its code here.
    for (std::size_t c = 1; c + 1 < n; ++c) {
        // The codes are rewritten in place, which works because a data column gets only run codes
        // and the others only stale ones, so the test of the column before still holds.
        const bool previous = IsData(code[c - 1]);
        const bool middle = IsData(code[c]);
        const bool next = IsData(code[c + 1]);
        if (!previous && !middle) {
            code[c] = next ? COLUMN_STALE_LAST : COLUMN_STALE_INNER;
        } else if (!previous) {
            code[c] = next ? COLUMN_RUN_FIRST : COLUMN_RUN_LAST;
        } else if (!middle) {
            code[c] = next ? COLUMN_STALE_LAST : COLUMN_STALE_FIRST;
        } else if (!next) {
            code[c] = COLUMN_RUN_LAST;
        }
    }
    if (code[0] == COLUMN_RUN_SAMPLE) {
        code[0] = COLUMN_RUN_FIRST;
    }
    if (code[n - 1] == COLUMN_RUN_SAMPLE) {
        code[n - 1] = COLUMN_RUN_LAST;
    }
}
