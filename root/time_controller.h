#pragma once

#include "core/itime_controller.h"

class ITimeRuler;

// Drives the main window's ruler; a position with flag 1 also reaches the current VDB's channels as
// a POS command.
class CTimeController final : public ITimeController
{
public:
    // The main window's ruler once it exists; null again before it goes.
    void SetRuler(ITimeRuler* ruler) { m_ruler = ruler; }

    void Reset() override;
    void SetRange(int mode, CTimeValue begin, CTimeValue end) override;
    void SetPosition(CTimeValue time, int flags) override;
    CTimeValue GetPosition() const override;
    CTimeValue GetBegin() const override { return m_dataBegin; }
    CTimeValue GetEnd() const override { return m_dataEnd; }
    CTimeValue GetRulerTimeA() const override;
    CTimeValue GetRulerTimeB() const override;
    CTimeValue GetRulerTimeC() const override;
    CTimeValue GetRulerTimeD() const override;

private:
    ITimeRuler* m_ruler = nullptr;
    CTimeValue m_dataBegin;
    CTimeValue m_dataEnd;
    CTimeValue m_visibleBegin;
    CTimeValue m_visibleEnd;
};
