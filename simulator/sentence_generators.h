#pragma once

#include "core/time_value.h"
#include "simulator/simulation_state.h"

#include <cstdint>
#include <string>

class ISimRandom;

// One formatter per simulated sentence kind. Each returns the sentence body that follows the record
// prefix: no "$", no checksum, ending with "\n". Values come from the waves of the shared state; the
// alarm counter, the switch cycle and the PABB row live as long as this object (one per program run).
class CSentenceGenerators
{
public:
    explicit CSentenceGenerators(ISimRandom& random) : m_random(random) {}

    CSimulationState& State() { return m_state; }
    const CSimulationState& State() const { return m_state; }

    std::string FormatSimAlarm(int recordIndex, CTimeValue time, int identifier);
    std::string FormatSimRpm(int recordIndex, int cycle, int engine, std::int64_t offsetMs) const;
    std::string FormatSimGns(CTimeValue time) const;
    std::string FormatSimGll() const;
    std::string FormatSimGga() const;
    std::string FormatSimHdg() const;
    std::string FormatSimHdt() const;
    std::string FormatSimRsa() const;
    std::string FormatSimHtc() const;
    std::string FormatSimHtd() const;
    std::string FormatSimZda() const;
    std::string FormatSimVtg() const;
    std::string FormatSimVbw() const;
    std::string FormatSimMwv() const;
    std::string FormatSimDpt() const;
    std::string FormatSimDbk() const;
    std::string FormatSimDbs() const;
    std::string FormatSimDbt() const;
    std::string FormatSimXdrAngle() const;
    std::string FormatSimXdrGeneric() const;
    std::string FormatSimXdrSwitch(int recordIndex, int cycle);
    // letter: one of the transducer letters T C D H I F N P R U V
    std::string FormatSimXdrMulti(char letter);
    std::string FormatSimPxovq();
    std::string FormatSimPabb();

private:
    double Wave(CSimulationState::Wave w) const { return m_state[w]; }
    char Letter(const char* letters) const;
    std::string DepthSentence(const char* talker) const;
    std::string SteeringSentence(const char* talker, bool statusAtEnd) const;

    ISimRandom& m_random;
    CSimulationState m_state;
    std::uint32_t m_alarmCycle = 0; // counts on through every bit pattern
    std::int32_t m_switchLength = -1;
    bool m_switchLearned = false;
    std::int32_t m_pabbRow = 0;
};
