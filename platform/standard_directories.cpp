/*
 * Finds two folders: Qt's writable location for the application's data, as path bytes, and the
 * parent of the executable that /proc/self/exe links to.
 */
#include "platform/standard_directories.h"

#include "platform/path_text.h"

#include <QStandardPaths>

std::string AppDataDirectory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return PathBytes(path);
}

std::filesystem::path ProgramDirectory()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}
