#pragma once

#include "instruments/graph_trace.h"
#include "instruments/ui/igraph_trace.h"
#include "platform/colorref.h"

// One layer of the multi-layer graph window: a value axis in a band of the window, as the shell's
// "Y-axis Range..." edits it (GetMax gives the displayed low end, GetMin the high end), with the
// colour its frame and label box have in Layers mode.
class CGraphLayer final : public CGraphTrace, public IGraphTrace
{
public:
    double GetMax() const override { return GetLow(); }
    double GetMin() const override { return GetHigh(); }
    void SetScale(double low, double high) override { CGraphTrace::SetScale(low, high); }

    COLORREF m_frameColour = 0;
};
