/*
 * Collects AIS messages in m_targets and replaces the window's text with the table made from it. A
 * normal message rebuilds the text and draws it at once. Messages sent with UPDATE_NON_SHOW only
 * set m_stale, and the next SHOW fills the lines once for all of them.
 */
#include "modules/ais/ui/ais_text_view2.h"

#include "core/page_view_data.h"
#include "events/event.h"

namespace {

// "Courier New" among the data windows' faces.
constexpr int kFixedPitchFace = 2;

} // namespace

CAisTextView2::CAisTextView2(QWidget* frame) : CTextView(frame) {}

void CAisTextView2::Create()
{
    CTextView::Create();
    // The face is a page setting, so the layout is computed again after changing it.
    if (PAGE_VIEW_DATA* page = GetPageState()) {
        page->settings.text.fontFaceIndex = kFixedPitchFace;
        RecalcLayout();
    }
}

void CAisTextView2::OnEvent(CEvent* event)
{
    switch (event->command) {
    case START_PLAY:
        HandleCommand(event);
        m_targets.Clear();
        return;
    case SHOW:
        if (m_stale) {
            m_stale = false;
            // The lines must be filled before HandleCommand gets the SHOW, or it would work on the
            // old table.
            FillLines(event->time);
        }
        HandleCommand(event);
        return;
    case STOP_PLAY:
        HandleCommand(event);
        return;
    case RESET:
    case JUMP:
        HandleCommand(event);
        m_targets.Clear();
        return;
    case POS:
        return;
    default:
        break;
    }
    if (const AIS_MESSAGE_DATA* record = m_types.RecordOf(*event)) {
        m_targets.Update(*record, CAisMessageTypes::IndexName(*event));
        // The state at a time is laid out once, with the SHOW that follows it.
        m_stale = event->command == UPDATE_NON_SHOW;
        if (!m_stale) {
            Rebuild(event->time);
        }
    }
}

void CAisTextView2::Rebuild(CTimeValue time)
{
    FillLines(time);
    RedrawNow();
}

void CAisTextView2::FillLines(CTimeValue time)
{
    // The old lines go first, because AddLine appends.
    GetLineBuffer().RemoveAll();
    for (const std::string& line : m_targets.FormatTableLines()) {
        AddLine(line, time, true);
    }
}
