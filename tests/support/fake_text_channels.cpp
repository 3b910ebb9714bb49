/*
 * Two channels that turn the commands and events of a run into text a test can compare. Both first
 * log what they receive, then act on the command, and last decide whether their file error is due.
 * The export adds each event's text at once, while the report gathers lines in a pending buffer
 * and moves them to the written text on certain commands.
 */
#include "support/fake_text_channels.h"

#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/src_event.h"

#include <array>

namespace {

std::string Received(const CEvent& event)
{
    return CommandName(event.command) + " " + event.time.Format(CTimeValue::kHmsMs);
}

} // namespace

std::string CommandName(int command)
{
    // The position in the table is the command's value, so the order must follow the command
    // constants.
    static const std::array<const char*, 17> kNames = {"UPDATE",
                                                       "PREPARE",
                                                       "UPDATE_NON_SHOW",
                                                       "RESET",
                                                       "SHOW",
                                                       "POS",
                                                       "JUMP",
                                                       "NEW_EVENTFILE",
                                                       "NODATA",
                                                       "PAUSE_SOUND",
                                                       "RESUME_SOUND",
                                                       "PLAY_SOUND",
                                                       "STOP_SOUND",
                                                       "STOP_SOUND_END_DATA",
                                                       "START_PLAY",
                                                       "STOP_PLAY",
                                                       "FLUSH"};
    // A value outside the table is given as its number, -1 as "-1".
    return command >= 0 && command < int(kNames.size()) ? kNames[std::size_t(command)]
                                                        : std::to_string(command);
}

void FakeExportChannel::ProcessEvent(CEvent* event)
{
    received.push_back(Received(*event));
    switch (event->command) {
    case START_PLAY:
        for (CESrc* source : sources) {
            source->ClearCollected();
        }
        break;
    case UPDATE:
        text += event->time.Format(CTimeValue::kHmsMs) + " " + event->GetRawText() + "\n";
        break;
    default:
        break;
    }
    // Checked after the command has done its work, so its text is still there. Once set, the
    // failure stays, even through a new START_PLAY.
    m_failed = m_failed || event->command == failAfter;
}

void FakeReportChannel::ProcessEvent(CEvent* event)
{
    received.push_back(Received(*event));
    switch (event->command) {
    case START_PLAY:
        // Assigned rather than appended, so a new run drops the text of the one before.
        written = "TIME";
        for (const CESrc* source : sources) {
            written += std::string(",") + source->GetFullName(false, false, false, false, false, true);
        }
        written += "\n";
        Forget();
        break;
    case SHOW:
        AppendLine(*event);
        break;
    case JUMP:
    case STOP_PLAY:
        // The closing line must be added before the pending text is moved, and Forget must come
        // last because it empties that buffer.
        AppendLine(*event);
        written += m_pending;
        Forget();
        break;
    case FLUSH:
        // Unlike JUMP, this adds no line and leaves the sources' collected events alone.
        written += m_pending;
        m_pending.clear();
        break;
    default:
        break;
    }
    m_failed = m_failed || event->command == failAfter;
}

void FakeReportChannel::AppendLine(const CEvent& event)
{
    m_pending += event.time.Format(CTimeValue::kHms);
    for (const CESrc* source : sources) {
        m_pending += ",";
        // The value's size picks its reading: 8 bytes as a double, 4 as an integer. With no event
        // or another size the column stays empty but keeps its comma, so columns still match the
        // header: "18:00:00,,7" when only the second source has a value.
        const CEvent* last = source->GetLastEvent();
        if (last && last->GetValueSize() == 8) {
            m_pending += FixedText(last->GetDouble(), 3);
        } else if (last && last->GetValueSize() == 4) {
            m_pending += std::to_string(last->GetInt());
        }
    }
    m_pending += "\n";
}

void FakeReportChannel::Forget()
{
    for (CESrc* source : sources) {
        source->ClearCollected();
    }
    m_pending.clear();
}
