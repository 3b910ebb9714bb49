/*
 * Loads the values of a time range into one series per event source and shows them in a graph
 * window. LoadRange has to succeed before ShowWindow can open anything, and m_loaded carries that
 * from one to the other; ClearPages, or saving the view state with no page opened, takes it back.
 */
#include "channels/ch_static.h"

#include "channels/istatic_graph_window.h"
#include "core/event_types.h"
#include "core/itime_controller.h"
#include "core/izennorith.h"
#include "core/view_classes.h"
#include "events/src_event.h"
#include "events/znr_event_loader.h"

bool CChStatic::LoadRange(CTimeValue start, CTimeValue end)
{
    m_start = start;
    m_end = end;
    // Cleared first, so that a load that fails leaves no range marked as loaded.
    m_loaded = false;
    m_series.clear();
    IZennorith* root = GetZennorith();
    IVdb* vdb = root ? root->GetVdb() : nullptr;
    if (!vdb) {
        return false;
    }
    std::vector<IGraphSeries*> series;
    for (CESrc* source : GetEvents()) {
        const int kind = root->GetEventTypes()->GetRecordIntB(source->GetEventType());
        // m_series owns the objects; the plain pointers stay good while the vector grows, because
        // only the unique_ptrs move.
        series.push_back(m_series.emplace_back(std::make_unique<CStaticData>(source, kind)).get());
    }
    ZNREventLoader loader(root, vdb);
    loader.Init();
    m_loaded = loader.CollectGraphData(start, end, series);
    return m_loaded;
}

void CChStatic::ClearPages()
{
    for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
        GetPage(page).opened = false;
    }
    m_loaded = false;
}

bool CChStatic::ShowWindow(bool show)
{
    if (!show) {
        CloseWindow();
        return true;
    }
    if (!m_loaded) {
        return false;
    }
    IZennorith* root = GetZennorith();
    const int row = root && root->GetViewClasses() ? root->GetViewClasses()->FindByKey("MULTY_G") : 0;
    // The view kind is set only before opening, so a window of another kind has to be closed
    // first.
    if (IsWindowOpen() && GetPageState().viewKind != row) {
        CloseWindow();
    }
    if (!IsWindowOpen()) {
        GetPageState().viewKind = row;
        if (!CChannel::ShowWindow(true) || !IsWindowOpen()) {
            return false;
        }
    }
    // A window that has not registered through SetGraphWindow, or can't range itself over the
    // data, is closed again and the call fails.
    if (!m_window || !m_window->AutoRangeAll()) {
        CloseWindow();
        return false;
    }
    if (ITimeController* controller = root->GetTimeController()) {
        controller->SetRange(TIME_RANGE_VISIBLE, m_start, m_end);
    }
    return true;
}

void CChStatic::SaveViewState()
{
    bool opened = false;
    for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
        opened = opened || GetPage(page).opened;
    }
    if (!opened) {
        m_loaded = false;
    }
    CChannel::SaveViewState();
}

void CChStatic::DetachView(QWidget* window)
{
    m_window = nullptr;
    CChannel::DetachView(window);
}
