#pragma once

#include "core/time_value.h"

#include <cstdint>
#include <string>

// The decoded fields of the AIS messages (ITU-R M.1371), one layout per message type: first the
// fields in transmission order, each as a 32-bit integer (fields with a sign sign-extended from their
// width), then the texts and the values derived from them. Positions are in 1/10000 minute, speeds in
// 1/10 knot, courses in 1/10 degree, as transmitted.

// The values of the fields that say "not available".
constexpr std::int32_t kAisNoLatitude = 54600000;   // 91 degrees
constexpr std::int32_t kAisNoLongitude = 108600000; // 181 degrees
constexpr std::int32_t kAisNoSpeed = 1023;
constexpr std::int32_t kAisNoCourse = 3600;

// What every layout begins with.
struct AIS_MESSAGE_HEADER
{
    std::int32_t messageType;
    std::int32_t repeat;
    std::int32_t mmsi;
};

// A dimension field split into its parts and the values drawn from them.
struct AIS_DIMENSIONS
{
    std::int16_t toBow;       // A
    std::int16_t toStern;     // B
    std::int16_t toPort;      // C
    std::int16_t toStarboard; // D
    std::int16_t length;      // A + B
    std::int16_t beam;        // C + D
    std::int16_t offset;      // (C - D) / 2, truncated toward zero
    std::int16_t stern;       // B again
};

// Messages 1, 2 and 3.
struct AIS_POSITION_REPORT
{
    std::int32_t messageType;
    std::int32_t repeat;
    std::int32_t mmsi;
    std::int32_t navigationStatus;
    std::int32_t rateOfTurn;
    std::int32_t speedOverGround;
    std::int32_t accuracy;
    std::int32_t longitude;
    std::int32_t latitude;
    std::int32_t courseOverGround;
    std::int32_t trueHeading;
    std::int32_t timeStamp;
    std::int32_t regional;
    std::int32_t spare;
    std::int32_t raim;
    std::int32_t communicationState;
    double latitudeMinutes;
    double longitudeMinutes;
    std::int32_t rateOfTurnDegrees; // degrees per minute; 999 when not available
    double speed;                   // knots; -1 when not available
    double course;                  // degrees; -1 when not available
};

// Message 4.
struct AIS_BASE_STATION_REPORT
{
    std::int32_t messageType;
    std::int32_t repeat;
    std::int32_t mmsi;
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
    std::int32_t hour;
    std::int32_t minute;
    std::int32_t second;
    std::int32_t accuracy;
    std::int32_t longitude;
    std::int32_t latitude;
    std::int32_t positionDevice;
    std::int32_t spare;
    std::int32_t raim;
    std::int32_t communicationState;
    double latitudeMinutes;
    double longitudeMinutes;
};

// Message 5.
struct AIS_STATIC_VOYAGE_DATA
{
    std::int32_t messageType;
    std::int32_t repeat;
    std::int32_t mmsi;
    std::int32_t aisVersion;
    std::int32_t imoNumber;
    std::int32_t shipType;
    std::int32_t dimension;
    std::int32_t positionDevice;
    std::int32_t eta;
    std::int32_t draught;
    std::int32_t dte;
    std::int32_t spare;
    char callSign[8];
    char name[21];
    char destination[21];
    AIS_DIMENSIONS dimensions;
};

// Message 9.
struct AIS_SAR_AIRCRAFT_REPORT
{
    std::int32_t messageType;
    std::int32_t repeat;
    std::int32_t mmsi;
    std::int32_t altitude;
    std::int32_t speedOverGround;
    std::int32_t accuracy;
    std::int32_t longitude;
    std::int32_t latitude;
    std::int32_t courseOverGround;
    std::int32_t timeStamp;
    std::int32_t regional;
    std::int32_t dte;
    std::int32_t spareAndAssigned;
    std::int32_t raim;
    std::int32_t communicationState;
    double latitudeMinutes;
    double longitudeMinutes;
    double speed;
    double course;
};

// Message 18.
struct AIS_CLASS_B_REPORT
{
    std::int32_t messageType;
    std::int32_t repeat;
    std::int32_t mmsi;
    std::int32_t regional;
    std::int32_t speedOverGround;
    std::int32_t accuracy;
    std::int32_t longitude;
    std::int32_t latitude;
    std::int32_t courseOverGround;
    std::int32_t trueHeading;
    std::int32_t timeStamp;
    std::int32_t regional2;
    std::int32_t reserved;
    std::int32_t raim;
    std::int32_t communicationSelector;
    std::int32_t communicationState;
    double latitudeMinutes;
    double longitudeMinutes;
    double speed;
    double course;
};

// Message 19.
struct AIS_EXTENDED_CLASS_B_REPORT
{
    std::int32_t messageType;
    std::int32_t repeat;
    std::int32_t mmsi;
    std::int32_t regional;
    std::int32_t speedOverGround;
    std::int32_t accuracy;
    std::int32_t longitude;
    std::int32_t latitude;
    std::int32_t courseOverGround;
    std::int32_t trueHeading;
    std::int32_t timeStamp;
    std::int32_t regional2;
    std::int32_t shipType;
    std::int32_t dimension;
    std::int32_t positionDevice;
    std::int32_t raim;
    std::int32_t dte;
    char name[21];
    double latitudeMinutes;
    double longitudeMinutes;
    AIS_DIMENSIONS dimensions;
    double speed;
    double course;
};

// Message 21.
struct AIS_AID_TO_NAVIGATION_REPORT
{
    std::int32_t messageType;
    std::int32_t repeat;
    std::int32_t mmsi;
    std::int32_t aidType;
    std::int32_t accuracy;
    std::int32_t longitude;
    std::int32_t latitude;
    std::int32_t dimension;
    std::int32_t positionDevice;
    std::int32_t timeStamp;
    std::int32_t offPosition;
    std::int32_t regional;
    std::int32_t raim;
    std::int32_t virtualAssignedSpare;
    char name[21];
    double latitudeMinutes;
    double longitudeMinutes;
    AIS_DIMENSIONS dimensions;
};

// The last message of a record, read through the layout its header's type names.
union AIS_MESSAGE_FIELDS {
    AIS_MESSAGE_HEADER header;
    AIS_POSITION_REPORT position;          // 1, 2, 3
    AIS_BASE_STATION_REPORT baseStation;   // 4
    AIS_STATIC_VOYAGE_DATA staticVoyage;   // 5
    AIS_SAR_AIRCRAFT_REPORT sarAircraft;   // 9
    AIS_CLASS_B_REPORT classB;             // 18
    AIS_EXTENDED_CLASS_B_REPORT extendedB; // 19
    AIS_AID_TO_NAVIGATION_REPORT aid;      // 21
};

// The value of every AIS message event, and what the AIS windows keep of each target: the last
// message and every value known of the target so far. A value counts only while its flag is set.
struct AIS_MESSAGE_DATA
{
    static constexpr std::int32_t kNoRateOfTurn = 999;
    static constexpr std::int32_t kNoHeading = 511;

    // The empty record: invalid time, blank marker and letter, everything else zero.
    AIS_MESSAGE_DATA();

    // Sets the known values from the message fields, by the message type.
    void Summarise();
    // Takes the other record's time, marker, letter and message, and each value it knows.
    void Merge(const AIS_MESSAGE_DATA& other);
    // Becomes an empty record merged with the other.
    void CopyFrom(const AIS_MESSAGE_DATA& other);
    // Mode 0 and 1: a table row of the known values (mode 0 for the map's table, 1 for the table
    // window); any other mode: the detailed line of the message. Windows-1252 bytes.
    std::string FormatText(int mode) const;

    std::int32_t Mmsi() const { return message.header.mmsi; }
    std::int32_t MessageType() const { return message.header.messageType; }

    CTimeValue time; // of the raw event of the message's last sentence
    char marker;     // 'O' own ship (VDO), 'M' another station (VDM)
    std::uint8_t letter;
    double speed;     // knots
    double course;    // degrees
    double latitude;  // minutes of arc, north positive
    double longitude; // minutes of arc, east positive
    std::int32_t rateOfTurn;
    std::int32_t heading;
    char name[21];
    bool speedKnown;
    bool courseKnown;
    bool latitudeKnown;
    bool longitudeKnown;
    bool rateOfTurnKnown;
    bool headingKnown;
    bool nameKnown;
    AIS_MESSAGE_FIELDS message;
};

// The header line of the AIS tables: mode 3 a rule of underscores, 4 over the rows of mode 0, 5 over
// the rows of mode 1; any other mode the empty text.
std::string FormatAisTableHeader(int mode);
// The name of a type of position-fixing device.
const char* GetEpfdName(int code);
