#pragma once

#include <filesystem>
#include <system_error>

// Copies a regular file over any regular file of that name (the source followed through a link, as
// the target is) and leaves the copy with the source's permissions and writable by its owner. The
// error is the errno of the call that failed, so a write cut short says why ("No space left on
// device", "File too large"); EINVAL when either is no regular file, EEXIST when both are one file.
std::error_code CopyWritableFile(const std::filesystem::path& from, const std::filesystem::path& to);
