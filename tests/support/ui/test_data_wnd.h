#pragma once

#include "channels/ui/base_wnd.h"
#include "channels/ui/imap_view.h"
#include "channels/ui/itext_view.h"
#include "core/page_view_data.h"
#include "events/event.h"
#include "instruments/ui/igraph_trace.h"
#include "instruments/ui/igraph_view.h"
#include "instruments/ui/imulty_graph_view.h"

#include <QMenu>
#include <map>
#include <set>
#include <string>
#include <vector>

// What a test data window answers; the window copies it when it is made.
struct DataWindowScript
{
    QSize preferredSize{200, 100};
    // Each zoom level adds the preferred size once more: level 2 is twice level 1.
    bool scaledBySizeIndex = false;
    std::set<int> sysCommands;
    std::set<int> refusedSizeIndexes;
    bool contextMenu = true;
};

// A data window with scripted answers that records what reaches it: event commands, commands,
// size indexes and caption-mode changes.
class TestDataWnd : public CBaseWnd
{
public:
    TestDataWnd(QWidget* frame, const DataWindowScript& script)
        : CBaseWnd(frame), script(script), m_stored(script.preferredSize)
    {}

    bool SupportsSysCommand(int command) const override { return script.sysCommands.count(command) > 0; }
    bool CanSetSizeIndex(int sizeIndex) const override
    {
        return script.refusedSizeIndexes.count(sizeIndex) == 0;
    }
    void OnCaptionModeChanged(bool fullScreen) override { captionModes.push_back(fullScreen); }
    QSize GetPreferredSize() const override
    {
        if (!script.scaledBySizeIndex) {
            return m_stored;
        }
        const PAGE_VIEW_DATA* page = GetPageState();
        return script.preferredSize * (page ? page->sizeIndex : 1);
    }
    bool BuildContextMenu(QMenu* menu, bool) override
    {
        if (script.contextMenu) {
            menu->addAction("Window's own");
        }
        return script.contextMenu;
    }
    void OnEvent(CEvent* event) override { events.push_back(event->command); }
    void SetSizeIndex(int sizeIndex) override
    {
        CBaseWnd::SetSizeIndex(sizeIndex);
        sizeIndexes.push_back(sizeIndex);
    }
    bool OnCommand(int id) override
    {
        commands.push_back(id);
        return true;
    }

    DataWindowScript script;
    std::vector<int> events;
    std::vector<int> commands;
    std::vector<int> sizeIndexes;
    std::vector<bool> captionModes;

protected:
    // A window that its frame may size wants the size it was given last, as the scaled views do.
    void resizeEvent(QResizeEvent* event) override
    {
        if (script.sysCommands.count(0xF000) && !size().isEmpty()) {
            m_stored = size();
        }
        CBaseWnd::resizeEvent(event);
    }

private:
    QSize m_stored;
};

// A graph window: its value range, buffer size and time axis as plain values, its calls recorded
// ("extend:low,high", "clear", "buffer:n", "axis").
class FakeGraphWnd : public TestDataWnd, public IGraphView
{
public:
    using TestDataWnd::TestDataWnd;

    void IsInRange(CTimeValue, CTimeValue, CTimeValue, CTimeValue) override { calls.push_back("axis"); }
    double& MinRef() override { return low; }
    double& MaxRef() override { return high; }
    void ExtendRange(double newLow, double newHigh) override
    {
        calls.push_back("extend:" + std::to_string(int(newLow)) + "," + std::to_string(int(newHigh)));
        low = newLow;
        high = newHigh;
    }
    void ClearTraceBuffer() override { calls.push_back("clear"); }
    int GetCurrentSource() const override { return bufferSize; }
    void SetCurrentSource(int size) override
    {
        calls.push_back("buffer:" + std::to_string(size));
        bufferSize = size;
    }

    double low = -100.0;
    double high = 100.0;
    int bufferSize = 5000;
    std::vector<std::string> calls;
};

// One trace of a multi-trace graph: its two range ends as GetMax (low) and GetMin (high) give them.
class FakeGraphTrace : public IGraphTrace
{
public:
    FakeGraphTrace(double low, double high) : low(low), high(high) {}

    double GetMax() const override { return low; }
    double GetMin() const override { return high; }
    void SetScale(double newLow, double newHigh) override
    {
        low = newLow;
        high = newHigh;
    }

    double low;
    double high;
};

// A multi-trace graph window with traces by key and the key selected; "axis-from:<key>" and
// "layout" join the graph calls.
class FakeMultyGraphWnd : public FakeGraphWnd, public IMultyGraphView
{
public:
    using FakeGraphWnd::FakeGraphWnd;

    int GetCurrentTraceKey() const override { return currentKey; }
    IGraphTrace* FindTrace(int key) override
    {
        const auto it = traces.find(key);
        return it == traces.end() ? nullptr : &it->second;
    }
    void SetAxisFromTrace(IGraphTrace* trace) override
    {
        for (auto& [key, own] : traces) {
            if (&own == trace) {
                calls.push_back("axis-from:" + std::to_string(key));
            }
        }
    }
    void RecalcLayout() override { calls.push_back("layout"); }

    std::map<int, FakeGraphTrace> traces;
    int currentKey = 0;
};

// A text window: its buffer size, and "reset" and "buffer:n" recorded.
class FakeTextWnd : public TestDataWnd, public ITextView
{
public:
    using TestDataWnd::TestDataWnd;

    void ResetScroll() override { calls.push_back("reset"); }
    int GetBufferSize() const override { return bufferSize; }
    void SetBufferSize(int lines) override
    {
        calls.push_back("buffer:" + std::to_string(lines));
        bufferSize = lines;
    }

    int bufferSize = 200;
    std::vector<std::string> calls;
};

// A map window that counts its "&Range" commands.
class FakeMapWnd : public TestDataWnd, public IMapView
{
public:
    using TestDataWnd::TestDataWnd;

    void OnRange() override { ++ranges; }

    int ranges = 0;
};
