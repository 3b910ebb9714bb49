#pragma once

#include <cstddef>

// Small heap blocks kept for reuse by the thread that frees them. Decoding makes and frees events,
// their texts and their records by the thousand a minute, and the general heap took a quarter of
// that time. Blocks larger than kLargestPooledBlock come from the heap and go back to it; so do all
// blocks in an address-sanitised build, so that a use after free is still caught.
inline constexpr std::size_t kLargestPooledBlock = 256;

// A block of at least size bytes, aligned as operator new aligns; never null (throws bad_alloc).
void* TakeBlock(std::size_t size);
// Gives back a block that TakeBlock gave for the same size; null is ignored.
void GiveBlock(void* block, std::size_t size) noexcept;
