#pragma once

#include "instruments/graph_samples.h"
#include "instruments/sample_ring.h"

#include <cstdint>
#include <vector>

class CGraphTimeAxis;
class CGraphTrace;

// Aggregation of the samples that fall into one pixel column (the "Data filters" menu).
enum GraphAggregation : int
{
    AGGREGATE_LAST = 0,
    AGGREGATE_AVERAGE = 1,
    AGGREGATE_MINIMAL = 2,
    AGGREGATE_MAXIMAL = 3,
    AGGREGATE_FIRST = 4,
};

// What a pixel column of the plot holds once the columns are built.
enum GraphColumnCode : std::uint8_t
{
    COLUMN_EMPTY = 0,
    COLUMN_SAMPLE = 1,
    COLUMN_GAP_SAMPLE = 2,
    COLUMN_RUN_FIRST = 10,  // the trace starts here
    COLUMN_RUN_SAMPLE = 11, // the trace goes to this column's value
    COLUMN_RUN_PASS = 12,   // the trace passes over the column
    COLUMN_RUN_LAST = 13,   // the trace ends here
    COLUMN_STALE_FIRST = 20,
    COLUMN_STALE_INNER = 21,
    COLUMN_STALE_LAST = 22,
};

// The sample store of a graph window: one time-ordered ring per value kind it can plot (Integer 1,
// Float 2, Logic 3), of which the ring of the window's value kind is in use. A paint folds the
// samples into the plot's pixel columns (FreeColumns, AllocColumns, BuildColumns) and codes every
// column: data runs, where the trace is drawn, and runs without data (absent or stale).
class CTraceBuffer
{
public:
    static constexpr int kInteger = 1;
    static constexpr int kFloat = 2;
    static constexpr int kLogic = 3;

    CTraceBuffer();

    bool IsEmpty() const;
    // 0 for a value kind without a ring.
    int GetCapacity() const;
    // A new capacity loses the samples; the same keeps them.
    void SetCapacity(int capacity);
    void Clear();
    // The ring of the value kind in use grows by n keeping its samples, or is set up anew with the
    // capacity (losing them), so that it holds exactly `capacity` samples.
    void FitCapacity(int capacity);

    // Column 0 stands for everything left of the plot, column n - 1 for everything right of it, the
    // others for the plot's pixel columns (column c at x = plot left - 1 + c). No columns when the
    // plot's right end lies left of its left end.
    void AllocColumns(const CGraphTimeAxis& timeAxis);
    void FreeColumns();
    bool HasColumns() const { return m_columnsAllocated; }
    void BuildColumns(const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis);
    int GetColumnCount() const { return m_columnCount; }
    const std::vector<std::int32_t>& GetColumnValues() const { return m_columnValues; }
    const std::vector<std::uint8_t>& GetColumnCodes() const { return m_columnCodes; }

    void ResetAccumulator();
    double Aggregate(int column, double value);
    std::int32_t AggregateInt(int column, std::int32_t value);
    std::uint8_t AggregateLogic(int column, std::uint8_t value);

    int GetValueKind() const { return m_valueKind; }
    void SetValueKind(int kind) { m_valueKind = kind; }
    int GetAggregation() const { return m_aggregation; }
    void SetAggregation(int mode) { m_aggregation = mode; }

    CSampleRing<GRAPH_SAMPLE_FLOAT>& FloatRing() { return m_float; }
    CSampleRing<GRAPH_SAMPLE_LOGIC>& LogicRing() { return m_logic; }
    CSampleRing<GRAPH_SAMPLE_INT>& IntRing() { return m_int; }
    const CSampleRing<GRAPH_SAMPLE_FLOAT>& FloatRing() const { return m_float; }
    const CSampleRing<GRAPH_SAMPLE_LOGIC>& LogicRing() const { return m_logic; }
    const CSampleRing<GRAPH_SAMPLE_INT>& IntRing() const { return m_int; }

private:
    // Calls f on the ring of the value kind in use; nothing for any other kind.
    template <class Self, class F> static void Visit(Self& self, F&& f);
    template <class Sample, class Fold>
    void Fill(const CSampleRing<Sample>& ring, const CGraphTimeAxis& timeAxis, const CGraphTrace& valueAxis,
              Fold fold);
    void Classify();
    double Fold(int column, double value);

    CSampleRing<GRAPH_SAMPLE_FLOAT> m_float;
    CSampleRing<GRAPH_SAMPLE_LOGIC> m_logic;
    CSampleRing<GRAPH_SAMPLE_INT> m_int;
    int m_aggregation = AGGREGATE_LAST;
    std::vector<std::int32_t> m_columnValues;
    std::vector<std::uint8_t> m_columnCodes;
    bool m_columnsAllocated = false;
    int m_columnCount = 0;
    int m_valueKind = kFloat;
    int m_currentColumn = -1;
    int m_furtherSamples = 0;
    double m_accumulator = 0.0;
    std::uint8_t m_logicAccumulator = 0;
};
