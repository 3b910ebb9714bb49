/*
 * Builds the text of simulated sentences, each ended by a line feed. The methods scale wave values
 * of the simulation state into a quantity's range and print them in the sentence's field order.
 * Quantities that several sentences carry, such as position, heading and depth, come from shared
 * helpers so that the sentences agree with each other. The alarm, switch and PABB methods also
 * keep counters between calls, and two others draw random numbers, so for these the order and
 * number of calls decide the output.
 */
#include "simulator/sentence_generators.h"

#include "core/text_utils.h"
#include "simulator/sim_random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

std::string F3(double value)
{
    return FixedText(value, 3);
}

// Cuts toward zero: -1.9 gives -1, not -2.
int Trunc(double value)
{
    return static_cast<int>(std::trunc(value));
}

// Clock parts hh, mm, ss and hundredths of a time.
struct ClockParts
{
    int hour, minute, second, hundredths;
    // Milliseconds are cut, not rounded, so 999 gives 99 and the field keeps its two digits.
    explicit ClockParts(CTimeValue t)
        : hour(t.GetHour()), minute(t.GetMinute()), second(t.GetSecond()), hundredths(t.GetMillisecond() / 10)
    {}
};

// A latitude or longitude as whole degrees, whole minutes, hundredths of a minute and hemisphere.
struct PositionParts
{
    int degrees, minutes, hundredths;
    char letter;
    // Works on the size of the angle and leaves the sign to the letter; 0 takes otherLetter. Each
    // part is cut, not rounded, so minutes stay below 60 and hundredths below 100: 45.375 gives 45
    // degrees, 22 minutes and 50 hundredths.
    PositionParts(double angle, char letterAbove0, char otherLetter)
    {
        const double a = std::abs(angle);
        degrees = Trunc(a);
        const double m = (a - degrees) * 60;
        minutes = Trunc(m);
        hundredths = Trunc((m - minutes) * 100);
        letter = angle > 0 ? letterAbove0 : otherLetter;
    }
};

constexpr const char* kGnsModes = "NADPRFEMS";
constexpr const char* kGllModes = "ADEMSN";
// The pair is repeated so that Letter's choice flips at each tenth of its factor's range from 0 to
// 1, instead of once at the half.
constexpr const char* kStatus = "AVAVAVAVAV";
constexpr const char* kSteeringModes = "MSHTR";
constexpr const char* kWindReference = "RTRTRTRTRT";
constexpr const char* kWindUnits = "KMN";

// FormatSimPxovq clamps its index to 10, the last of these eleven lines, so a change in their
// number must be carried over to its scaling and clamp.
constexpr std::array<const char*, 11> kPxovqLines = {
    "PXOVQ,000040.00,004,A,V,2A5BC90155",   "PXOVQ,000040.00,004,A,V,2A41C93E4108",
    "PXOVQ,062815.00,012,V,A,7F0AE397",     "PXOVQ,000040.00,012,V,A,7A960297",
    "PXOVQ,000040.00,012,V,A,7A960197",     "PXOVQ,000040.00,012,V,A,7A9602A0",
    "PXOVQ,000134.00,005,A,V,3441C93E4108", "PXOVQ,000134.00,005,A,V,345BC90155",
    "PXOVQ,000103.00,001,A,V,0CAA011E0021", "PXOVQ,000111.00,002,A,V",
    "PXOVQ,000119.00,003,V,A,20AA011E0021",
};

constexpr const char* kPabbLineD = "PABBD,115214,0.07,52.96,-55.04,-55.41,0.08,-0.30,0.12,0.00,0.00,27.06";
constexpr const char* kPabbLineE = "PABBE,115214,0.03,56.76,-52.04,-53.41,0.28,-2.30,2.12,2.00,0.02,25.26";

// The even rows of the PABB cycle, in order.
constexpr std::array<const char*, 27> kPabbStatusLines = {
    "PABBA,115214,0000000000000000000000000000000000000000000000000000000000000000",
    "PABBA,115319,1000000100000000000000000000000000000000000000000000000000000000",
    "PABBA,115319,2000000100000001000000000000000000000000000000000000000000000000",
    "PABBA,115319,3000000100000001000000010000000000000000000000000000000000000000",
    "PABBA,115330,4000000100000001000000010000000100000000000000000000000000000000",
    "PABBA,115345,5000000100000001000000010000000100000001000000000000000000000000",
    "PABBA,115356,6000000100000001000000010000000100000001000000010000000000000000",
    "PABBA,115415,7000000100000001000000010000000100000001000000010000000100000000",
    "PABBA,115424,8000000100000001000000010000000100000001000000010000000100000001",
    "PABBB,115214,000000B0000000B0000000B0000000B0000000B0000000B0000000B000000000",
    "PABBB,115319,100000B1000000B0000000B0000000B0000000B0000000B0000000B000000000",
    "PABBB,115319,200000B1000000B1000000B0000000B0000000B0000000B0000000B000000000",
    "PABBB,115319,300000B1000000B1000000B1000000B0000000B0000000B0000000B000000000",
    "PABBB,115330,400000B1000000B1000000B1000000B1000000B0000000B0000000B000000000",
    "PABBB,115345,500000B1000000B1000000B1000000B1000000B1000000B0000000B000000000",
    "PABBB,115356,600000B1000000B1000000B1000000B1000000B1000000B1000000B000000000",
    "PABBB,115415,700000B1000000B1000000B1000000B1000000B1000000B1000000B100000000",
    "PABBB,115424,800000B1000000B1000000B1000000B1000000B1000000B1000000B100000001",
    "PABBC,115214,000000C0000000C0000000C0000000C0000000C0000000C0000000C000000000",
    "PABBC,115319,100000C1000000C0000000C0000000C0000000C0000000C0000000C000000000",
    "PABBC,115319,200000C1000000C1000000C0000000C0000000C0000000C0000000C000000000",
    "PABBC,115319,300000C1000000C1000000C1000000C0000000C0000000C0000000C000000000",
    "PABBC,115330,400000C1000000C1000000C1000000C1000000C0000000C0000000C000000000",
    "PABBC,115345,500000C1000000C1000000C1000000C1000000C1000000C0000000C000000000",
    "PABBC,115356,600000C1000000C1000000C1000000C1000000C1000000C1000000C000000000",
    "PABBC,115415,700000C1000000C1000000C1000000C1000000C1000000C1000000C100000000",
    "PABBC,115424,800000C1000000C1000000C1000000C1000000C1000000C1000000C100000001",
};

constexpr int kPabbRows = 54;

using W = CSimulationState;

PositionParts Latitude(const CSimulationState& s)
{
    // A wave of 0.5 gives 45 degrees S, and -0.5 gives 45 degrees N.
    return PositionParts(90 * s[W::kCos3X], 'S', 'N');
}

PositionParts Longitude(const CSimulationState& s)
{
    return PositionParts(180 * s[W::kSin2X], 'W', 'E');
}

int Satellites(const CSimulationState& s)
{
    // 0.5 gives 49. A wave no larger than 1 in size keeps the count within the two digits printed.
    return Trunc(std::abs(s[W::kSinFifthX]) * 99);
}

double HorizontalDilution(const CSimulationState& s)
{
    // A wave between -1 and 1 gives 2 to 18, so the value stays above 0.
    return 8 * s[W::kSinHalfX] + 10;
}

double Heading(const CSimulationState& s)
{
    // A wave between -1 and 1 gives 0 to 360. HDG, HDT and VTG all start from this value.
    return 180 * s[W::kSinX] + 180;
}

int Deviation(const CSimulationState& s)
{
    // Whole degrees from -2 to 2 for a wave between -1 and 1. Waves smaller than a half in size
    // give 0, and 2 is reached only at a full 1.
    return Trunc(2 * s[W::kSin2X]);
}

int Variation(const CSimulationState& s)
{
    // Cut first and doubled afterwards, so the result is always even: 0.75 gives 2 * 1 = 2, where
    // cutting last would give 3.
    return 2 * Trunc(2 * s[W::kSin3X]);
}

double Depth(const CSimulationState& s)
{
    // The product is made positive before 6 is added, so the depth doesn't fall below 6. Three
    // waves of 0.5 give 12.5 + 6 = 18.5.
    return std::abs(100 * s[W::kSinX] * s[W::kSin3X] * s[W::kSin5X]) + 6;
}

double Tachometer(const CSimulationState& s)
{
    return 5000 * s[W::kSin2X];
}

} // namespace

// The letter at clamp(trunc(n f), 0, n - 1) of a string of n letters.
char CSentenceGenerators::Letter(const char* letters) const
{
    // The clamp catches a factor of 1, which would index the terminating null, and factors below
    // 0. The string must not be empty, or the upper bound would lie below the lower one. With the
    // six letters ADEMSN a factor of 0.5 picks index 3, M.
    const double n = static_cast<double>(std::strlen(letters));
    return letters[static_cast<int>(std::clamp(std::trunc(n * m_state.F()), 0.0, n - 1))];
}

std::string CSentenceGenerators::FormatSimAlarm(int recordIndex, CTimeValue time, int identifier)
{
    // Record 0 opens a new round and steps the counter; the records after it read the same count,
    // so a round has to start with index 0. At a count of 5, binary 101, records 0 and 2 get A as
    // their first letter and record 1 gets V, while the second letter follows bit 0 and is A for
    // the whole round.
    if (recordIndex == 0) {
        ++m_alarmCycle;
    }
    const std::uint32_t bits = m_alarmCycle;
    // The range is tested first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined. Records outside it get V.
    const bool conditionBit = recordIndex >= 0 && recordIndex < 32 && ((bits >> recordIndex) & 1U);
    const ClockParts c(time);
    return StringFormat("ALR,%02d%02d%02d.%02d,%03d,%c,%c,Alarm %d\n", c.hour, c.minute, c.second,
                        c.hundredths, identifier, conditionBit ? 'A' : 'V', (bits & 1U) ? 'A' : 'V',
                        identifier);
}

std::string CSentenceGenerators::FormatSimRpm(int recordIndex, int cycle, int engine,
                                              std::int64_t offsetMs) const
{
    // The angle comes from the offset passed in rather than from the state's waves. The record
    // index multiplies it, so record 1 turns twice as fast as record 0.
    const double theta = static_cast<double>(offsetMs) * m_state.AngularRate() * (recordIndex + 1);
    const double sinCos = std::sin(theta) * std::cos(theta);
    const double speed = -6000 + (std::sin(2 * theta) + sinCos) * (6000 - (-6000)) / 2;
    const double pitch = -3000 + (std::cos(3 * theta) + sinCos) * (4000 - (-3000)) / 2;
    // Bit 0 of the cycle picks the first letter and bit 1 the last, so cycles 0 to 3 give E and V,
    // S and V, E and A, S and A, and then repeat.
    return StringFormat("RPM,%c,%1d,%s,%s,%c\n", cycle % 2 != 0 ? 'S' : 'E', engine, F3(speed).c_str(),
                        F3(pitch).c_str(), (cycle / 2) % 2 != 0 ? 'A' : 'V');
}

std::string CSentenceGenerators::FormatSimGns(CTimeValue time) const
{
    const PositionParts lat = Latitude(m_state);
    const PositionParts lon = Longitude(m_state);
    const char mode = Letter(kGnsModes);
    // The clock shows the caller's time, while the position comes from the state; GLL and GGA take
    // their clock from the state too.
    const ClockParts c(time);
    return StringFormat("GNS,%02d%02d%02d.%02d,%02d%02d.%02d,%c,%03d%02d.%02d,%c,%c%c,%02d,%s,,,,\n", c.hour,
                        c.minute, c.second, c.hundredths, lat.degrees, lat.minutes, lat.hundredths,
                        lat.letter, lon.degrees, lon.minutes, lon.hundredths, lon.letter, mode, mode,
                        Satellites(m_state), F3(HorizontalDilution(m_state)).c_str());
}

std::string CSentenceGenerators::FormatSimGll() const
{
    const PositionParts lat = Latitude(m_state);
    const PositionParts lon = Longitude(m_state);
    const ClockParts c(m_state.CurrentTime());
    return StringFormat("GLL,%02d%02d.%02d,%c,%03d%02d.%02d,%c,%02d%02d%02d.%02d,%c,%c\n", lat.degrees,
                        lat.minutes, lat.hundredths, lat.letter, lon.degrees, lon.minutes, lon.hundredths,
                        lon.letter, c.hour, c.minute, c.second, c.hundredths, Letter(kStatus),
                        Letter(kGllModes));
}

std::string CSentenceGenerators::FormatSimGga() const
{
    const PositionParts lat = Latitude(m_state);
    const PositionParts lon = Longitude(m_state);
    const ClockParts c(m_state.CurrentTime());
    // Nine equal steps from 0 to 8, clamped as in Letter: a factor of 0.5 gives 4, and 1 gives 8
    // instead of 9.
    const int fixQuality = static_cast<int>(std::clamp(std::trunc(9 * m_state.F()), 0.0, 8.0));
    return StringFormat("GGA,%02d%02d%02d.%02d,%02d%02d.%02d,%c,%03d%02d.%02d,%c,%d,%02d,%s,,,,,,\n", c.hour,
                        c.minute, c.second, c.hundredths, lat.degrees, lat.minutes, lat.hundredths,
                        lat.letter, lon.degrees, lon.minutes, lon.hundredths, lon.letter, fixQuality,
                        Satellites(m_state), F3(HorizontalDilution(m_state)).c_str());
}

std::string CSentenceGenerators::FormatSimHdg() const
{
    const int d = Deviation(m_state);
    const int v = Variation(m_state);
    // The fields hold sizes and the letters carry the signs, with 0 counted as E: a deviation of
    // -1 prints as 1.000,W.
    return StringFormat("HDG,%s,%s,%c,%s,%c\n", F3(Heading(m_state)).c_str(), F3(std::abs(d)).c_str(),
                        d < 0 ? 'W' : 'E', F3(std::abs(v)).c_str(), v < 0 ? 'W' : 'E');
}

std::string CSentenceGenerators::FormatSimHdt() const
{
    // The two corrections together change the heading by 6 degrees at most while the waves stay
    // within -1 and 1, so a single turn added or taken away is enough: 358 + 4 + 2 = 364 becomes
    // 4. Exactly 360 is left as it is.
    double heading = Heading(m_state) + Variation(m_state) + Deviation(m_state);
    if (heading > 360) {
        heading -= 360;
    } else if (heading < 0) {
        heading += 360;
    }
    return StringFormat("HDT,%s,T\n", F3(heading).c_str());
}

std::string CSentenceGenerators::FormatSimRsa() const
{
    // The factor and the offset fit together: for a wave between -1 and 1 starboard runs from -80
    // to 90 and port from -90 to 80, so neither passes 90.
    const double starboard = 85 * Wave(W::kSinX) + 5;
    const double port = 85 * Wave(W::kSinX) - 5;
    const char status = Letter(kStatus);
    return StringFormat("RSA,%s,%c,%s,%c\n", F3(starboard).c_str(), status, F3(port).c_str(), status);
}

// The common body of HTC and HTD; with statusAtEnd the status letter is repeated after it,
// followed by empty fields. The order prints as a size with L below 0 and R otherwise, the limit
// as a size alone: a wave of -0.5 gives 42.500 with L and a limit of 35.000.
std::string CSentenceGenerators::SteeringSentence(const char* talker, bool statusAtEnd) const
{
    const double order = 85 * Wave(W::kSinX);
    const double limit = 70 * Wave(W::kSinX);
    const char status = Letter(kStatus);
    std::string body =
        StringFormat("%s,%c,%s,%c,%c,,%s,,,,,,,", talker, status, F3(std::abs(order)).c_str(),
                     order < 0 ? 'L' : 'R', Letter(kSteeringModes), F3(std::abs(limit)).c_str());
    return body + (statusAtEnd ? StringFormat(",%c,,,\n", status) : "\n");
}

std::string CSentenceGenerators::FormatSimHtc() const
{
    return SteeringSentence("HTC", false);
}

std::string CSentenceGenerators::FormatSimHtd() const
{
    return SteeringSentence("HTD", true);
}

std::string CSentenceGenerators::FormatSimZda() const
{
    // Read once, so the clock and the date can't fall on different sides of midnight.
    const CTimeValue now = m_state.CurrentTime();
    const ClockParts c(now);
    return StringFormat("ZDA,%02d%02d%02d.%02d,%02d,%02d,%04d,,\n", c.hour, c.minute, c.second, c.hundredths,
                        now.GetDay(), now.GetMonth(), now.GetYear());
}

namespace {

double GroundSpeedLongitudinal(const CSimulationState& s)
{
    // A wave between -1 and 1 gives -8 to 72. VTG and VBW both use this helper and the next, which
    // keeps their ground speeds in step.
    return 40 * s[W::kSinX] + 32;
}

double GroundSpeedTransverse(const CSimulationState& s)
{
    // Runs from 0 to 8 for the same waves, so it doesn't turn negative.
    return 4 * s[W::kSinX] + 4;
}

} // namespace

std::string CSentenceGenerators::FormatSimVtg() const
{
    const double heading = Heading(m_state);
    const int d = Deviation(m_state);
    const double lon = GroundSpeedLongitudinal(m_state);
    const double trans = GroundSpeedTransverse(m_state);
    // The length of the vector made of the two perpendicular speeds: 32 and 4 give about 32.249.
    // The same figure is then printed in knots and, times 1.852, in kilometres per hour.
    const double sog = std::sqrt(lon * lon + trans * trans);
    // The course marked T is the sum of heading, deviation and variation; the one marked M leaves
    // the variation out.
    return StringFormat("VTG,%s,T,%s,M,%s,N,%s,K,%c\n", F3(heading + d + Variation(m_state)).c_str(),
                        F3(heading + d).c_str(), F3(sog).c_str(), F3(sog * 1.852).c_str(), Letter(kGllModes));
}

std::string CSentenceGenerators::FormatSimVbw() const
{
    // One letter is drawn and printed twice, so the water and the ground speeds carry the same
    // status.
    const char status = Letter(kStatus);
    return StringFormat("VBW,%s,%s,%c,%s,%s,%c\n", F3(40 * Wave(W::kSinX) + 30).c_str(),
                        F3(5 * Wave(W::kCosX) + 3).c_str(), status,
                        F3(GroundSpeedLongitudinal(m_state)).c_str(),
                        F3(GroundSpeedTransverse(m_state)).c_str(), status);
}

std::string CSentenceGenerators::FormatSimMwv() const
{
    // With waves between -1 and 1 the two products add up to -2 to 2 at most. Halving the sum
    // before adding 180 therefore keeps the angle within 0 to 360; the speed below stays within 0
    // to 100 in the same way.
    const double angle =
        (Wave(W::kSin9X) * Wave(W::kCos7X) + Wave(W::kSin4X) * Wave(W::kCos5X)) * 180 / 2 + 180;
    const double speed =
        (Wave(W::kSin6X) * Wave(W::kCos4X) + Wave(W::kSin8X) * Wave(W::kCos2X)) * 50 / 2 + 50;
    return StringFormat("MWV,%s,%c,%s,%c,%c\n", F3(angle).c_str(), Letter(kWindReference), F3(speed).c_str(),
                        Letter(kWindUnits), Letter(kStatus));
}

std::string CSentenceGenerators::FormatSimDpt() const
{
    // Takes its depth from the helper that DBK, DBS and DBT use, so the four agree at one moment.
    // The second field is constant.
    return StringFormat("DPT,%s,10.6\n", F3(Depth(m_state)).c_str());
}

std::string CSentenceGenerators::DepthSentence(const char* talker) const
{
    const std::string depth = F3(Depth(m_state));
    return StringFormat("%s,%s,f,%s,M,%s,F\n", talker, depth.c_str(), depth.c_str(), depth.c_str());
}

std::string CSentenceGenerators::FormatSimDbk() const
{
    return DepthSentence("DBK");
}

std::string CSentenceGenerators::FormatSimDbs() const
{
    return DepthSentence("DBS");
}

std::string CSentenceGenerators::FormatSimDbt() const
{
    return DepthSentence("DBT");
}

std::string CSentenceGenerators::FormatSimXdrAngle() const
{
    return StringFormat("XDR,A,%s,D,Angle data\n", F3(360 * Wave(W::kSin2X)).c_str());
}

std::string CSentenceGenerators::FormatSimXdrGeneric() const
{
    return StringFormat("XDR,G,%s,,Generic data\n", F3(90000 * Wave(W::kSin2X)).c_str());
}

std::string CSentenceGenerators::FormatSimXdrSwitch(int recordIndex, int cycle)
{
    // Learn the number of switch positions from the first wrap of the walk.
    if (!m_switchLearned) {
        // While learning, the length holds the last index seen. An index lower than that means the
        // walk has wrapped, and the last index plus 1 is the number of positions: 0, 1, 2, 0
        // stores 0, 1, 2 and then 3. A walk whose index doesn't fall goes on learning.
        if (recordIndex < m_switchLength) {
            m_switchLearned = true;
            m_switchLength += 1;
        } else {
            m_switchLength = recordIndex;
        }
    }
    // Once the length is known, one position is on in each cycle and moves up by one with the
    // next: with 3 positions, cycle 4 switches on index 1. Before that the switch prints 0, and
    // the first test also keeps the modulo from dividing by a length of 0.
    const bool on = m_switchLearned && recordIndex == cycle % m_switchLength;
    return StringFormat("XDR,S,%1d,,Swich data\n", on ? 1 : 0);
}

std::string CSentenceGenerators::FormatSimXdrMulti(char letter)
{
    const double tacho = Tachometer(m_state);
    // T is labelled Tacho; another letter is appended to XDR, so P gives XDRP.
    const std::string label = letter == 'T' ? std::string("Tacho") : std::string("XDR") + letter;
    // Drawn from the same generator as the PXOVQ lines, so an added or dropped call changes what
    // later sentences get.
    const int bit = m_random.Next() & 1;
    return StringFormat("XDR,%c,%s,R,%s data,S,%1d,,Switch,G,%s,,Generic\n", letter, F3(tacho).c_str(),
                        label.c_str(), bit, FixedText(tacho / 100, 6).c_str());
}

std::string CSentenceGenerators::FormatSimPxovq()
{
    const int r = m_random.Next();
    // Integer division spreads draws from 0 to just under kMax over the first ten lines; a draw
    // has to reach kMax to pick the eleventh. The clamp keeps the index inside the array.
    return std::string(kPxovqLines[static_cast<std::size_t>(std::clamp(r * 10 / ISimRandom::kMax, 0, 10))]) +
           "\n";
}

std::string CSentenceGenerators::FormatSimPabb()
{
    const int row = m_pabbRow;
    m_pabbRow = (m_pabbRow + 1) % kPabbRows;
    const char* line = row % 2 == 0 ? kPabbStatusLines[static_cast<std::size_t>(row / 2)]
                                    : (row % 4 == 1 ? kPabbLineD : kPabbLineE);
    return std::string(line) + "\n";
}
