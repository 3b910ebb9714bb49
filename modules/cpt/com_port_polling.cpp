/*
 * Opens a link with a receive buffer of the chosen size and, on each Deliver, hands over all
 * waiting bytes as one batch whose storage is reused by the next.
 */
#include "modules/cpt/com_port_polling.h"

#include <new>

bool CComPortPolling::OpenPolling(const CPT_LINK_SETTINGS& settings, const char* className,
                                  std::uint16_t receiveSize, ComPortDataFn callback)
{
    SetReceiveSize(receiveSize);
    if (!Open(settings, className)) {
        return false;
    }
    m_delivering = (settings.mode & CPT_LINK_SETTINGS::kDeliver) != 0;
    if (!m_delivering) {
        return true;
    }
    m_callback = std::move(callback);
    try {
        m_delivery.reserve(receiveSize);
    } catch (const std::bad_alloc&) {
        ClosePolling();
        SetLastError(kInputBuffer);
        return false;
    }
    return true;
}

bool CComPortPolling::ClosePolling()
{
    // Named in full because Close is virtual and the polling links' overrides call this method,
    // which would otherwise recurse.
    const bool closed = CComPort::Close();
    m_delivering = false;
    m_delivery = {};
    return closed;
}

void CComPortPolling::Deliver()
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
