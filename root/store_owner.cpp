#include "root/store_owner.h"

#include "core/directory_text.h"
#include "core/iznr_common.h"
#include "platform/message_box.h"
#include "platform/save_failures.h"
#include "platform/skipped_links.h"

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLeftText = "This program leaves it untouched: its VDBs can only be opened and played.";

} // namespace

CFileLock::Result CStoreOwner::Take()
{
    if (!StoreExists()) {
        return CFileLock::Result::Failed;
    }
    return m_lock.Take(fs::path(LockFile()));
}

bool CStoreOwner::StoreExists() const
{
    std::error_code ec;
    return !m_store.empty() && fs::is_directory(m_store, ec);
}

std::string CStoreOwner::LockFile() const
{
    return WithTrailingSeparator(m_store) + kFileName;
}

std::string CStoreOwner::InUseText() const
{
    const long holder = m_lock.GetHolder();
    return "The database store \"" + m_store + "\" is in use by another Zennorith program" +
           (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) + ".";
}

std::string CStoreOwner::UnavailableText() const
{
    if (m_lock.GetError() == ELOOP) {
        return CSkippedLinks::RefusedText(LockFile());
    }
    return "Unable to hold the database store \"" + m_store + "\": its lock file \"" + LockFile() +
           "\" cannot be opened (" + m_lock.GetErrorText() + ").";
}

bool CStoreOwner::Start(const std::string& store)
{
    m_lock.Release();
    m_store = store;
    m_left = false;
    switch (Take()) {
    case CFileLock::Result::Held:
        return true;
    case CFileLock::Result::HeldElsewhere:
        m_left = AppMessageBox(InUseText() +
                                   "\n\nOne program at a time changes a store. Leave it untouched, and only "
                                   "open and play its VDBs?\nNo quits the program.",
                               MessageIcon::Question, MessageButtons::YesNo) == IDYES;
        return m_left;
    case CFileLock::Result::Failed:
        break;
    }
    LeaveUnavailable();
    return true;
}

void CStoreOwner::Change(const std::string& store)
{
    // The same store is tried again unless held: its holder may have ended, its lock file been mended.
    if (store == m_store && m_lock.IsHeld()) {
        return;
    }
    m_lock.Release();
    m_store = store;
    m_left = false;
    switch (Take()) {
    case CFileLock::Result::Held:
        break;
    case CFileLock::Result::HeldElsewhere:
        m_left = true;
        // A statement, not a question: there is nothing to choose.
        AppMessageBox(InUseText() + "\n" + kLeftText, MessageIcon::Information);
        break;
    case CFileLock::Result::Failed:
        LeaveUnavailable();
        break;
    }
}

// A store not made yet is made and held at the first write; one whose lock cannot be had is left as
// one another program holds, since nothing would keep two programs from writing it at once.
void CStoreOwner::LeaveUnavailable()
{
    if (StoreExists()) {
        m_left = true;
        WarningBox(UnavailableText() + "\n" + kLeftText);
    }
}

bool CStoreOwner::Hold()
{
    if (m_left || m_store.empty()) {
        return false;
    }
    if (m_lock.IsHeld()) {
        return true;
    }
    // Said as a failed save: a save that the store refuses is then one message naming the holder.
    if (!m_common->CreateDirectoryTree(m_store)) {
        CSaveFailures::Note("Unable to create the database store \"" + m_store + "\"");
        return false;
    }
    switch (Take()) {
    case CFileLock::Result::Held:
        return true;
    case CFileLock::Result::HeldElsewhere:
        m_left = true;
        CSaveFailures::Note(InUseText() + "\nNothing was changed in it.");
        return false;
    case CFileLock::Result::Failed:
        break;
    }
    m_left = true;
    CSaveFailures::Note(UnavailableText() + "\nNothing was changed in it.");
    return false;
}
