#pragma once

#include "platform/copy_ways.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <unistd.h>

constexpr off_t kNoStop = std::numeric_limits<off_t>::max();

// The system's way number `kWay` (0 copy_file_range, 1 sendfile, 2 read and write), ending once the
// source stands at `kStop` bytes: with 0, as a file system that stops a kernel way mid-file does, or
// failing with `kError`. Every copy opens its source anew, so where the source stands is how far that
// file's copy has come.
template <std::size_t kWay, off_t kStop = kNoStop, int kError = 0>
ssize_t CutWay(int in, int out, std::size_t count)
{
    const off_t at = ::lseek(in, 0, SEEK_CUR);
    if (at < 0) {
        return -1;
    }
    if (at >= kStop) {
        errno = kError;
        return kError == 0 ? 0 : -1;
    }
    return CCopyWays::System()[kWay](in, out,
                                     std::size_t(std::min<std::uint64_t>(count, std::uint64_t(kStop - at))));
}
