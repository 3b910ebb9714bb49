#pragma once

#include "core/time_value.h"

#include <array>

// The phase of the current step inside the simulated period and the waves computed from it once per
// step, shared by every sentence generator of that step.
class CSimulationState
{
public:
    enum Wave
    {
        kSinFifthX, // sin(x/5)
        kSinHalfX,  // sin(x/2)
        kSinX,
        kSin2X,
        kSin3X,
        kSin4X,
        kSin5X,
        kSin6X,
        kSin8X,
        kSin9X,
        kCosX,
        kCos2X,
        kCos3X,
        kCos4X,
        kCos5X,
        kCos7X,
        kWaveCount
    };

    // Once per generation: the period's length and the angular rate 6.283 / length in ms.
    void SetPeriod(CTimeValue length);
    // At every step, before SimUpdateWaves.
    void SetStep(CTimeValue offset, CTimeValue time);

    double SimPhaseFraction() const;
    double SimPhaseAngle() const;
    void SimUpdateWaves();

    CTimeValue Offset() const { return m_offset; }
    CTimeValue CurrentTime() const { return m_currentTime; }
    double AngularRate() const { return m_angularRate; }
    double F() const { return m_f; }
    double operator[](Wave wave) const { return m_waves[wave]; }

private:
    CTimeValue m_periodLength;
    CTimeValue m_offset;
    CTimeValue m_currentTime;
    double m_angularRate = 0.0;
    double m_f = 0.0;
    std::array<double, kWaveCount> m_waves{};
};
