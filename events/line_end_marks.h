#pragma once

#include <cstddef>
#include <cstdint>

// The bytes of a log that its reader looks at, found 64 at a time (a span).
//
// Places where lines end in the spans from data + at (at a multiple of 64): a lone CR or LF, or the CR of
// a CR LF pair. Each place is written to ends as its distance from data, in order, and the end of what
// was placed is returned; what is written past that end means nothing, so ends needs room for 64 places
// a span and kLineEndSlack more. The byte at each place becomes 0, the terminator of the line it ends. Each
// span's 'O's, the rare letter of ",PBRO," that the reader looks closely at, go to os, one word a span with
// the first byte in the lowest bit; after them comes one word with a bit for each span that holds any, so
// os needs room for spans + 1 words, and spans is at most 64. crBefore carries a CR that ends the last
// span into the next call; 0 before the first.
using LineEndPlacer = std::uint32_t* (*)(char* data, std::size_t at, std::size_t spans,
                                         std::uint64_t& crBefore, std::uint32_t* ends, std::uint64_t* os);

constexpr std::size_t kLineEndSlack = 16;

// With what every processor has.
std::uint32_t* PlaceLineEndsPortable(char* data, std::size_t at, std::size_t spans, std::uint64_t& crBefore,
                                     std::uint32_t* ends, std::uint64_t* os);
// With 32-byte vectors; only where the processor has them (nullptr elsewhere).
LineEndPlacer WideLineEndPlacer();
// With 64-byte vectors that gather the places of marked bytes; only where the processor has them.
LineEndPlacer WidestLineEndPlacer();
// The fastest this processor runs.
LineEndPlacer FastestLineEndPlacer();
