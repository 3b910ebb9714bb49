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

class CBlockLists
{
public:
    CBlockLists() = default;
    CBlockLists(const CBlockLists&) = delete;
    CBlockLists& operator=(const CBlockLists&) = delete;
    ~CBlockLists()
    {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = m_heads[c]) {
                m_heads[c] = block->next;
                ::operator delete(block);
            }
            m_counts[c] = 0;
        }
        m_closed = true;
    }

    void* Take(std::size_t c)
    {
        if (FreeBlock* block = m_heads[c]) {
            m_heads[c] = block->next;
            --m_counts[c];
            return block;
        }
        return ::operator new((c + 1) * kStep);
    }

    void Give(void* block, std::size_t c) noexcept
    {
        if (m_closed || m_counts[c] >= kKeptBytes / ((c + 1) * kStep)) {
            ::operator delete(block);
            return;
        }
        auto* free = static_cast<FreeBlock*>(block);
        free->next = m_heads[c];
        m_heads[c] = free;
        ++m_counts[c];
    }

private:
    std::array<FreeBlock*, kClasses> m_heads{};
    std::array<std::size_t, kClasses> m_counts{};
    bool m_closed = false;
};

thread_local CBlockLists t_lists;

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
    return t_lists.Take(SizeClass(size));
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
    t_lists.Give(block, SizeClass(size));
}
