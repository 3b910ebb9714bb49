#pragma once

#include <filesystem>
#include <system_error>

// Copies a regular file over any regular file of that name and leaves the copy with the source's
// permissions and writable by its owner. The source is followed through a link; the target is not: a
// link in its place is refused as no regular file. The error is the errno of the call that failed, so a
// write cut short says why ("No space left on device", "File too large"); EINVAL when either is no
// regular file (a FIFO as the source fails at once), EEXIST when both are one file. A source that ends
// before the size it had when the copy began fails with a cause saying it changed while it was copied.
std::error_code CopyWritableFile(const std::filesystem::path& from, const std::filesystem::path& to);
