/*
 * Loads the module's sessions and configurations from a text file and writes them back as blocks
 * of the same file. Both directions take their path from one helper, and an empty path means there
 * is nowhere to read or write. A failed parse leaves the path in m_unreadFile, which makes the
 * next save copy the old file aside first.
 */
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/text_utils.h"
#include "demomaker/demo_paths.h"
#include "demomaker/demomaker_reader.h"
#include "demomaker/module_demo_maker.h"
#include "events/src_text.h"
#include "platform/crlf_text_file.h"
#include "platform/message_box.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct FileCloser
{
    // unique_ptr calls its deleter only for a non-null pointer, so fclose never gets the null of a
    // failed open.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::string CModuleDemoMaker::ConfigFilePath() const
{
    // Without a root, or when the directory gives no normalised path, the result is empty, and the
    // callers test for that.
    const auto config = m_root ? NormalisedStoredPath(m_root->GetConfigDirectory()) : std::nullopt;
    return config ? (*config / "demomaker" / "config.znr").string() : std::string();
}

bool CModuleDemoMaker::LoadConfig()
{
    const std::string path = ConfigFilePath();
    const std::unique_ptr<std::FILE, FileCloser> file(path.empty() ? nullptr
                                                                   : std::fopen(path.c_str(), "rb"));
    // A file that does not open ends here without a message box and without setting m_unreadFile,
    // so a first save needs no backup.
    if (!file) {
        return false;
    }
    CDemoMakerReader reader({m_sessions, m_configurations, [this] { return MakeSession({}); },
                             [this](const std::string& uuid) { return DefaultWorkFolder(uuid); }, Now()});
    if (reader.Read(file.get())) {
        return true;
    }
    // Read by SaveConfig, which must not write over this path before it has been copied.
    m_unreadFile = path;
    AppMessageBox("demomaker MODULE configuration parser failed", MessageIcon::Error);
    return false;
}

bool CModuleDemoMaker::SaveConfig()
{
    const std::string path = ConfigFilePath();
    IZnrCommon* common = m_root ? m_root->GetCommon() : nullptr;
    // The tree is made before the copy and the write, because the "demomaker" folder may not exist
    // yet.
    if (path.empty() || !common || !common->CreateDirectoryTree(fs::path(path).parent_path().string())) {
        return false;
    }
    std::error_code error;
    // The blocks after the error were never read: the file goes aside before it is written over.
    if (m_unreadFile == path &&
        !fs::copy_file(path, path + ".bak", fs::copy_options::overwrite_existing, error)) {
        return false;
    }
    // Reached only when the copy succeeded or was not needed. Clearing it keeps the next save from
    // replacing the .bak with the newly written text; a failed copy leaves it set, so the next
    // save tries again.
    m_unreadFile.clear();
    return SaveTextFile(path, ConfigText());
}

std::string CModuleDemoMaker::ConfigText()
{
    std::string text;
    for (CConfigInfo& configuration : m_configurations) {
        // The name is stored back as written, so memory and file agree; the other strings go
        // through QuoteSafe for the output only.
        configuration.name = QuoteSafe(configuration.name);
        AppendFormat(text, "CONFIG {\n   NAME = \"%s\"\n   UUID = \"%s\"\n   DB = \"%s\"\n   TIME = %u\n}\n",
                     configuration.name.c_str(), QuoteSafe(configuration.uuid).c_str(),
                     QuoteSafe(configuration.db).c_str(), unsigned(configuration.time));
    }
    for (CDiskSession& session : m_sessions) {
        session.name = QuoteSafe(session.name);
        // A media letter of 0 goes out as a space, since %c would otherwise put a NUL character
        // into the text.
        AppendFormat(text,
                     "SESSION {\n   NAME = \"%s\"\n   UUID = \"%s\"\n   TIME = %u\n   MEDIA = ('%c', %d)\n",
                     session.name.c_str(), QuoteSafe(session.uuid).c_str(), unsigned(session.time),
                     session.mediaLetter == 0 ? ' ' : session.mediaLetter, session.driveType);
        AppendFormat(text, "   PATH = \"%s\"\n   TEMP = \"%s\"\n", QuoteSafe(session.path).c_str(),
                     QuoteSafe(session.temp).c_str());
        for (const CRangeInfo& range : session.ranges) {
            AppendFormat(text,
                         "   RANGE {\n      COUNT = %d\n      SIZE = %" PRId64 "\n      FROM = %" PRId64
                         "\n      TO = %" PRId64 "\n      DB = \"%s\"\n      PATH = \"%s\"\n   }\n",
                         int(range.count), range.size, range.from.Milliseconds(), range.to.Milliseconds(),
                         QuoteSafe(range.db).c_str(), QuoteSafe(range.path).c_str());
        }
        for (const CConfigInfo& entry : session.configurations) {
            // An entry without a UUID can only be named by its database, hence the extra DB
            // keyword before the string.
            if (entry.uuid.empty()) {
                AppendFormat(text, "   CONFIG = DB \"%s\"\n", QuoteSafe(entry.db).c_str());
            } else {
                AppendFormat(text, "   CONFIG = \"%s\"\n", QuoteSafe(entry.uuid).c_str());
            }
        }
        text += "}\n";
    }
    return text;
}
