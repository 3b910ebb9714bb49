#pragma once

#include "modules/cpt/com_port.h"

#include <functional>

// Hands the bytes a polling link delivers to their user, on the link's delivering thread or timer.
using ComPortDataFn = std::function<void(CComPort& link, const std::uint8_t* bytes, std::size_t count)>;

// What the two polling links share: opening with a receive buffer of a chosen size, and handing the
// waiting bytes to the callback or, without one, to OnData.
class CComPortPolling : public CComPort
{
protected:
    // Opens the link with a receive buffer of that size; false when it does not open. With bit 0 of
    // the settings' mode set, the delivery buffer is made (false with code 6, the link closed, when
    // it cannot) and IsDelivering is true.
    bool OpenPolling(const CPT_LINK_SETTINGS& settings, const char* className, std::uint16_t receiveSize,
                     ComPortDataFn callback);
    bool IsDelivering() const { return m_delivering; }
    // Closes the link and forgets the delivery buffer.
    bool ClosePolling();
    void Deliver();

private:
    ComPortDataFn m_callback;
    std::vector<std::uint8_t> m_delivery;
    bool m_delivering = false;
};
