#include "channels/pending_file_text.h"

#include "channels/channels_list.h"
#include "channels/error_event.h"
#include "channels/export_places.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "events/src_event.h"
#include "platform/crlf_text_file.h"

#include <cerrno>
#include <cstring>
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

CTimeValue PlaybackTime(CChannelsList* list)
{
    IZennorith* root = list ? list->GetRoot() : nullptr;
    const IEventLoader* loader = root ? root->GetEventLoader() : nullptr;
    return loader ? loader->GetTimeB() : CTimeValue::Invalid();
}

// Why the folder could not be made with its missing parents; empty when it stands.
std::string MakeFolder(const std::filesystem::path& folder, const CChannelsList* list)
{
    IZnrCommon* common = list && list->GetRoot() ? list->GetRoot()->GetCommon() : nullptr;
    if (common) {
        return common->CreateDirectoryTree(folder.string()) ? std::string() : std::strerror(errno);
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? error.message() : std::string();
}

} // namespace

void CPendingFileText::StartRun()
{
    m_text.clear();
    m_error.clear();
    m_minutesLeftOut = 0;
}

void CPendingFileText::Create(const std::string& path, const std::string& text, CChannelsList* list)
{
    Put(path, text, kCreate, list);
}

void CPendingFileText::Write(const std::string& path, CChannelsList* list)
{
    Put(path, m_text, kAppend, list);
    m_text.clear();
}

void CPendingFileText::Put(const std::string& path, const std::string& text, PutMode mode,
                           CChannelsList* list)
{
    if (const std::string refusal = Refusal(path, list); !refusal.empty()) {
        Failed(path, refusal, list);
        return;
    }
    if (mode == kCreate) {
        if (const std::string cause = MakeFolder(std::filesystem::path(path).parent_path(), list);
            !cause.empty()) {
            Failed(path, cause, list);
            return;
        }
    }
    CCrLfTextFile file;
    if (mode == kAppend ? file.Append(path) : file.Create(path)) {
        file.Write(text);
        if (file.Close()) {
            return;
        }
    }
    Failed(path, file.GetErrorText(), list);
}

void CPendingFileText::ForgetValues(const std::vector<CESrc*>& sources)
{
    for (CESrc* source : sources) {
        source->ClearCollected();
    }
    m_text.clear();
}

void CPendingFileText::Failed(const std::string& path, const std::string& reason, CChannelsList* list)
{
    if (!m_error.empty()) {
        return;
    }
    m_error =
        std::string("Cannot write the ") + m_what + " file " + path + (reason.empty() ? "" : ": " + reason);
    SendErrorEvent(list, m_error, PlaybackTime(list));
}
