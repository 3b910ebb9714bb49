/*
 * Computes where the own ship and the traffic are at any second of the sample and turns that into
 * NMEA and AIS sentences in the minute logs. AddNavigation and AddAisTraffic walk through the
 * seconds, ask OwnShipAt and TargetAt for the state, format it and hand the text to AddRecord,
 * which files it under its minute. Everything is a pure function of the second, so other users of
 * the two position functions, such as the radar pictures, agree with the sentences. The caller
 * must give the logs one entry for each of the five minutes beforehand.
 */
#include "bridge_sample.h"

#include "core/text_utils.h"
#include "support/ais_encoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kStartLatitude = 57.5;
constexpr double kStartLongitude = 11.0 + 20.0 / 60;
constexpr double kDegree = std::numbers::pi / 180;

double Wrap360(double degrees)
{
    // std::fmod keeps the sign of its first operand, hence the added turn: -4 gives -4, then 356.
    // The outer call brings values of 360 and more back, so 370 gives 10.
    return std::fmod(std::fmod(degrees, 360) + 360, 360);
}

// Moves a position by a distance in nautical miles north and east.
ShipState Moved(ShipState state, double north, double east)
{
    // A nautical mile is one minute of latitude. A minute of longitude shrinks with the cosine of
    // the latitude, taken here after the move north: near 57.5 degrees a mile east is about 0.031
    // degrees, against 0.017 for a mile north.
    state.latitude += north / 60;
    state.longitude += east / (60 * std::cos(state.latitude * kDegree));
    return state;
}

// "ddmm.mmmm" (or "dddmm.mmmm") and its hemisphere letter.
std::string Angle(double degrees, int degreeDigits, char positive, char negative)
{
    // The sign is dropped before the split and returns as the hemisphere letter. 57.5 with two
    // digits becomes "5730.0000,N"; the width of 7 pads minutes under 10 with a zero.
    const double magnitude = std::fabs(degrees);
    const int whole = int(magnitude);
    return StringFormat("%0*d%07.4f,%c", degreeDigits, whole, (magnitude - whole) * 60,
                        degrees < 0 ? negative : positive);
}

// The own ship turns from 040 to 055 degrees at a steady rate between 60 s and 240 s.
double OwnHeading(int second)
{
    // The clamp holds 40 before the turn and 55 after it; at 150 s it gives 40 + 15 * 90 / 180 =
    // 47.5.
    return 40.0 + 15.0 * std::clamp(second - 60, 0, 180) / 180;
}

double OwnSpeed(int second)
{
    return 12.0 + 0.3 * std::sin(second / 40.0);
}

void AddSecond(MinuteLogs& logs, int second)
{
    const ShipState own = OwnShipAt(second);
    const int t = second * 1000;
    const std::string time = SentenceTime(second);
    // The same bounds as the clamp in OwnHeading, so that the rudder is over exactly while the
    // heading changes; change them together.
    const bool turning = second >= 60 && second < 240;
    const double depth = 24.0 - 6.0 * second / kSampleSeconds + 0.4 * std::sin(second / 7.0);
    const double windFrom = 250 + 5 * std::sin(second / 23.0);
    const double windSpeed = 18 + 2 * std::sin(second / 11.0);
    const double rpm = 96 + 2 * std::sin(second / 30.0);
    AddRecord(logs, 13, t + 10, 320, 1,
              "GPGGA," + time + "," + Angle(own.latitude, 2, 'N', 'S') + "," +
                  Angle(own.longitude, 3, 'E', 'W') + ",1,09,0.9,14.2,M,38.6,M,,");
    AddRecord(logs, 13, t + 20, 410, 1, StringFormat("HEHDT,%.1f,T", own.course));
    // The magnetic course is the true one less 4 degrees, 36 for 40, and the last speed is in
    // km/h.
    AddRecord(logs, 13, t + 30, 700, 1,
              StringFormat("GPVTG,%.1f,T,%.1f,M,%.1f,N,%.1f,K,A", own.course, Wrap360(own.course - 4),
                           own.speed, own.speed * 1.852));
    AddRecord(logs, 13, t + 40, 800, 1,
              StringFormat("VDVBW,%.2f,0.05,A,%.2f,0.02,A", own.speed - 0.2, own.speed));
    // The wind angle is relative to the bow: wind from 250 on heading 40 reads 210.
    AddRecord(logs, 13, t + 50, 900, 1,
              StringFormat("WIMWV,%.1f,R,%.1f,N,A", Wrap360(windFrom - own.course), windSpeed));
    AddRecord(logs, 13, t + 60, 1000, 1, StringFormat("SDDPT,%.1f,0.5", depth));
    AddRecord(logs, 13, t + 70, 500, 1,
              StringFormat("AGRSA,%.1f,A,,V", turning ? 4.5 : 0.5 * std::sin(second / 9.0)));
    AddRecord(logs, 13, t + 80, 1400, 1,
              StringFormat("IIXDR,T,%.1f,R,ME-PORT,T,%.1f,R,ME-STBD", rpm, rpm - 1.5));
    AddRecord(logs, 13, t + 90, 600, 1, "GPZDA," + time + StringFormat(",%02d,%02d,%04d,00,00", 14, 5, 2024));
}

std::int32_t AisAngle(double degrees)
{
    // AIS counts angles in ten-thousandths of a minute, 600000 to the degree: 57.5 becomes
    // 34500000, and even 180 degrees fits in 32 bits.
    return std::int32_t(std::lround(degrees * 600000));
}

// The fields every moving report shares.
template <typename Report>
void SetMotion(Report& m, const TrafficTarget& target, const ShipState& state, int second)
{
    m.mmsi = target.mmsi;
    m.speed = int(std::lround(state.speed * 10));
    m.latitude = AisAngle(state.latitude);
    m.longitude = AisAngle(state.longitude);
    // The modulo comes after rounding, since 359.96 rounds to 3600 tenths, which has to be sent as
    // 0; the heading below needs the same.
    m.course = int(std::lround(state.course * 10)) % 3600;
    m.heading = int(std::lround(state.course)) % 360;
    m.timeStamp = second % 60;
}

std::vector<std::string> ClassAReport(const TrafficTarget& target, const ShipState& state, int second,
                                      const AisSentenceOptions& options = {})
{
    AisPositionReport m;
    m.type = target.message;
    SetMotion(m, target, state, second);
    return AisSentences(m.Bits(), options);
}

std::vector<std::string> StaticData(const TrafficTarget& target)
{
    AisStaticVoyageData m;
    m.mmsi = target.mmsi;
    m.imo = 9000000 + target.mmsi % 100000;
    m.callSign = target.callSign;
    m.name = target.name;
    m.shipType = target.shipType;
    m.dimension = {120, 20, 10, 10};
    m.draught = 72;
    m.destination = "GOTEBORG";
    m.etaMonth = 5;
    m.etaDay = 14;
    m.etaHour = 18;
    m.etaMinute = 0;
    // This message is too long for one sentence, and the identifier marks the parts that belong
    // together. The remainder plus 1 keeps it within 1 to 9.
    return AisSentences(m.Bits(), {.identifier = int(target.mmsi % 9) + 1});
}

// What a target sends in a second, by its kind: position every 10 s (class B every 30 s), names and
// static data once a minute.
std::vector<std::string> TargetSentences(const TrafficTarget& target, int second)
{
    const ShipState state = TargetAt(target, second);
    // The last digit of the MMSI shifts each target's schedule, so that they do not all send in
    // the same second: the yacht, with 4, reports at 26 s, 56 s and so on.
    const int phase = int(target.mmsi % 10);
    switch (target.message) {
    case 18: {
        if ((second + phase) % 30 != 0) {
            return {};
        }
        AisClassBReport m;
        SetMotion(m, target, state, second);
        return AisSentences(m.Bits());
    }
    case 19: {
        if ((second + phase) % 60 != 0) {
            return {};
        }
        AisExtendedClassBReport m;
        SetMotion(m, target, state, second);
        m.name = target.name;
        m.shipType = target.shipType;
        m.dimension = {8, 4, 2, 2};
        return AisSentences(m.Bits());
    }
    case 21: {
        if ((second + phase) % 60 != 0) {
            return {};
        }
        AisAidToNavigationReport m;
        m.mmsi = target.mmsi;
        m.aidType = 22;
        m.name = target.name;
        m.latitude = AisAngle(state.latitude);
        m.longitude = AisAngle(state.longitude);
        return AisSentences(m.Bits());
    }
    default:
        // A remainder of 5 is never a multiple of 10, so static data cannot displace a position
        // report. With phase 1 it goes out at 4 s and 64 s, positions at 9 s, 19 s and so on.
        if ((second + phase) % 60 == 5) {
            return StaticData(target);
        }
        return (second + phase) % 10 == 0 ? ClassAReport(target, state, second) : std::vector<std::string>{};
    }
}

} // namespace

// Adds up one-second steps from the start, each with the heading and speed at its beginning,
// because the track curves. The cost grows with the second asked for; second 0 takes no step and
// gives the start itself.
ShipState OwnShipAt(int second)
{
    ShipState state{kStartLatitude, kStartLongitude, OwnHeading(0), OwnSpeed(0)};
    for (int s = 0; s < second; ++s) {
        const double course = OwnHeading(s) * kDegree;
        const double miles = OwnSpeed(s) / 3600;
        state = Moved(state, miles * std::cos(course), miles * std::sin(course));
    }
    state.course = OwnHeading(second);
    state.speed = OwnSpeed(second);
    return state;
}

// A straight track needs no steps: 14 knots for 300 s is 14 * 300 / 3600, about 1.17 miles along
// the course. With speed 0 the target stays at its start.
ShipState TargetAt(const TrafficTarget& target, int second)
{
    const double miles = target.speed * second / 3600;
    const double course = target.course * kDegree;
    ShipState start =
        Moved({kStartLatitude, kStartLongitude, target.course, target.speed}, target.north, target.east);
    return Moved(start, miles * std::cos(course), miles * std::sin(course));
}

// The list is built once and shared by reference. The last digits of the MMSIs set the sending
// phase, so a new target is best given one not yet used.
const std::vector<TrafficTarget>& TrafficTargets()
{
    // A ship meeting the own ship close to starboard, one crossing ahead, one overtaking, a yacht, a
    // fishing boat and a light buoy.
    static const std::vector<TrafficTarget> targets = {
        {219000001, 1, "NORDIC STAR", "OXNS2", 70, 1.55, 1.45, 225, 14},
        {265000002, 3, "BALTIC TRADER", "SBTR3", 80, 0.9, 2.1, 300, 10},
        {257000003, 1, "KATTEGAT", "LAKG4", 60, -0.7, -0.5, 43, 16},
        {219000004, 18, "SEA BREEZE", "", 36, 1.2, 0.2, 180, 5},
        {219000005, 19, "FISKER 7", "", 30, 1.4, -1.2, 90, 7},
        {992190006, 21, "NIDINGEN", "", 0, 0.45, 1.25, 0, 0},
    };
    return targets;
}

std::string SentenceTime(int second)
{
    // The recording starts at 09:00:00, so second 75 gives "090115.00".
    return StringFormat("%02d%02d%02d.00", 9, second / 60, second % 60);
}

void AddRecord(MinuteLogs& logs, int code, int millisecond, int main, int sub, const std::string& payload)
{
    // Millisecond 75600 goes to logs[1] with offset 15600. The index is not checked, so the minute
    // must exist.
    const int offset = millisecond % 60000;
    logs[std::size_t(millisecond / 60000)].push_back(
        {offset, StringFormat("%d,%d,%d,%d,", code, offset, main, sub) + payload});
}

void AddNavigation(MinuteLogs& logs)
{
    for (int second = 0; second < kSampleSeconds; ++second) {
        AddSecond(logs, second);
    }
}

void AddAisTraffic(MinuteLogs& logs)
{
    AisSentenceOptions own;
    // Marks the own ship's report, as AIS receivers do, apart from the traffic's.
    own.address = "!AIVDO";
    for (int second = 0; second < kSampleSeconds; ++second) {
        const int t = second * 1000 + 200;
        if (second % 10 == 0) {
            const ShipState state = OwnShipAt(second);
            // Only the MMSI and message type are used from this target; position, course and speed
            // reach the report through the state.
            const TrafficTarget self{265999000, 1, "", "", 0, 0, 0, state.course, state.speed};
            for (const std::string& sentence : ClassAReport(self, state, second, own)) {
                AddRecord(logs, 13, t, 40, 1, sentence);
            }
        }
        int step = 0;
        for (const TrafficTarget& target : TrafficTargets()) {
            for (const std::string& sentence : TargetSentences(target, second)) {
                // The step runs on across all targets of the second, so every sentence, including
                // the parts of a long one, gets its own time, 10 ms after the last and behind the
                // own ship's at 200 ms.
                AddRecord(logs, 13, t + 10 * ++step, 40, 1, sentence);
            }
        }
    }
}
