/*
 * Fills the list of a demonstration copy from its text file. Read clears the rows and passes each
 * line that is neither empty nor a comment to TakeDemoLine, which resolves the folders through
 * FolderBelow and appends a row only when both are usable.
 */
#include "root/vdb_list_demo.h"

#include "core/izennorith.h"
#include "demomaker/demo_db_file.h"
#include "platform/message_box.h"
#include "platform/path_containment.h"
#include "platform/text_line_reader.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A folder field of "demodb.lst" below the configuration directory; the builder writes it with a
// leading separator. The directory itself is no VDB's folder.
std::string FolderBelow(const std::string& directory, const std::string& field)
{
    // Without its leading separators "/db/x" becomes "db/x"; left on, they would make the path
    // absolute and drop the directory when joined.
    const std::size_t start = field.find_first_not_of("/\\");
    const std::string name = start == std::string::npos ? std::string() : field.substr(start);
    if (!IsContainedName(name)) {
        return {};
    }
    const auto path = ContainedPath(directory, name);
    if (!path) {
        return {};
    }
    const fs::path folder = path->lexically_normal();
    const fs::path below = folder.lexically_relative(fs::path(directory).lexically_normal());
    return below.empty() || below == "." ? std::string() : folder.generic_string();
}

} // namespace

bool CVDBListDemo::Read()
{
    RemoveAll();
    const std::string directory = Root()->GetConfigDirectory();
    const std::string path = (fs::path(directory) / kFileName).string();
    CTextLineReader reader(path);
    // The list counts as loaded even when there is nothing to read.
    if (directory.empty() || !reader.IsOpen()) {
        SetLoaded();
        return true;
    }
    for (std::string line; reader.Next(line);) {
        if (!line.empty() && !line.starts_with(';')) {
            TakeDemoLine(line, directory);
        }
    }
    SetLoaded();
    // Rows taken before the read error stay in the list.
    if (reader.GetError() != 0) {
        ErrorBox("Unable to read the list of demonstration VDBs \"" + path + "\"\n" +
                 std::strerror(reader.GetError()));
        return false;
    }
    return true;
}

bool CVDBListDemo::TakeDemoLine(const std::string& line, const std::string& configDirectory)
{
    const auto fields = ParseDemoDbLine(line);
    if (!fields) {
        return false;
    }
    CVdbInfo row;
    row.name = (*fields)[0];
    row.directory = FolderBelow(configDirectory, (*fields)[1]);
    // Only an empty data field falls back to the VDB's folder; a refused one stays empty and drops
    // the row below.
    row.dataDirectory = (*fields)[2].empty() ? row.directory : FolderBelow(configDirectory, (*fields)[2]);
    row.origin = (*fields)[3];
    row.description = (*fields)[4];
    row.identifier = (*fields)[5];
    // A missing identifier is generated, and the row is dropped if that fails.
    if (row.directory.empty() || row.dataDirectory.empty() ||
        (row.identifier.empty() && !Common()->MakeGuidText(row.identifier))) {
        return false;
    }
    AppendRow(std::move(row));
    return true;
}
