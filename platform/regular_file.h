#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

// Files named by recorded input are opened only when they are regular files: a FIFO or a device in
// their place would block a reader or never end.

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A descriptor for reading, or -1 with the errno of the failure (EINVAL for what is no regular file);
// the open file's status when asked for.
int OpenRegularFile(const std::filesystem::path& path, int& error, struct stat* opened = nullptr);

// The same as a stream for binary reading; null with the errno of the failure.
FilePtr OpenRegularStream(const std::filesystem::path& path, int& error);
