#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads that work through a batch of items together, while the thread that hands them the batch
// keeps its user interface alive.
class CWorkerPool
{
public:
    using Work = std::function<void(std::size_t item, int thread)>;

    explicit CWorkerPool(int threads);
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    int GetThreadCount() const { return int(m_threads.size()); }
    // Calls work once for every item below count, each thread taking the next free item, and returns
    // when all are done; the caller's thread calls pump meanwhile. What work throws is thrown here.
    void Run(std::size_t count, const Work& work, const std::function<void()>& pump);
    // Run in two halves, so that the caller can work between them: Start returns at once, Wait when
    // the items are done.
    void Start(std::size_t count, Work work);
    void Wait(const std::function<void()>& pump);
    // Hands out more items to the work Start gave, up to count; items keep being taken in order.
    void Extend(std::size_t count);
    // Returns when the item is done, which may be before those handed out ahead of it.
    void WaitFor(std::size_t item, const std::function<void()>& pump);

private:
    void Serve(int thread);
    template <class Done>
    void WaitUntil(std::size_t awaited, const Done& done, const std::function<void()>& pump);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Work m_work;
    std::size_t m_count = 0;
    std::size_t m_next = 0;
    std::size_t m_finished = 0;
    std::vector<bool> m_itemDone;
    // The item WaitFor waits for, so that only its end wakes the caller.
    std::size_t m_awaited = SIZE_MAX;
    std::exception_ptr m_failure;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};
