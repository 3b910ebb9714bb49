/*
 * Turns the offset into the period into a phase and the waves the formatters read. SetPeriod must
 * come first because the fraction divides by its length; then each step calls SetStep before
 * SimUpdateWaves.
 */
#include "simulator/simulation_state.h"

#include <cmath>

void CSimulationState::SetPeriod(CTimeValue length)
{
    m_periodLength = length;
    m_angularRate = 6.283 / static_cast<double>(length.Milliseconds());
}

void CSimulationState::SetStep(CTimeValue offset, CTimeValue time)
{
    m_offset = offset;
    m_currentTime = time;
}

double CSimulationState::SimPhaseFraction() const
{
    return static_cast<double>(m_offset.Milliseconds()) / static_cast<double>(m_periodLength.Milliseconds());
}

double CSimulationState::SimPhaseAngle() const
{
    return SimPhaseFraction() * 6.28318534;
}

void CSimulationState::SimUpdateWaves()
{
    m_f = SimPhaseFraction();
    const double x = SimPhaseAngle();
    // Order must match enum Wave, which indexes this array; a swap would still compile.
    m_waves = {std::sin(x / 5), std::sin(x / 2), std::sin(x),     std::sin(2 * x),
               std::sin(3 * x), std::sin(4 * x), std::sin(5 * x), std::sin(6 * x),
               std::sin(8 * x), std::sin(9 * x), std::cos(x),     std::cos(2 * x),
               std::cos(3 * x), std::cos(4 * x), std::cos(5 * x), std::cos(7 * x)};
}
