#pragma once

#include "modules/cpt/com_port_polling.h"

class QTimer;

// A link that delivers the received bytes every poll interval from a timer on the thread that opened
// it, to the callback or, without one, to OnData.
class CComPortTimer : public CComPortPolling
{
public:
    CComPortTimer();
    ~CComPortTimer() override;

    // Opens the link with a receive buffer of that size. With bit 0 of the settings' mode set, the
    // timer starts; false with code 6, the link closed, when the delivery buffer cannot be made.
    bool Open(const CPT_LINK_SETTINGS& settings, const char* className, std::uint16_t receiveSize,
              ComPortDataFn callback);
    bool Close() override;
    // A new interval restarts a running timer with it.
    void ChangePollInterval(int milliseconds);
    bool IsTimerRunning() const;

protected:
    MessageBoxRequest OverflowWarning() const override;

private:
    std::unique_ptr<QTimer> m_timer;
};
