#pragma once

#include "channels/channel.h"
#include "channels/channel_kinds.h"
#include "channels/static_data.h"

#include <memory>
#include <vector>

class IStaticGraphWindow;

// The static-graph channel (type "STATIC"): instead of following playback it loads every value of
// its event sources over a chosen range at once, and shows them in the multi-layer graph window.
class CChStatic : public CChannel, public IStaticGraphChannel
{
public:
    static CChannel* Create() { return new CChStatic(); }

    // Opening needs a loaded range and a window that ranges itself over it; the ruler then shows the
    // loaded range. Closing always succeeds.
    bool ShowWindow(bool show) override;
    // Forgets the loaded range once no page keeps the window opened.
    void SaveViewState() override;
    void DetachView(QWidget* window) override;

    bool IsRangeLoaded() const override { return m_loaded; }
    // Reads the range of the open VDB with a playback clock of its own into one series per event
    // source, in the sources' order.
    bool LoadRange(CTimeValue start, CTimeValue end) override;
    void ClearPages() override;
    void ClearCurrent() override { m_loaded = false; }

    CTimeValue GetRangeStart() const { return m_start; }
    CTimeValue GetRangeEnd() const { return m_end; }
    const std::vector<std::unique_ptr<CStaticData>>& GetSeries() const { return m_series; }
    // The window of the channel registers itself; null when it goes.
    void SetGraphWindow(IStaticGraphWindow* window) { m_window = window; }

private:
    bool m_loaded = false;
    CTimeValue m_start;
    CTimeValue m_end;
    std::vector<std::unique_ptr<CStaticData>> m_series;
    IStaticGraphWindow* m_window = nullptr;
};
