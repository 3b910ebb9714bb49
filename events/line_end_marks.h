#pragma once

#include <cstddef>
#include <cstdint>

// The bytes of a log that its reader looks at, found 64 at a time: one bit per byte, the first byte
// in the lowest bit.
struct LineEndMarks
{
    // A lone CR or LF, or the CR of a CR LF pair: where a line ends.
    std::uint64_t ends;
    // An 'O', the rare letter of ",PBRO," that the reader looks closely at.
    std::uint64_t os;
};

// Marks spans of 64 bytes from data, one LineEndMarks each; all of them may be read.
using LineEndMarker = void (*)(const char* data, std::size_t spans, LineEndMarks* marks);

// With what every processor has.
void MarkLineEndsPortable(const char* data, std::size_t spans, LineEndMarks* marks);
// With 32-byte vectors; only where the processor has them (nullptr elsewhere).
LineEndMarker WideLineEndMarker();
// The fastest this processor runs.
LineEndMarker FastestLineEndMarker();
