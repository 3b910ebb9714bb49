// znr_bridge_sample FOLDER
//
// Writes the bridge sample below FOLDER: the recorder data tree "bridge-5min" (five minutes of
// navigation, AIS traffic, radar and camera pictures, bridge audio and alarms) and the conning layout
// "layouts/bridge.cdc", with the bitmaps it names, bound to its sources. The same build writes the same bytes
// every time. Exits 1 when a file cannot be written, 2 for wrong arguments or an existing "bridge-5min".
#include "bridge_sample.h"

#include "core/text_utils.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// The recorder's sources: main number, name and its sub sources' names.
struct SampleSource
{
    int main;
    const char* name;
    std::vector<const char*> subs;
};

const std::vector<SampleSource>& Sources()
{
    static const std::vector<SampleSource> sources = {
        {40, "AIS", {"AIS transponder"}},  {50, "Radar", {"X-band radar"}},
        {51, "Camera", {"Bow camera"}},    {60, "Bridge audio", {"Microphone 1", "Microphone 2"}},
        {100, "Alarm", {"Bridge alarms"}}, {320, "GPS", {"GPS 1"}},
        {410, "Gyro", {"Gyro 1"}},         {500, "Rudder", {"Rudder angle"}},
        {600, "Time", {"GPS time"}},       {700, "Course", {"GPS course"}},
        {800, "Speed", {"Speed log"}},     {900, "Wind", {"Anemometer"}},
        {1000, "Depth", {"Echo sounder"}}, {1400, "Engines", {"Engine speeds"}},
        {2500, "PXOVQ", {"Fire central"}}, {2700, "Alarm system", {"Alarm panel"}},
    };
    return sources;
}

std::string Description()
{
    std::string text = "# QWMTZNRQAVEF0100\r\n# Written by znr_bridge_sample\r\n"
                       "FILEID 20240514-0900-4000-8000-000000000000\r\nFORMATVERSION 1,0\r\n"
                       "VESSELID 265999000\r\nCONFIG 3\r\n   FORMATVERSION 2,0\r\n   DATE 2024-05-14\r\n"
                       "   TIME 09:00\r\n   USER Zennorith\r\n   VESSELNAME Quorvast boat\r\n";
    for (const SampleSource& source : Sources()) {
        text += StringFormat("   CHANNEL %d,%s\r\n", source.main, source.name);
        for (std::size_t i = 0; i < source.subs.size(); ++i) {
            text += StringFormat("      SUB %zu,%s,VDR-M1,VDR,1\r\n", i + 1, source.subs[i]);
        }
        text += "   END\r\n";
    }
    return text + "END\r\n";
}

// A minute's log: the recorder's identification, its time at both ends and the records between.
std::string MinuteLog(int minute, std::vector<LogLine> lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LogLine& a, const LogLine& b) { return a.offset < b.offset; });
    std::string text = StringFormat("0,20240514-0900-4000-8000-0000000000%02d\r\n1,1,0\r\n2,1,0\r\n3,3\r\n"
                                    "4,265999000,Quorvast boat\r\n5,0,20240514,09%02d00.000\r\n",
                                    minute, minute);
    for (const LogLine& line : lines) {
        text += line.text + "\r\n";
    }
    return text + StringFormat("5,60000,20240514,09%02d00.000\r\n", minute + 1);
}

void WriteSample(const fs::path& folder)
{
    const fs::path tree = folder / "bridge-5min";
    for (int minute = 0; minute < kSampleMinutes; ++minute) {
        fs::create_directories(tree / "00" / "00" / "00" / StringFormat("%02d", minute));
    }
    MinuteLogs logs(kSampleMinutes);
    AddNavigation(logs);
    AddAisTraffic(logs);
    AddAlarms(logs, tree);
    AddPictures(logs, tree);
    AddAudio(logs, tree);
    for (int minute = 0; minute < kSampleMinutes; ++minute) {
        WriteSampleFile(tree / "00" / "00" / "00" / StringFormat("%02d", minute) / "vdrevent.log",
                        MinuteLog(minute, logs[std::size_t(minute)]));
    }
    WriteSampleFile(tree / "vdrexport.txt", Description());
    fs::create_directories(folder / "layouts");
    WriteBridgeLayout(folder / "layouts");
}

} // namespace

void WriteSampleFile(const fs::path& path, std::string_view bytes)
{
    if (int error = 0; !ReplaceWholeFile(path, bytes, error)) {
        throw std::runtime_error(path.string() + ": " + std::strerror(error));
    }
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: znr_bridge_sample FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    if (fs::exists(folder / "bridge-5min")) {
        std::fprintf(stderr, "%s already exists\n", (folder / "bridge-5min").c_str());
        return 2;
    }
    try {
        WriteSample(folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
