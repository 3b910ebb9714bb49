/*
 * Collects error texts as lines, counts them and reports the count to the status bar. Start errors
 * and error events both go through AddLine, which drops repeats and keeps the list within its
 * limit. An attached window is filled from the list, and on detaching its lines are taken back
 * into it.
 */
#include "channels/ch_error.h"

#include "channels/ichannel_status.h"
#include "channels/text_line_buffer.h"
#include "channels/window_lines.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/event.h"

#include <cstring>

namespace {

constexpr std::int32_t kSubSourceErrorCopy = 3;

} // namespace

void CChError::ReportCount() const
{
    if (IChannelStatus* status = GetChannelStatus()) {
        status->SetErrorCount(m_errorCount, m_unseen);
    }
}

bool CChError::Initialize()
{
    AddStartErrors();
    return CChannel::Initialize();
}

void CChError::AddStartErrors()
{
    const IZennorith* root = GetZennorith();
    if (!root || GetPane() == 1) {
        return;
    }
    for (const std::string& line : root->GetStartErrors()) {
        AddLine(line);
    }
}

void CChError::ProcessEvent(CEvent* event)
{
    // The copies of an error that its sub source's other sources get (extra value 3) reach this
    // channel too, through the error's own source: they are the same error, listed once.
    if (GetPane() == 1 || event->extra == kSubSourceErrorCopy) {
        return;
    }
    // The count and list are emptied first and the start errors added again, so they are counted
    // afresh after every reset or jump.
    if (event->command == RESET || event->command == JUMP) {
        m_errorCount = 0;
        m_unseen = false;
        ReportCount();
        m_lines.clear();
        AddStartErrors();
    }
    if (event->command == UPDATE_NON_SHOW) {
        return;
    }
    // Commands and empty texts are no errors; an error that repeats the last one goes no further.
    if (event->command == UPDATE || event->command == POS) {
        if (event->HasValue()) {
            const auto* value = static_cast<const char*>(event->GetValue());
            // The length is bounded by the value's size, as the text may lack a closing zero.
            if (!AddLine(std::string(value, strnlen(value, event->GetValueSize())))) {
                return;
            }
        } else if (const char* data = event->GetData(); data && *data) {
            // For sources 3 and 1 the line becomes "[3,1] text", and a valid time is put in front
            // of that.
            std::string line =
                event->address.eventType != 0
                    ? StringFormat("[%d,%d] ", event->address.mainSource, event->address.subSource)
                    : std::string();
            line += data;
            if (event->time.IsValid()) {
                line = "<" + event->time.Format(CTimeValue::kHmsMs) + "> " + line;
            }
            if (!AddLine(line)) {
                return;
            }
        }
    }
    CChannel::ProcessEvent(event);
}

bool CChError::AddLine(const std::string& line)
{
    // Only the last line is compared: A, A, B, A is listed as A, B, A and counted as three.
    if (line.empty() || (!m_lines.empty() && m_lines.back() == line)) {
        return false;
    }
    ++m_errorCount;
    if (!IsWindowOpen()) {
        m_unseen = true;
    }
    ReportCount();
    const std::size_t limit = std::size_t(std::max(GetPageState().settings.text.maxLines, 0));
    // Makes room before adding, so with a limit of 3 the oldest of three lines goes. The error
    // count is not lowered. A limit of 0 still leaves the newest line.
    while (!m_lines.empty() && m_lines.size() >= limit) {
        m_lines.erase(m_lines.begin());
    }
    m_lines.push_back(line);
    return true;
}

void CChError::AttachView(QWidget* window)
{
    if (CTextLineBuffer* lines = GetWindowLines(window)) {
        lines->SetMessageLines(true);
        lines->RemoveAll();
        lines->ImportLines(m_lines);
    }
}

void CChError::DetachView(QWidget* window)
{
    if (CTextLineBuffer* lines = GetWindowLines(window)) {
        // The window's lines replace the kept ones, so the list carries on from what the window
        // last held.
        m_lines.clear();
        lines->ExportLines(m_lines);
    }
}

void CChError::ShowErrors()
{
    if (!IsWindowOpen()) {
        ShowWindow(true);
    }
    m_unseen = false;
    ReportCount();
}
