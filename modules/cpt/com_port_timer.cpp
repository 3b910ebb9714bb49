#include "modules/cpt/com_port_timer.h"

#include "platform/user_interface.h"

#include <QTimer>
#include <new>

CComPortTimer::CComPortTimer() : m_timer(std::make_unique<QTimer>())
{
    QObject::connect(m_timer.get(), &QTimer::timeout, Context(), [this] { Deliver(); });
}

CComPortTimer::~CComPortTimer()
{
    CComPortTimer::Close();
}

bool CComPortTimer::Open(const CPT_LINK_SETTINGS& settings, const char* className, std::uint16_t receiveSize,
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
    if (!m_timer->isActive()) {
        m_timer->start(GetPollInterval());
    }
    return true;
}

bool CComPortTimer::Close()
{
    m_timer->stop();
    const bool closed = CComPort::Close();
    m_delivery = {};
    return closed;
}

void CComPortTimer::ChangePollInterval(int milliseconds)
{
    if (milliseconds == GetPollInterval()) {
        return;
    }
    SetPollInterval(milliseconds);
    if (m_timer->isActive()) {
        m_timer->start(milliseconds);
    }
}

bool CComPortTimer::IsTimerRunning() const
{
    return m_timer->isActive();
}

MessageBoxRequest CComPortTimer::OverflowWarning() const
{
    return {"Message buffer overflow", "COM simulater Error", MessageIcon::Warning, MessageButtons::Ok};
}

void CComPortTimer::Deliver()
{
    TakeReceived(m_delivery);
    if (m_delivery.empty()) {
        return;
    }
    if (m_callback) {
        m_callback(*this, m_delivery.data(), m_delivery.size());
    } else {
        OnData(m_delivery.data(), m_delivery.size());
    }
}
