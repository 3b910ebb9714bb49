// znr_simulate: writes a simulated recorder data tree from the command line, as the simulator
// dialog's "GO !" does.

#include "platform/clock.h"
#include "simulator/sim_random.h"
#include "simulator/simulated_recording_writer.h"
#include "simulator/simulator_settings.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

// The usage text goes to stderr whenever ParseArguments returns false, so a new option needs both
// a branch there and a line here.
constexpr const char* kUsage =
    "usage: znr_simulate [options] LOCATION BASENAME\n"
    "Writes LOCATION/BASENAME/vdrexport.txt and one minute folder per minute of the period.\n"
    "  --start YYYYMMDD,HHMMSS  period start (default 19990930,180000)\n"
    "  --minutes N              period length in minutes (default: to 18:20:25 of the default day)\n"
    "  --step MS                time step in milliseconds, 1 to 100000 (default 100)\n"
    "  --first N                number of the first minute folder (default 0)\n"
    "  --every-kind             every sentence kind and the error records (\"Use All\")\n";

// The whole text must be one decimal number: an empty text, "12x", "+5" and a number too large for
// int are all refused. The trailing characters are noticed only after value is written, so "12x"
// returns false but leaves 12 in it; callers must give up on false.
bool ReadInt(std::string_view text, int& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Fills the settings from the arguments; false on anything it does not understand.
bool ParseArguments(int argc, char** argv, SimulatorSettings& settings)
{
    int minutes = 0;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that comes last without its value matches no option branch, and as it begins
        // with "--" it cannot pass for a name either, so it ends in the final refusal.
        const bool hasValue = i + 1 < argc;
        if (arg == "--every-kind") {
            SetAllKindFlags(settings, true);
        } else if (arg == "--start" && hasValue) {
            if (!settings.periodStart.FromText(argv[++i])) {
                return false;
            }
        } else if (arg == "--minutes" && hasValue) {
            // Refusing lengths below 1 leaves 0 free to mean that the option was not given.
            if (!ReadInt(argv[++i], minutes) || minutes < 1) {
                return false;
            }
        } else if (arg == "--step" && hasValue) {
            if (!ReadInt(argv[++i], settings.timeStep)) {
                return false;
            }
        } else if (arg == "--first" && hasValue) {
            if (!ReadInt(argv[++i], settings.firstFolder)) {
                return false;
            }
        } else if (arg.rfind("--", 0) != 0 && positional < 2) {
            // The writer takes only absolute locations; on the command line a relative one is natural.
            if (positional++ == 0) {
                settings.location = std::filesystem::absolute(arg).string();
            } else {
                settings.baseName = std::string(arg);
            }
        } else {
            return false;
        }
    }
    // The loop leaves periodEnd alone, so subtracting the start of fresh settings gives the
    // default length, 20 min 25 s, even after --start has moved periodStart. With --start
    // 20000101,120000 alone, the period ends at 12:20:25.
    const CTimeValue defaultLength = settings.periodEnd - SimulatorSettings().periodStart;
    settings.periodEnd = settings.periodStart +
                         (minutes > 0 ? CTimeValue::FromMilliseconds(minutes * 60000LL) : defaultLength);
    return positional == 2;
}

} // namespace

int main(int argc, char** argv)
{
    SimulatorSettings settings;
    // A command line that is not understood exits with 2, a failed generation with 1.
    if (!ParseArguments(argc, argv, settings)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    CSystemClock clock;
    CSimRandom random(static_cast<std::uint32_t>(clock.Steady().count()));
    CSimulatedRecordingWriter writer(clock, random, nullptr);
    return writer.GenerateFiles(settings) ? 0 : 1;
}
