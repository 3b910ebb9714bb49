/*
 * Delivers from a QTimer, so Deliver runs in the event loop of the link's thread and no thread has
 * to be joined on closing.
 */
#include "modules/cpt/com_port_timer.h"

#include "platform/user_interface.h"

#include <QTimer>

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
    if (!OpenPolling(settings, className, receiveSize, std::move(callback))) {
        return false;
    }
    if (IsDelivering() && !m_timer->isActive()) {
        m_timer->start(GetPollInterval());
    }
    return true;
}

bool CComPortTimer::Close()
{
    // Stopped first, so no tick delivers from a link being closed.
    m_timer->stop();
    return ClosePolling();
}

void CComPortTimer::ChangePollInterval(int milliseconds)
{
    // Starting a running timer begins its interval anew, so an unchanged value must not touch it;
    // otherwise repeated calls could put off the delivery.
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
