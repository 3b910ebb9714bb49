#include "channels/pending_file_text.h"

#include "channels/error_event.h"
#include "events/src_event.h"
#include "platform/crlf_text_file.h"

#include <filesystem>

namespace {

// A file named without a folder (a VDB without directories) would land in the working directory.
bool IsAbsolute(const std::string& path)
{
    return std::filesystem::path(path).is_absolute();
}

} // namespace

void CPendingFileText::StartRun()
{
    m_text.clear();
    m_error.clear();
}

void CPendingFileText::Create(const std::string& path, const std::string& text, CChannelsList* list,
                              CTimeValue time)
{
    CCrLfTextFile file;
    if (!IsAbsolute(path) || !file.Create(path)) {
        Failed(path, list, time);
        return;
    }
    file.Write(text);
    if (!file.Close()) {
        Failed(path, list, time);
    }
}

void CPendingFileText::Write(const std::string& path, CChannelsList* list, CTimeValue time)
{
    CCrLfTextFile file;
    if (!IsAbsolute(path) || !file.Append(path)) {
        Failed(path, list, time);
    } else {
        file.Write(m_text);
        if (!file.Close()) {
            Failed(path, list, time);
        }
    }
    m_text.clear();
}

void CPendingFileText::ForgetValues(const std::vector<CESrc*>& sources)
{
    for (CESrc* source : sources) {
        source->ClearCollected();
    }
    m_text.clear();
}

void CPendingFileText::Failed(const std::string& path, CChannelsList* list, CTimeValue time)
{
    if (!m_error.empty()) {
        return;
    }
    m_error = std::string("Cannot write the ") + m_what + " file " + path;
    SendErrorEvent(list, m_error, time);
}
