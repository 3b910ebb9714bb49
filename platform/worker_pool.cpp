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
        m_failure = nullptr;
    }
    m_wake.notify_all();
}

void CWorkerPool::Wait(const std::function<void()>& pump)
{
    std::unique_lock lock(m_mutex);
    while (!m_done.wait_for(lock, kPumpInterval, [this] { return m_finished == m_count; })) {
        if (pump) {
            lock.unlock();
            pump();
            lock.lock();
        }
    }
    m_work = nullptr;
    if (m_failure) {
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    }
}

void CWorkerPool::Serve(int thread)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || (m_work && m_next < m_count); });
        if (m_stop) {
            return;
        }
        const std::size_t item = m_next++;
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
        if (++m_finished == m_count) {
            m_done.notify_all();
        }
    }
}
