#pragma once

#include <cstddef>

// Blocks for events, their texts and their values. While a decode queue works (inside a
// BlockPoolScope) they are cut one after another from large chunks of the thread, so that a minute's
// events lie in the order they are made and read, and making one costs a few instructions. A chunk is
// cut again once every block cut from it is given back. Outside a scope, and above
// kLargestPooledBlock, blocks come from the heap: an event kept for long pins no chunk. Any thread
// may give any block back.
inline constexpr std::size_t kLargestPooledBlock = 1024;
// Blocks are aligned for every value an event holds, not as operator new aligns.
inline constexpr std::size_t kBlockAlignment = 8;

// A block of at least size bytes; never null (throws bad_alloc).
void* TakeBlock(std::size_t size);
// Gives back a block that TakeBlock gave for the same size; null is ignored.
void GiveBlock(void* block, std::size_t size) noexcept;

// Blocks taken on this thread while one lives come from its chunks. Scopes nest.
class BlockPoolScope
{
public:
    BlockPoolScope() noexcept;
    ~BlockPoolScope();
    BlockPoolScope(const BlockPoolScope&) = delete;
    BlockPoolScope& operator=(const BlockPoolScope&) = delete;
};
