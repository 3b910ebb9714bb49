#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The bridge sample: five minutes of a ship turning slowly to starboard in open water, with AIS
// traffic around it, radar and camera pictures, bridge audio and alarms, written from fixed numbers so
// that every run writes the same bytes.

inline constexpr int kSampleMinutes = 5;
inline constexpr int kSampleSeconds = kSampleMinutes * 60;

// A position in degrees (north and east positive), a course in degrees and a speed in knots.
struct ShipState
{
    double latitude = 0;
    double longitude = 0;
    double course = 0;
    double speed = 0;
};

// One line of a minute's log: its time offset in the minute and its text without the line end.
struct LogLine
{
    int offset = 0;
    std::string text;
};
using MinuteLogs = std::vector<std::vector<LogLine>>;

// A target of the traffic; message 21 is an aid to navigation, which does not move.
struct TrafficTarget
{
    std::uint32_t mmsi = 0;
    int message = 1;
    std::string name;
    std::string callSign;
    int shipType = 0;
    double north = 0; // start, nautical miles from the own ship's start
    double east = 0;
    double course = 0;
    double speed = 0;
};

ShipState OwnShipAt(int second);
ShipState TargetAt(const TrafficTarget& target, int second);
const std::vector<TrafficTarget>& TrafficTargets();

// Writes the file whole; throws, naming the file and the cause, when it cannot.
void WriteSampleFile(const std::filesystem::path& path, std::string_view bytes);

// "hhmmss.ss" of a second of the recording.
std::string SentenceTime(int second);
// Appends the line "code,offset,main,sub,payload" at that millisecond of the recording.
void AddRecord(MinuteLogs& logs, int code, int millisecond, int main, int sub, const std::string& payload);

void AddNavigation(MinuteLogs& logs);
void AddAisTraffic(MinuteLogs& logs);
void AddAlarms(MinuteLogs& logs, const std::filesystem::path& tree);
void AddPictures(MinuteLogs& logs, const std::filesystem::path& tree);
void AddAudio(MinuteLogs& logs, const std::filesystem::path& tree);

// Writes the conning layout for the sample, "bridge.cdc" in its stored (scrambled) form, with the
// bitmaps it names.
void WriteBridgeLayout(const std::filesystem::path& folder);
