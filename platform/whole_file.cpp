#include "platform/whole_file.h"

#include "platform/path_text.h"

#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <memory>

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, int& error)
{
    bytes.clear();
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = errno != 0 ? errno : EIO;
        return false;
    }
    char buffer[16384];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, n);
    }
    if (std::ferror(file.get())) {
        error = errno != 0 ? errno : EIO;
        bytes.clear();
        return false;
    }
    error = 0;
    return true;
}

bool ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes, int& error)
{
    QSaveFile file(PathText(path));
    const auto size = qint64(bytes.size());
    errno = 0;
    // Qt's buffer hides a failed write until the flush, and a commit would not look at the flush's failure.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.flush()) {
        errno = 0;
        if (file.commit()) {
            error = 0;
            return true;
        }
    }
    // The file, if still open, is dropped unwritten when it goes.
    error = errno != 0 ? errno : EIO;
    return false;
}
