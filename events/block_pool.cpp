#include "events/block_pool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// An address-sanitised build never cuts a chunk twice: a block given back stays poisoned until its
// chunk goes back to the heap, so that a use after free is still caught.
constexpr bool kReuse = !kSanitized;

// Every block is preceded by the chunk it was cut from, null for a heap block.
struct Chunk;
constexpr std::size_t kPrefix = sizeof(Chunk*);
static_assert(kPrefix == kBlockAlignment);

constexpr std::size_t kChunkBytes = std::size_t(64) << 10;
// What a thread keeps of drained chunks at most, so that a burst of events leaves no lasting growth.
constexpr std::size_t kSpareChunks = (std::size_t(16) << 20) / kChunkBytes;
// Added to a chunk's count while its thread still cuts from it, so that it drains only afterwards.
constexpr std::int64_t kFilling = std::int64_t(1) << 40;

struct Chunk
{
    // Blocks cut and not yet given back, plus kFilling while being cut from. Its thread counts what it
    // cuts and gives back of it on its own until it retires the chunk.
    std::atomic<std::int64_t> live{kFilling};
    Chunk* nextSpare = nullptr;
};

constexpr std::size_t kHeader = (sizeof(Chunk) + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;

struct Pending
{
    Chunk* chunk;
    std::int64_t count;
};
constexpr std::size_t kPendingChunks = 4;

// Plain data, so that reaching it is one load: a thread_local with a destructor goes through a
// guard on every use. The clean-up at thread exit is armed once, by the first chunk the thread holds.
struct PoolThread
{
    Chunk* current;
    char* cursor;
    char* end;
    std::int64_t taken;    // blocks cut from current
    std::int64_t returned; // of those, given back on this thread
    // Blocks of other chunks are counted here and settled a chunk at a time: an atomic operation per
    // block costs more than the rest of giving it back. A minute's events come from a few chunks
    // at once (lines, then what decoding made of them).
    std::array<Pending, kPendingChunks> pending;
    std::size_t nextEvicted;
    Chunk* spares;
    std::size_t spareCount;
    int scopes;
    bool armed;
    bool closed;
};

constinit thread_local PoolThread t_pool{};

char* Start(Chunk* chunk)
{
    return reinterpret_cast<char*>(chunk) + kHeader;
}

void Poison(void* at, std::size_t size)
{
    ASAN_POISON_MEMORY_REGION(at, size);
}

void Unpoison(void* at, std::size_t size)
{
    ASAN_UNPOISON_MEMORY_REGION(at, size);
}

void FreeChunk(Chunk* chunk)
{
    Unpoison(chunk, kChunkBytes);
    chunk->~Chunk();
    ::operator delete(chunk);
}

void ArmCleanUp();

// A drained chunk is kept by the thread that drained it, up to kSpareChunks.
void Recycle(Chunk* chunk)
{
    PoolThread& pool = t_pool;
    if (!kReuse || pool.closed || pool.spareCount >= kSpareChunks) {
        FreeChunk(chunk);
        return;
    }
    if (!pool.armed) {
        ArmCleanUp();
    }
    chunk->nextSpare = pool.spares;
    pool.spares = chunk;
    ++pool.spareCount;
}

void Release(Chunk* chunk, std::int64_t n)
{
    if (chunk->live.fetch_sub(n, std::memory_order_acq_rel) == n) {
        Recycle(chunk);
    }
}

// The current chunk drains like any other once nothing more is cut from it.
void Retire(PoolThread& pool)
{
    if (Chunk* chunk = pool.current) {
        pool.current = nullptr;
        pool.cursor = pool.end = nullptr;
        Release(chunk, kFilling - pool.taken + pool.returned);
    }
}

void Settle(Pending& pending)
{
    if (Chunk* chunk = pending.chunk) {
        pending.chunk = nullptr;
        Release(chunk, pending.count);
    }
}

void Begin(PoolThread& pool, Chunk* chunk)
{
    pool.current = chunk;
    pool.cursor = Start(chunk);
    pool.end = reinterpret_cast<char*>(chunk) + kChunkBytes;
    pool.taken = 0;
    pool.returned = 0;
    Poison(pool.cursor, std::size_t(pool.end - pool.cursor));
}

// False once the thread has ended its pool.
bool NextChunk(PoolThread& pool)
{
    if (pool.closed) {
        return false;
    }
    if (!pool.armed) {
        ArmCleanUp();
    }
    Retire(pool);
    Chunk* chunk = pool.spares;
    if (chunk != nullptr) {
        pool.spares = chunk->nextSpare;
        --pool.spareCount;
        chunk->live.store(kFilling, std::memory_order_relaxed);
    } else {
        chunk = ::new (::operator new(kChunkBytes)) Chunk();
    }
    Begin(pool, chunk);
    return true;
}

struct PoolCleanUp
{
    PoolCleanUp() = default;
    PoolCleanUp(const PoolCleanUp&) = delete;
    PoolCleanUp& operator=(const PoolCleanUp&) = delete;
    ~PoolCleanUp()
    {
        // Chunks with blocks still out are freed by whoever gives the last one back.
        PoolThread& pool = t_pool;
        pool.closed = true;
        for (Pending& pending : pool.pending) {
            Settle(pending);
        }
        Retire(pool);
        while (Chunk* chunk = pool.spares) {
            pool.spares = chunk->nextSpare;
            FreeChunk(chunk);
        }
        pool.spareCount = 0;
    }
};

void ArmCleanUp()
{
    thread_local PoolCleanUp cleanUp;
    static_cast<void>(cleanUp);
    t_pool.armed = true;
}

constexpr std::size_t Rounded(std::size_t size)
{
    return (size + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
}

// The block at the chunk's cursor, which has room for need bytes.
void* CutAtCursor(PoolThread& pool, std::size_t need)
{
    char* at = pool.cursor;
    pool.cursor += need;
    ++pool.taken;
    Unpoison(at, need);
    *reinterpret_cast<Chunk**>(at) = pool.current;
    return at + kPrefix;
}

// Out of line, so that cutting from the current chunk saves no registers.
[[gnu::noinline]] void* TakeElsewhere(std::size_t size, std::size_t need)
{
    PoolThread& pool = t_pool;
    if (pool.scopes > 0 && size <= kLargestPooledBlock && NextChunk(pool)) {
        return CutAtCursor(pool, need);
    }
    auto* at = static_cast<char*>(::operator new(need));
    *reinterpret_cast<Chunk**>(at) = nullptr;
    return at + kPrefix;
}

// Once every block of the chunk being cut from is back, cutting starts again at its beginning, where
// the caches still hold it. Other threads have given back what live lacks of kFilling.
void GiveToCurrent(PoolThread& pool, Chunk* chunk)
{
    ++pool.returned;
    if (kReuse && pool.returned + (kFilling - chunk->live.load(std::memory_order_acquire)) == pool.taken) {
        chunk->live.store(kFilling, std::memory_order_relaxed);
        Begin(pool, chunk);
    }
}

[[gnu::noinline]] void GiveElsewhere(PoolThread& pool, Chunk* chunk)
{
    // A thread whose pool has ended settles at once: nothing would settle for it later.
    if (pool.closed) {
        Release(chunk, 1);
        return;
    }
    if (!pool.armed) {
        ArmCleanUp();
    }
    Pending& evicted = pool.pending[pool.nextEvicted];
    pool.nextEvicted = (pool.nextEvicted + 1) % kPendingChunks;
    Settle(evicted);
    evicted = {chunk, 1};
}

} // namespace

void* TakeBlock(std::size_t size)
{
    const std::size_t need = kPrefix + Rounded(size);
    PoolThread& pool = t_pool;
    if (pool.scopes > 0 && size <= kLargestPooledBlock && std::size_t(pool.end - pool.cursor) >= need) {
        return CutAtCursor(pool, need);
    }
    return TakeElsewhere(size, need);
}

void GiveBlock(void* block, std::size_t size) noexcept
{
    if (block == nullptr) {
        return;
    }
    char* at = static_cast<char*>(block) - kPrefix;
    Chunk* chunk = *reinterpret_cast<Chunk**>(at);
    if (chunk == nullptr) {
        ::operator delete(at);
        return;
    }
    Poison(at, kPrefix + Rounded(size));
    PoolThread& pool = t_pool;
    if (chunk == pool.current) {
        GiveToCurrent(pool, chunk);
        return;
    }
    for (Pending& pending : pool.pending) {
        if (pending.chunk == chunk) {
            ++pending.count;
            return;
        }
    }
    GiveElsewhere(pool, chunk);
}

BlockPoolScope::BlockPoolScope() noexcept
{
    ++t_pool.scopes;
}

BlockPoolScope::~BlockPoolScope()
{
    --t_pool.scopes;
}
