#include "events/block_pool.h"

#include <array>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes in steps of 32 bytes up to the largest pooled one.
constexpr std::size_t kStep = 32;
constexpr std::size_t kClasses = kLargestPooledBlock / kStep;
// What a thread keeps of one size at most, so that a burst of events leaves no lasting growth.
constexpr std::size_t kKeptBytes = std::size_t(4) << 20;

struct FreeBlock
{
    FreeBlock* next;
};

// Plain data, so that reaching it is one load: a thread_local with a destructor goes through a
// guard on every use. The clean-up at thread exit is armed once, by the first block kept.
struct BlockLists
{
    std::array<FreeBlock*, kClasses> heads;
    std::array<std::size_t, kClasses> counts;
    bool armed;
    bool closed;
};

constinit thread_local BlockLists t_lists{};

struct ListsCleanUp
{
    ListsCleanUp() = default;
    ListsCleanUp(const ListsCleanUp&) = delete;
    ListsCleanUp& operator=(const ListsCleanUp&) = delete;
    ~ListsCleanUp()
    {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = t_lists.heads[c]) {
                t_lists.heads[c] = block->next;
                ::operator delete(block);
            }
            t_lists.counts[c] = 0;
        }
        t_lists.closed = true;
    }
};

void ArmCleanUp()
{
    thread_local ListsCleanUp cleanUp;
    static_cast<void>(cleanUp);
    t_lists.armed = true;
}

void* Take(std::size_t c)
{
    if (FreeBlock* block = t_lists.heads[c]) {
        t_lists.heads[c] = block->next;
        --t_lists.counts[c];
        return block;
    }
    return ::operator new((c + 1) * kStep);
}

void Give(void* block, std::size_t c) noexcept
{
    if (t_lists.closed || t_lists.counts[c] >= kKeptBytes / ((c + 1) * kStep)) {
        ::operator delete(block);
        return;
    }
    if (!t_lists.armed) {
        ArmCleanUp();
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = t_lists.heads[c];
    t_lists.heads[c] = free;
    ++t_lists.counts[c];
}

std::size_t SizeClass(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / kStep;
}

} // namespace

void* TakeBlock(std::size_t size)
{
    if (!kPooled || size > kLargestPooledBlock) {
        return ::operator new(size);
    }
    return Take(SizeClass(size));
}

void GiveBlock(void* block, std::size_t size) noexcept
{
    if (block == nullptr) {
        return;
    }
    if (!kPooled || size > kLargestPooledBlock) {
        ::operator delete(block);
        return;
    }
    Give(block, SizeClass(size));
}
