#pragma once

#include "simulator/sentence_generators.h"
#include "simulator/simulated_kinds.h"

#include <array>
#include <filesystem>
#include <string>

class IClock;
class IZnrUserInterface;
class ISimRandom;
class CCrLfTextFile;
struct SimulatorSettings;

// Writes one synthetic recorder data tree: below location/baseName the description file
// "vdrexport.txt" and one folder per minute of the period, named by a running eight-digit number
// split into four two-digit levels, each holding "vdrevent.log". One writer lives as long as the
// program: each kind's walk over its channels, and the generators' counters, go on from one
// generation to the next.
class CSimulatedRecordingWriter
{
public:
    // ui may be null: no wait cursor, no progress, messages go to the message-box target.
    CSimulatedRecordingWriter(const IClock& clock, ISimRandom& random, IZnrUserInterface* ui);

    // True when the whole tree was written; otherwise one message said why, and what was written
    // before the failure stays.
    bool GenerateFiles(const SimulatorSettings& settings);

private:
    struct Walk
    {
        bool started = false;
        int record = 0;
        int cycle = 0;
        int channel = 0;
        int subChannel = 0;
        int inner = 0; // identifier (ALR) or engine (RPM)
    };
    struct Run;

    static void Advance(Walk& walk, SimKindCounts counts);
    bool Generate(const SimulatorSettings& settings, std::string& failure);
    bool WriteRecording(Run& run, std::string& failure);
    bool WriteDescription(const Run& run, std::string& failure);
    bool WriteMinutes(Run& run, std::int64_t minutes, CTimeValue start, std::string& failure);
    bool WriteMinute(Run& run, int minute, CTimeValue start, std::string& failure);
    void AppendStep(const Run& run, int t, std::string& out);
    void AppendRecord(const Run& run, const SimKindInfo& info, int t, std::string& out);
    std::string Body(const SimKindInfo& info, const Walk& walk);
    void ShowMessage(const std::string& text);

    const IClock& m_clock;
    ISimRandom& m_random;
    IZnrUserInterface* m_ui;
    CSentenceGenerators m_generators;
    std::array<Walk, kSimKindCount> m_walks{};
};
