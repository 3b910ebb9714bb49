#include "channels/ch_error.h"

#include "channels/ichannel_status.h"
#include "channels/text_line_buffer.h"
#include "channels/window_lines.h"
#include "core/text_utils.h"
#include "events/event.h"

#include <cstring>

void CChError::ReportCount() const
{
    if (IChannelStatus* status = GetChannelStatus()) {
        status->SetErrorCount(m_errorCount, m_unseen);
    }
}

void CChError::ProcessEvent(CEvent* event)
{
    if (GetPane() == 1) {
        return;
    }
    if (event->command == RESET || event->command == JUMP) {
        m_errorCount = 0;
        m_unseen = false;
        ReportCount();
        m_lines.clear();
    }
    if (event->command == UPDATE_NON_SHOW) {
        return;
    }
    // Commands and empty texts are no errors.
    if (event->command == UPDATE || event->command == POS) {
        if (event->HasValue()) {
            const auto* value = static_cast<const char*>(event->GetValue());
            AddLine(std::string(value, strnlen(value, event->GetValueSize())));
        } else if (const char* data = event->GetData(); data && *data) {
            std::string line =
                event->address.eventType != 0
                    ? StringFormat("[%d,%d] ", event->address.mainSource, event->address.subSource)
                    : std::string();
            line += data;
            if (event->time.IsValid()) {
                line = "<" + event->time.Format(CTimeValue::kHmsMs) + "> " + line;
            }
            AddLine(line);
        }
    }
    CChannel::ProcessEvent(event);
}

void CChError::AddLine(const std::string& line)
{
    if (line.empty() || (!m_lines.empty() && m_lines.back() == line)) {
        return;
    }
    ++m_errorCount;
    if (!IsWindowOpen()) {
        m_unseen = true;
    }
    ReportCount();
    const std::size_t limit = std::size_t(std::max(GetPageState().settings.text.maxLines, 0));
    while (!m_lines.empty() && m_lines.size() >= limit) {
        m_lines.erase(m_lines.begin());
    }
    m_lines.push_back(line);
}

void CChError::AttachView(QWidget* window)
{
    if (CTextLineBuffer* lines = GetWindowLines(window)) {
        lines->RemoveAll();
        lines->ImportLines(m_lines);
    }
}

void CChError::DetachView(QWidget* window)
{
    if (CTextLineBuffer* lines = GetWindowLines(window)) {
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
