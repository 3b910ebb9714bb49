#include "platform/standard_directories.h"

#include <QFile>
#include <QStandardPaths>

std::string AppDataDirectory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QFile::encodeName(path).toStdString();
}

std::filesystem::path ProgramDirectory()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}
