/*
 * Runs the delivery on a thread that alternates between Deliver and a wait of one poll interval,
 * until StopThread sets the flag, wakes it and joins it.
 */
#include "modules/cpt/com_port_thread.h"

#include <chrono>
#include <system_error>

CComPortThread::~CComPortThread()
{
    CComPortThread::Close();
}

bool CComPortThread::Open(const CPT_LINK_SETTINGS& settings, const char* className, std::uint16_t receiveSize,
                          ComPortDataFn callback)
{
    if (!OpenPolling(settings, className, receiveSize, std::move(callback))) {
        return false;
    }
    if (!IsDelivering()) {
        return true;
    }
    m_stop = false;
    try {
        m_thread = std::thread([this] { PollThread(); });
    } catch (const std::system_error&) {
        ClosePolling();
        SetLastError(kThread);
        return false;
    }
    return true;
}

bool CComPortThread::Close()
{
    // The thread is joined first because ClosePolling frees the delivery buffer it uses.
    StopThread();
    return ClosePolling();
}

void CComPortThread::StopThread()
{
    if (!m_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(m_stopLock);
        m_stop = true;
    }
    m_stopSignal.notify_all();
    m_thread.join();
    m_stop = false;
}

void CComPortThread::PollThread()
{
    std::unique_lock lock(m_stopLock);
    while (!m_stop) {
        // The lock is free during delivery, so StopThread can set the flag meanwhile; its join
        // then waits until the callback has returned.
        lock.unlock();
        Deliver();
        lock.lock();
        m_stopSignal.wait_for(lock, std::chrono::milliseconds(GetPollInterval()), [this] { return m_stop; });
    }
}
