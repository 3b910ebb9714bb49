#include "support/recorder_tree.h"

#include "simulator/sim_random.h"
#include "simulator/simulated_recording_writer.h"
#include "simulator/simulator_settings.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

std::filesystem::path MakeRecorderTree(const std::filesystem::path& location,
                                       const RecorderTreeOptions& options)
{
    FakeClock clock;
    clock.now =
        std::chrono::system_clock::time_point(std::chrono::seconds(1765650065)); // 2025-12-13 18:21:05 UTC
    CSimRandom random(1);
    CSimulatedRecordingWriter writer(clock, random, nullptr);

    SimulatorSettings settings;
    settings.location = location.string();
    settings.baseName = options.baseName;
    settings.timeStep = options.timeStep;
    settings.firstFolder = options.firstFolder;
    settings.periodEnd = settings.periodStart + CTimeValue::FromMilliseconds(options.minutes * 60000LL);
    if (options.everyKind) {
        SetAllKindFlags(settings, true);
    }
    if (!writer.GenerateFiles(settings)) {
        ADD_FAILURE() << "the simulator refused to write " << options.baseName << " below " << location;
        return {};
    }
    return location / options.baseName;
}
