/*
 * Threads started once share one batch at a time: under m_mutex a thread takes the next index,
 * runs the work unlocked, then records its end. m_wake tells the threads of new items or the stop;
 * m_done tells the waiting caller of an end. Start begins a batch, Extend may lengthen it, and
 * Wait and WaitFor block in WaitUntil, which also rethrows a failure. A batch must have ended
 * before the next Start, which resets the counters and replaces the work.
 */
#include "platform/worker_pool.h"

#include <chrono>
#include <utility>

namespace {

// How often the waiting caller pumps its user interface.
constexpr std::chrono::milliseconds kPumpInterval{25};

} // namespace

CWorkerPool::CWorkerPool(int threads)
{
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back(&CWorkerPool::Serve, this, i);
    }
}

// Items not yet taken are dropped, but a running one is finished before its thread can be joined.
CWorkerPool::~CWorkerPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void CWorkerPool::Run(std::size_t count, const Work& work, const std::function<void()>& pump)
{
    Start(count, work);
    Wait(pump);
}

void CWorkerPool::Start(std::size_t count, Work work)
{
    {
        const std::lock_guard lock(m_mutex);
        m_work = std::move(work);
        m_count = count;
        m_next = 0;
        m_finished = 0;
        m_itemDone.assign(count, false);
        m_failure = nullptr;
    }
    m_wake.notify_all();
}

void CWorkerPool::Extend(std::size_t count)
{
    std::size_t added = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (count <= m_count) {
            return;
        }
        added = count - m_count;
        m_count = count;
        m_itemDone.resize(count, false);
    }
    if (added == 1) {
        m_wake.notify_one();
    } else {
        m_wake.notify_all();
    }
}

void CWorkerPool::Wait(const std::function<void()>& pump)
{
    const auto allDone = [this] { return m_finished == m_count; };
    WaitUntil(SIZE_MAX, allDone, pump);
}

void CWorkerPool::WaitFor(std::size_t item, const std::function<void()>& pump)
{
    // An index past the batch counts as done, so waiting for it cannot hang.
    const auto itemDone = [this, item] { return item >= m_count || m_itemDone[item]; };
    WaitUntil(item, itemDone, pump);
}

template <class Done>
void CWorkerPool::WaitUntil(std::size_t awaited, const Done& done, const std::function<void()>& pump)
{
    std::unique_lock lock(m_mutex);
    m_awaited = awaited;
    while (!m_done.wait_for(lock, kPumpInterval, done)) {
        // The pump runs unlocked, so the threads go on meanwhile and it may call Extend itself.
        if (pump) {
            lock.unlock();
            pump();
            lock.lock();
        }
    }
    m_awaited = SIZE_MAX;
    // The failure may come from another item than the awaited one; taking it out here means it is
    // thrown only once.
    if (m_failure) {
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    }
}

void CWorkerPool::Serve(int thread)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // The work stays set after a batch, so Extend can wake the threads for more of it.
        m_wake.wait(lock, [this] { return m_stop || (m_work && m_next < m_count); });
        if (m_stop) {
            return;
        }
        const std::size_t item = m_next++;
        // The reference is used unlocked, which holds only while no Start replaces m_work.
        const Work& work = m_work;
        lock.unlock();
        std::exception_ptr failure;
        try {
            work(item, thread);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !m_failure) {
            m_failure = failure;
        }
        m_itemDone[item] = true;
        // With 10 items and item 3 awaited, only the end of item 3 and the tenth end notify the
        // caller.
        if (++m_finished == m_count || item == m_awaited) {
            m_done.notify_all();
        }
    }
}
