#pragma once

#include "modules/cpt/com_port_polling.h"

#include <condition_variable>
#include <thread>

// A link whose own thread delivers the received bytes every poll interval, to the callback or, without
// one, to OnData. The thread is joined when the link closes.
class CComPortThread : public CComPortPolling
{
public:
    ~CComPortThread() override;

    // Opens the link with a receive buffer of that size. With bit 0 of the settings' mode set, the
    // thread starts delivering; false with code 6 or 7, the link closed, when it cannot.
    bool Open(const CPT_LINK_SETTINGS& settings, const char* className, std::uint16_t receiveSize,
              ComPortDataFn callback);
    bool Close() override;

private:
    void PollThread();
    void StopThread();

    std::thread m_thread;
    std::mutex m_stopLock;
    std::condition_variable m_stopSignal;
    bool m_stop = false;
};
