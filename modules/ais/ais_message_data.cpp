/*
 * Keeps, merges and prints decoded AIS messages. Once the message fields are filled, Summarise
 * lifts the values that the message type carries into the common members and sets their flags;
 * Merge then lays such a record over what is already known of a target. FormatText prints either a
 * table row from the common members or a detailed line from the message itself, so the two can
 * draw on different messages. The message type selects the union member in both Summarise and
 * FormatText, and the two switches must agree on it.
 */
#include "modules/ais/ais_message_data.h"

#include "core/text_utils.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kNotAvailable = "n/a";

// "%d°%02d.%04d" and the hemisphere. The minutes go to whole ten-thousandths before they are split,
// so that a recorded 3540.4800 does not show as 3540.4799.
std::string PositionText(double minutes, char positive, char negative)
{
    // Rounding before the split lets a carry run through to the degrees: 3599.99996 minutes become
    // 36000000 units and print as 60 degrees 00.0000, not as 59 degrees 60.0000. One degree is
    // 600000 units. The sign is taken off first and shows only as the hemisphere; zero counts as
    // north or east.
    const long long units = std::llround(std::fabs(minutes) * 10000);
    return StringFormat("%lld\xB0%02lld.%04lld%c", units / 600000, units / 10000 % 60, units % 10000,
                        minutes < 0 ? negative : positive);
}

std::string LatitudeText(bool known, double minutes)
{
    return known ? PositionText(minutes, 'N', 'S') : kNotAvailable;
}

std::string LongitudeText(bool known, double minutes)
{
    return known ? PositionText(minutes, 'E', 'W') : kNotAvailable;
}

std::string TenthText(bool known, double value)
{
    return known ? FixedText(value, 1) : kNotAvailable;
}

// The format must take exactly one int; it is not used when the value is unknown.
std::string IntegerText(bool known, std::int32_t value, const char* format = "%d")
{
    return known ? StringFormat(format, value) : kNotAvailable;
}

// The layouts share field names but no base class, hence the templates here and below. The
// transmitted integer decides whether the value is available, and the derived one is printed.
template <class L> std::string LatitudeField(const L& m)
{
    return LatitudeText(m.latitude != kAisNoLatitude, m.latitudeMinutes);
}

template <class L> std::string LongitudeField(const L& m)
{
    return LongitudeText(m.longitude != kAisNoLongitude, m.longitudeMinutes);
}

template <class L> std::string SpeedField(const L& m)
{
    return TenthText(m.speedOverGround != kAisNoSpeed, m.speed);
}

template <class L> std::string CourseField(const L& m)
{
    return TenthText(m.courseOverGround != kAisNoCourse, m.course);
}

template <class L> std::string HeadingField(const L& m, const char* format = "%d")
{
    return IntegerText(m.trueHeading != AIS_MESSAGE_DATA::kNoHeading, m.trueHeading, format);
}

// The line builders pass c_str() of temporary strings, which live until the whole call has
// returned; storing such a pointer in a variable first would leave it dangling. The arguments must
// match the format in order and type.
std::string PositionReportLine(const AIS_POSITION_REPORT& m)
{
    return StringFormat(
        "msg=%d rpt=%d MMSI=%d NavSt=%d ROT=%s SOG=%s Acc=%d Lat=%s Lon=%s COG=%s Hdg=%s "
        "UTCSec=%d RAIM=%d CommState=%d",
        m.messageType, m.repeat, m.mmsi, m.navigationStatus,
        IntegerText(m.rateOfTurnDegrees != AIS_MESSAGE_DATA::kNoRateOfTurn, m.rateOfTurnDegrees).c_str(),
        SpeedField(m).c_str(), m.accuracy, LatitudeField(m).c_str(), LongitudeField(m).c_str(),
        CourseField(m).c_str(), HeadingField(m).c_str(), m.timeStamp, m.raim, m.communicationState);
}

std::string BaseStationLine(const AIS_BASE_STATION_REPORT& m)
{
    return StringFormat("msg=%d rpt=%d MMSI=%d dt=%04d.%02d.%02d %02d:%02d:%02d Acc=%d Lat=%s Lon=%s "
                        "EPFD=%s RAIM=%d CommState=%d",
                        m.messageType, m.repeat, m.mmsi, m.year, m.month, m.day, m.hour, m.minute, m.second,
                        m.accuracy, LatitudeField(m).c_str(), LongitudeField(m).c_str(),
                        GetEpfdName(m.positionDevice), m.raim, m.communicationState);
}

// ETA and draught appear as the plain integers of their fields, not as a date or in metres. Call
// sign, name and destination are printed with %s and so must be terminated.
std::string StaticVoyageLine(const AIS_STATIC_VOYAGE_DATA& m)
{
    const AIS_DIMENSIONS& d = m.dimensions;
    return StringFormat("msg=%d rpt=%d MMSI=%d AISVer=%d IMO=%d Call=%s Name=%s Type/Cargo=%d "
                        "Dim/PosRef:A=%d,B=%d,C=%d,D=%d EPFD=%s ETA=%d Draught=%d, Dest=%s DTE=%d",
                        m.messageType, m.repeat, m.mmsi, m.aisVersion, m.imoNumber, m.callSign, m.name,
                        m.shipType, d.toBow, d.toStern, d.toPort, d.toStarboard,
                        GetEpfdName(m.positionDevice), m.eta, m.draught, m.destination, m.dte);
}

std::string SarAircraftLine(const AIS_SAR_AIRCRAFT_REPORT& m)
{
    return StringFormat("msg=%d rpt=%d MMSI=%d Altitude=%d SOG=%s Acc=%d Lat=%s Lon=%s COG=%s UTCSec=%d "
                        "DTE=%d RAIM=%d CommState=%d",
                        m.messageType, m.repeat, m.mmsi, m.altitude, SpeedField(m).c_str(), m.accuracy,
                        LatitudeField(m).c_str(), LongitudeField(m).c_str(), CourseField(m).c_str(),
                        m.timeStamp, m.dte, m.raim, m.communicationState);
}

std::string ClassBLine(const AIS_CLASS_B_REPORT& m)
{
    return StringFormat("msg=%d rpt=%d MMSI=%d SOG=%s Acc=%d Lat=%s Lon=%s COG=%s Hdg=%s UTCSec=%d RAIM=%d "
                        "CommStateFl=%d CommState=%d",
                        m.messageType, m.repeat, m.mmsi, SpeedField(m).c_str(), m.accuracy,
                        LatitudeField(m).c_str(), LongitudeField(m).c_str(), CourseField(m).c_str(),
                        HeadingField(m, "%df").c_str(), m.timeStamp, m.raim, m.communicationSelector,
                        m.communicationState);
}

std::string ExtendedClassBLine(const AIS_EXTENDED_CLASS_B_REPORT& m)
{
    const AIS_DIMENSIONS& d = m.dimensions;
    return StringFormat("msg=%d rpt=%d MMSI=%d SOG=%s Acc=%d Lat=%s Lon=%s COG=%s Hdg=%s UTCSec=%d Name=%s "
                        "Type/Cargo=%d Dim/PosRef:A=%d,B=%d,C=%d,D=%d EPFD=%s RAIM=%d DTE=%d",
                        m.messageType, m.repeat, m.mmsi, SpeedField(m).c_str(), m.accuracy,
                        LatitudeField(m).c_str(), LongitudeField(m).c_str(), CourseField(m).c_str(),
                        HeadingField(m).c_str(), m.timeStamp, m.name, m.shipType, d.toBow, d.toStern,
                        d.toPort, d.toStarboard, GetEpfdName(m.positionDevice), m.raim, m.dte);
}

std::string AidToNavigationLine(const AIS_AID_TO_NAVIGATION_REPORT& m)
{
    const AIS_DIMENSIONS& d = m.dimensions;
    return StringFormat(
        "msg=%d rpt=%d MMSI=%d AIDS=%d,%s Acc=%d Lat=%s Lon=%s Dim/PosRef:A=%d,B=%d,C=%d,D=%d "
        "EPFD=%s UTCSec=%d OffPos=%d RAIM=%d",
        m.messageType, m.repeat, m.mmsi, m.aidType, m.name, m.accuracy, LatitudeField(m).c_str(),
        LongitudeField(m).c_str(), d.toBow, d.toStern, d.toPort, d.toStarboard, GetEpfdName(m.positionDevice),
        m.timeStamp, m.offPosition, m.raim);
}

} // namespace

// Clears the union, the flags and the padding in one go, so the message type is 0 and both
// switches on it take their default. The time, marker and letter have to be set after the memset,
// which would wipe them. A member that owns memory, such as a std::string, must not be added while
// the record is cleared this way.
AIS_MESSAGE_DATA::AIS_MESSAGE_DATA()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    time = CTimeValue::Invalid();
    marker = ' ';
    letter = ' ';
}

// Expects the derived values of the message to be filled in already. Flags of values that the
// message type does not carry are left as they were, so a record should start out empty.
void AIS_MESSAGE_DATA::Summarise()
{
    auto position = [this](const auto& m) {
        latitudeKnown = m.latitude != kAisNoLatitude;
        latitude = m.latitudeMinutes;
        longitudeKnown = m.longitude != kAisNoLongitude;
        longitude = m.longitudeMinutes;
    };
    // Here the derived value decides: a negative speed or course means not available.
    auto motion = [this, &position](const auto& m) {
        position(m);
        speedKnown = m.speed >= 0;
        speed = m.speed;
        courseKnown = m.course >= 0;
        course = m.course;
    };
    // Known means only that the message has a heading field; the value can still be 511, which
    // FormatText shows as "n/a". The rate of turn is treated alike, with 999.
    auto setHeading = [this](std::int32_t value) {
        headingKnown = true;
        heading = value;
    };
    // Copies all 21 bytes whatever the length of the text, so the source must be an array of that
    // size, as the name fields of the layouts are.
    auto setName = [this](const char* text) {
        nameKnown = true;
        std::memcpy(name, text, sizeof name);
    };
    switch (MessageType()) {
    case 1:
    case 2:
    case 3:
        motion(message.position);
        rateOfTurnKnown = true;
        rateOfTurn = message.position.rateOfTurnDegrees;
        setHeading(message.position.trueHeading);
        break;
    case 4:
        position(message.baseStation);
        break;
    case 5:
        setName(message.staticVoyage.name);
        break;
    case 9:
        motion(message.sarAircraft);
        break;
    case 18:
        motion(message.classB);
        setHeading(message.classB.trueHeading);
        break;
    case 19:
        motion(message.extendedB);
        setHeading(message.extendedB.trueHeading);
        setName(message.extendedB.name);
        break;
    case 21:
        position(message.aid);
        break;
    default:
        break;
    }
}

// A type 5 message merged over a position report adds the name and keeps speed, course and
// position, while the stored message becomes the type 5 one. MMSIs are not compared, so the caller
// must pair records of the same target.
void AIS_MESSAGE_DATA::Merge(const AIS_MESSAGE_DATA& other)
{
    time = other.time;
    marker = other.marker;
    letter = other.letter;
    message = other.message;
    // A flag is set here but not cleared, so a value missing from the newer record leaves the
    // older one standing.
    auto take = [](auto& value, bool& known, const auto& otherValue, bool otherKnown) {
        if (otherKnown) {
            value = otherValue;
            known = true;
        }
    };
    take(speed, speedKnown, other.speed, other.speedKnown);
    take(course, courseKnown, other.course, other.courseKnown);
    take(latitude, latitudeKnown, other.latitude, other.latitudeKnown);
    take(longitude, longitudeKnown, other.longitude, other.longitudeKnown);
    take(rateOfTurn, rateOfTurnKnown, other.rateOfTurn, other.rateOfTurnKnown);
    take(heading, headingKnown, other.heading, other.headingKnown);
    if (other.nameKnown) {
        std::memcpy(name, other.name, sizeof name);
        nameKnown = true;
    }
}

// Starting from an empty record drops values known only to the old content. The other record must
// be a different object, as it would be emptied before the merge.
void AIS_MESSAGE_DATA::CopyFrom(const AIS_MESSAGE_DATA& other)
{
    *this = AIS_MESSAGE_DATA();
    Merge(other);
}

std::string AIS_MESSAGE_DATA::FormatText(int mode) const
{
    if (mode == 0 || mode == 1) {
        // Tests the text rather than the flag, so a name that was received empty also gives way to
        // the MMSI.
        const std::string title = name[0] != '\0' ? std::string(name) : StringFormat("%d", Mmsi());
        // The column widths match the headers of FormatAisTableHeader, mode 0 with 4 and mode 1
        // with 5, and must be changed together. A latitude such as 59 degrees 00.4800 N fills its
        // 11 characters exactly, the degree sign being a single byte; longitude has one more for
        // the third degree digit.
        const char* format =
            mode == 1 ? " %-22s | %11s | %12s | %5s | %5s | %5s | %6s " : "|%-22s|%11s|%12s|%5s|%5s|%5s|%6s";
        // Heading and rate of turn need the second test because Summarise flags them even when
        // they hold the "not available" value.
        return StringFormat(format, title.c_str(), LatitudeText(latitudeKnown, latitude).c_str(),
                            LongitudeText(longitudeKnown, longitude).c_str(),
                            TenthText(speedKnown, speed).c_str(), TenthText(courseKnown, course).c_str(),
                            IntegerText(headingKnown && heading != kNoHeading, heading).c_str(),
                            IntegerText(rateOfTurnKnown && rateOfTurn != kNoRateOfTurn, rateOfTurn).c_str());
    }
    switch (MessageType()) {
    case 1:
    case 2:
    case 3:
        return PositionReportLine(message.position);
    case 4:
        return BaseStationLine(message.baseStation);
    case 5:
        return StaticVoyageLine(message.staticVoyage);
    case 9:
        return SarAircraftLine(message.sarAircraft);
    case 18:
        return ClassBLine(message.classB);
    case 19:
        return ExtendedClassBLine(message.extendedB);
    case 21:
        return AidToNavigationLine(message.aid);
    // A message type without a layout here, or an empty record, gives an empty text.
    default:
        return {};
    }
}

std::string FormatAisTableHeader(int mode)
{
    switch (mode) {
    case 3:
        return std::string(79, '_');
    case 4:
        // A hex escape takes in every hex digit that follows it, so the character after the degree
        // sign must not be 0-9 or A-F.
        return "|     Name or MMSI     |    Lat    |     Lon    | SOG |COG,\xB0|HDT,\xB0| ROT  ";
    case 5:
        return "      Name or MMSI      |     Lat     |      Lon     |  SOG  | COG,\xB0 | HDT,\xB0 |  ROT   ";
    default:
        return {};
    }
}

const char* GetEpfdName(int code)
{
    static const char* const kNames[] = {"Undefined", "GPS",    "GLONASS",       "Combined",
                                         "Loran-C",   "Chayka", "Integrated NS", "surveyed"};
    return code >= 0 && code < int(std::size(kNames)) ? kNames[code] : "???";
}
