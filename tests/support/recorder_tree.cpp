/*
 * Builds recorder data on disk with the simulator and then adjusts its file times.
 * MakeRecorderTree copies the options into simulator settings and runs the writer with a fixed
 * clock and seed; StampMinuteLogs can afterwards date the logs through SetWriteTime.
 */
#include "support/recorder_tree.h"

#include "events/minute_directory.h"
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
    // The end is counted from the settings' default start: 3 minutes give 180000 ms. The LL suffix
    // keeps the product in 64 bits.
    settings.periodEnd = settings.periodStart + CTimeValue::FromMilliseconds(options.minutes * 60000LL);
    if (options.everyKind) {
        SetAllKindFlags(settings, true);
    }
    if (!writer.GenerateFiles(settings)) {
        // ADD_FAILURE does not stop the test, so a caller still has to look at the empty path.
        ADD_FAILURE() << "the simulator refused to write " << options.baseName << " below " << location;
        return {};
    }
    return location / options.baseName;
}

void SetWriteTime(const std::filesystem::path& file, CTimeValue time)
{
    using namespace std::chrono;
    const CTimeValue epoch(1970, 1, 1, 0, 0, 0, 0);
    const sys_time<milliseconds> since(milliseconds((time - epoch).Milliseconds()));
    std::error_code ec;
    // from_sys converts to the file clock, whose epoch may differ from 1970.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::from_sys(since), ec);
    EXPECT_FALSE(ec) << file;
}

void StampMinuteLogs(const std::filesystem::path& tree, std::uint32_t first, int count, CTimeValue written)
{
    for (int n = 0; n < count; ++n) {
        const std::filesystem::path log =
            tree / MinuteDirectoryPath(first + std::uint32_t(n)) / "vdrevent.log";
        if (std::filesystem::exists(log)) {
            // The offset follows the minute's number, not the logs found: if the second of three
            // logs is missing, the third still gets `written` plus 120000 ms.
            SetWriteTime(log, written + CTimeValue::FromMilliseconds(std::int64_t(n) * 60000));
        }
    }
}
