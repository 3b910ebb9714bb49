/*
 * Carries a run's text from memory to its file: StartRun, then Create, then lines gathered and
 * flushed by Write, then Finish. Having m_file set means the run can still succeed; the first
 * failure drops it, after which the later steps pass without writing. Error lines are sent through
 * the channels list, whose root also supplies the playback time.
 */
#include "channels/pending_file_text.h"

#include "channels/channels_list.h"
#include "channels/error_event.h"
#include "channels/export_places.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "events/src_event.h"

#include <filesystem>

namespace {

// Why the file may not be written at all; empty when it may.
std::string Refusal(const std::string& path, const CChannelsList* list)
{
    // A file named without a folder (a VDB without directories) would land in the working directory.
    if (!std::filesystem::path(path).is_absolute()) {
        return "the path names no folder";
    }
    const IVdb* vdb = list ? list->GetVdb() : nullptr;
    IZennorith* root = list ? list->GetRoot() : nullptr;
    if (vdb && root && IsInRecorderTree(path, *vdb, root->GetDbStoreDirectory())) {
        return "it lies in the recorder's data, which is kept as recorded";
    }
    if (root && !root->MayWriteAt(path)) {
        return "it lies in the database store, which this program does not hold";
    }
    return {};
}

// Without a list, a root or a loader the failure is still sent, with an invalid time.
CTimeValue PlaybackTime(CChannelsList* list)
{
    IZennorith* root = list ? list->GetRoot() : nullptr;
    const IEventLoader* loader = root ? root->GetEventLoader() : nullptr;
    return loader ? loader->GetTimeB() : CTimeValue::Invalid();
}

} // namespace

void CPendingFileText::StartRun()
{
    m_file.reset();
    m_text.clear();
    m_error.clear();
    m_minutesLeftOut = 0;
}

void CPendingFileText::Create(const std::string& path, const std::string& text, CChannelsList* list)
{
    m_path = path;
    // An unfinished earlier file is dropped before the check, so a refused path leaves no file
    // that Write could add to. m_text and m_error are kept: lines gathered before Create follow
    // its text at the next Write.
    m_file.reset();
    if (const std::string refusal = Refusal(path, list); !refusal.empty()) {
        Failed(refusal, list);
        return;
    }
    m_file = std::make_unique<CCrLfTextFile>();
    if (!m_file->ReplaceInNewFolders(path)) {
        FailedWhenFileFailed(list);
        return;
    }
    m_file->Write(text);
    FailedWhenFileFailed(list);
}

void CPendingFileText::Write(CChannelsList* list)
{
    if (m_file) {
        m_file->Write(m_text);
        FailedWhenFileFailed(list);
    }
    m_text.clear();
}

void CPendingFileText::Finish(CChannelsList* list)
{
    Write(list);
    // The Write above may have failed and dropped the file, hence the second test of m_file.
    if (m_file && !m_file->Close()) {
        FailedWhenFileFailed(list);
    }
    m_file.reset();
}

void CPendingFileText::ForgetValues(const std::vector<CESrc*>& sources)
{
    for (CESrc* source : sources) {
        source->ClearCollected();
    }
    m_text.clear();
}

void CPendingFileText::FailedWhenFileFailed(CChannelsList* list)
{
    if (m_file && m_file->Failed()) {
        Failed(m_file->GetErrorText(), list);
    }
}

void CPendingFileText::Failed(const std::string& reason, CChannelsList* list)
{
    // Later failures of the run are not reported again, but they still drop the file below. For
    // "report", path /a/b.txt and reason "x" the text is "Cannot write the report file /a/b.txt:
    // x".
    if (m_error.empty()) {
        m_error = std::string("Cannot write the ") + m_what + " file " + m_path +
                  (reason.empty() ? "" : ": " + reason);
        SendErrorEvent(list, m_error, PlaybackTime(list));
    }
    m_file.reset();
}
