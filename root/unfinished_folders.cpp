/*
 * Keeps a text file with one folder per line under a banner. Note and Forget both read the whole
 * list, change it in memory and hand it to Write, which replaces the file or deletes it when the
 * list is empty. No list is held between calls, so the file is the one record.
 */
#include "root/unfinished_folders.h"

#include "core/directory_text.h"
#include "platform/crlf_text_file.h"
#include "platform/skipped_links.h"
#include "platform/stored_path.h"
#include "platform/text_line_reader.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

const char* const kBanner = "#ZENNORITH UNFINISHED STORE FOLDERS\n";

} // namespace

CUnfinishedFolders::CUnfinishedFolders(const std::string& store)
    : m_path(store.empty() ? std::string() : WithTrailingSeparator(store) + kFileName)
{}

std::vector<std::string> CUnfinishedFolders::Read() const
{
    std::error_code ec;
    // symlink_status does not follow a link, so a linked note reads as empty here and is refused
    // in Write.
    if (m_path.empty() || !fs::is_regular_file(fs::symlink_status(m_path, ec))) {
        return {};
    }
    std::vector<std::string> folders;
    CTextLineReader reader(m_path);
    for (std::string line; reader.Next(line);) {
        // Skips the banner, and drops a line that NormalisedPath cannot turn into a path.
        const std::optional<fs::path> folder = line.starts_with('#') ? std::nullopt : NormalisedPath(line);
        if (folder) {
            folders.push_back(folder->string());
        }
    }
    return folders;
}

std::string CUnfinishedFolders::Refusal() const
{
    std::error_code ec;
    return !m_path.empty() && fs::is_symlink(fs::symlink_status(m_path, ec))
               ? CSkippedLinks::RefusedText(m_path)
               : std::string();
}

bool CUnfinishedFolders::Note(const std::vector<std::string>& folders, std::string& failure)
{
    if (folders.empty()) {
        return true;
    }
    std::vector<std::string> noted = Read();
    // A folder noted twice is listed twice; Forget erases every copy.
    noted.insert(noted.end(), folders.begin(), folders.end());
    return Write(noted, failure);
}

bool CUnfinishedFolders::Forget(const std::vector<std::string>& folders)
{
    if (folders.empty()) {
        return true;
    }
    std::vector<std::string> noted = Read();
    // Names are compared as exact text with the normalised ones from Read, so the caller must pass
    // the same form.
    const auto forgotten = std::erase_if(noted, [&](const std::string& folder) {
        return std::find(folders.begin(), folders.end(), folder) != folders.end();
    });
    std::string failure;
    return forgotten == 0 || Write(noted, failure);
}

bool CUnfinishedFolders::Write(const std::vector<std::string>& folders, std::string& failure) const
{
    std::error_code ec;
    if (m_path.empty()) {
        failure = "No database store is set.";
        return false;
    }
    // Tested before both the delete and the replacement, so neither touches a link.
    failure = Refusal();
    if (!failure.empty()) {
        return false;
    }
    if (folders.empty()) {
        // remove also answers false when there was no file; only an error code makes that a
        // failure.
        if (!fs::remove(m_path, ec) && ec) {
            failure = "Unable to delete \"" + m_path + "\"\n" + ec.message();
            return false;
        }
        return true;
    }
    CCrLfTextFile file;
    file.Replace(m_path);
    file.Write(kBanner);
    for (const std::string& folder : folders) {
        file.Write(folder + "\n");
    }
    if (!file.Close()) {
        failure = "Unable to write " + file.GetFailure();
        return false;
    }
    return true;
}
