#include "modules/cpt/com_port_thread.h"

#include <chrono>
#include <new>
#include <system_error>

CComPortThread::~CComPortThread()
{
    CComPortThread::Close();
}

bool CComPortThread::Open(const CPT_LINK_SETTINGS& settings, const char* className, std::uint16_t receiveSize,
                          ComPortDataFn callback)
{
    SetReceiveSize(receiveSize);
    if (!CComPort::Open(settings, className)) {
        return false;
    }
    if ((settings.mode & CPT_LINK_SETTINGS::kDeliver) == 0) {
        return true;
    }
    m_callback = std::move(callback);
    try {
        m_delivery.reserve(receiveSize);
    } catch (const std::bad_alloc&) {
        CComPort::Close();
        SetLastError(kInputBuffer);
        return false;
    }
    m_stop = false;
    try {
        m_thread = std::thread([this] { PollThread(); });
    } catch (const std::system_error&) {
        CComPort::Close();
        SetLastError(kThread);
        return false;
    }
    return true;
}

bool CComPortThread::Close()
{
    StopThread();
    const bool closed = CComPort::Close();
    m_delivery = {};
    return closed;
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
        lock.unlock();
        TakeReceived(m_delivery);
        if (!m_delivery.empty()) {
            if (m_callback) {
                m_callback(*this, m_delivery.data(), m_delivery.size());
            } else {
                OnData(m_delivery.data(), m_delivery.size());
            }
        }
        lock.lock();
        m_stopSignal.wait_for(lock, std::chrono::milliseconds(GetPollInterval()), [this] { return m_stop; });
    }
}
