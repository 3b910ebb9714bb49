/*
 * Passes time ranges and positions on to the main window's ruler and answers time queries from it.
 * The ruler may be absent, so each use tests it: without one, ranges are still remembered and
 * queries give a default time. The data range is kept here and answered by GetBegin and GetEnd,
 * while the cursor and the selection live in the ruler.
 */
#include "root/time_controller.h"

#include "core/itime_ruler.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "events/event.h"

#include <memory>

namespace {

constexpr CTimeValue kOneMillisecond = CTimeValue::FromMilliseconds(int64_t(1));

} // namespace

void CTimeController::Reset()
{
    // The ruler alone is cleared; the remembered data and visible ranges stay until the next
    // SetRange.
    if (m_ruler) {
        m_ruler->ResetRanges();
        m_ruler->ShowTimeText(CTimeValue());
        m_ruler->SetTimeFieldErrorLook(false);
    }
}

void CTimeController::SetRange(int mode, CTimeValue begin, CTimeValue end)
{
    switch (mode) {
    case TIME_RANGE_DATA: {
        m_dataBegin = m_visibleBegin = begin;
        m_dataEnd = m_visibleEnd = end;
        // The cursor stands just before the first record, so playing from it includes that record.
        const CTimeValue cursor = begin - kOneMillisecond;
        if (m_ruler) {
            m_ruler->SetDataRange(cursor, end, 0);
            m_ruler->SetVisibleRange(cursor, end, 3);
            m_ruler->SetPosition(cursor, 2);
            m_ruler->ShowTimeText(cursor);
        }
        break;
    }
    case TIME_RANGE_VISIBLE:
        // An unchanged range is not sent again. After a data range the comparison is with its real
        // begin, not with the cursor a millisecond earlier that the ruler was given.
        if (begin != m_visibleBegin || end != m_visibleEnd) {
            m_visibleBegin = begin;
            m_visibleEnd = end;
            if (m_ruler) {
                m_ruler->SetVisibleRange(begin, end, 3);
            }
        }
        break;
    case TIME_RANGE_ZONE:
        if (m_ruler) {
            m_ruler->AddZone(begin, end);
        }
        break;
    default:
        break;
    }
}

void CTimeController::SetPosition(CTimeValue time, int flags)
{
    if (m_ruler) {
        m_ruler->SetPosition(time, 2);
    }
    IZennorith* root = GetZennorith();
    IVdbChannelsList* channels = root ? root->GetChannelsList() : nullptr;
    if ((flags & 1) != 0 && channels) {
        // The command is owned here and destroyed at the end of the block.
        const std::unique_ptr<CEvent> command(CEvent::CEventCommand(time, POS));
        channels->DeliverEvent(command.get());
    }
}

CTimeValue CTimeController::GetPosition() const
{
    return m_ruler ? m_ruler->GetPosition() : CTimeValue();
}

CTimeValue CTimeController::GetRulerTimeA() const
{
    // Undoes the step back made for a data range: for a begin of 5000 ms the ruler is given 4999,
    // and 5000 comes out.
    return m_ruler ? m_ruler->GetVisibleStart() + kOneMillisecond : CTimeValue();
}

CTimeValue CTimeController::GetRulerTimeB() const
{
    return m_ruler ? m_ruler->GetVisibleEnd() : CTimeValue();
}

// C is the end of the selection and D its start, not the other way round.
CTimeValue CTimeController::GetRulerTimeC() const
{
    return m_ruler ? m_ruler->GetSelectionEnd() : CTimeValue();
}

CTimeValue CTimeController::GetRulerTimeD() const
{
    return m_ruler ? m_ruler->GetSelectionStart() : CTimeValue();
}
