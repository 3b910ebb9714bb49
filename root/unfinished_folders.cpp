#include "root/unfinished_folders.h"

#include "core/directory_text.h"
#include "platform/crlf_text_file.h"
#include "platform/message_box.h"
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
    if (m_path.empty() || !fs::is_regular_file(fs::symlink_status(m_path, ec))) {
        return {};
    }
    std::vector<std::string> folders;
    CTextLineReader reader(m_path);
    for (std::string line; reader.Next(line);) {
        const std::optional<fs::path> folder = line.starts_with('#') ? std::nullopt : NormalisedPath(line);
        if (folder) {
            folders.push_back(folder->string());
        }
    }
    return folders;
}

bool CUnfinishedFolders::Note(const std::vector<std::string>& folders)
{
    if (folders.empty()) {
        return true;
    }
    std::vector<std::string> noted = Read();
    noted.insert(noted.end(), folders.begin(), folders.end());
    if (!Write(noted)) {
        ErrorBox("Unable to write \"" + m_path + "\", so nothing was changed in the database store.");
        return false;
    }
    return true;
}

void CUnfinishedFolders::Forget(const std::vector<std::string>& folders)
{
    if (folders.empty()) {
        return;
    }
    std::vector<std::string> noted = Read();
    const auto forgotten = std::erase_if(noted, [&](const std::string& folder) {
        return std::find(folders.begin(), folders.end(), folder) != folders.end();
    });
    if (forgotten != 0) {
        Write(noted);
    }
}

bool CUnfinishedFolders::Write(const std::vector<std::string>& folders) const
{
    if (folders.empty()) {
        std::error_code ec;
        fs::remove(m_path, ec);
        return !ec;
    }
    CCrLfTextFile file;
    if (m_path.empty() || !file.Replace(m_path)) {
        return false;
    }
    file.Write(kBanner);
    for (const std::string& folder : folders) {
        file.Write(folder + "\n");
    }
    return file.Close();
}
