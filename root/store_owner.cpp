#include "root/store_owner.h"

#include "core/directory_text.h"
#include "core/iznr_common.h"
#include "platform/message_box.h"
#include "platform/skipped_links.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

CFileLock::Result CStoreOwner::Take()
{
    std::error_code ec;
    if (m_store.empty() || !fs::is_directory(m_store, ec)) {
        return CFileLock::Result::Failed;
    }
    return m_lock.Take(fs::path(WithTrailingSeparator(m_store) + kFileName));
}

std::string CStoreOwner::InUseText() const
{
    const long holder = m_lock.GetHolder();
    return "The database store \"" + m_store + "\" is in use by another Zennorith program" +
           (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) + ".";
}

bool CStoreOwner::Start(const std::string& store)
{
    m_lock.Release();
    m_store = store;
    m_left = false;
    // A store that cannot be held yet (not made, or no lock file there) is tried again before a write.
    if (Take() != CFileLock::Result::HeldElsewhere) {
        return true;
    }
    m_left = AppMessageBox(InUseText() +
                               "\n\nOne program at a time changes a store. Leave it untouched, and only open "
                               "and play its VDBs?\nNo quits the program.",
                           MessageIcon::Question, MessageButtons::YesNo) == IDYES;
    return m_left;
}

void CStoreOwner::Change(const std::string& store)
{
    if (store == m_store) {
        return;
    }
    m_lock.Release();
    m_store = store;
    m_left = false;
    if (Take() == CFileLock::Result::HeldElsewhere) {
        m_left = true;
        InfoBox(InUseText() + "\nThis program leaves it untouched: its VDBs can only be opened and played.");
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
    if (!m_common->CreateDirectoryTree(m_store)) {
        ErrorBox("Unable to create the database store \"" + m_store + "\"");
        return false;
    }
    switch (Take()) {
    case CFileLock::Result::Held:
        return true;
    case CFileLock::Result::HeldElsewhere:
        m_left = true;
        ErrorBox(InUseText() + "\nNothing was changed in it.");
        return false;
    case CFileLock::Result::Failed:
        break;
    }
    const std::string file = WithTrailingSeparator(m_store) + kFileName;
    if (m_lock.GetError() == ELOOP) {
        ErrorBox(CSkippedLinks::RefusedText(file));
    } else {
        ErrorBox("Unable to hold the database store \"" + m_store + "\": its lock file \"" + file +
                 "\" cannot be opened (" + std::strerror(m_lock.GetError()) +
                 "), so nothing was changed in it.");
    }
    return false;
}
