/*
 * Holds decoded NMEA sentences as plain structs, with the bit constants that name a record's
 * fields beside its data. A member and its bit in `valid` belong together: the bit has to be
 * tested first, because 0 is also a genuine reading, such as a heading of due north. The structs
 * have no member initialisers, so it is the zero fill that makes `valid` start empty. Bit values
 * are local to a struct: kTime is 0x01 in NMEA_GGA_DATA but 0x04 in NMEA_GLL_DATA, so a mask must
 * come from the struct it is tested on.
 */
#pragma once

#include "modules/nmea/nmea_tokenizer.h"

#include <cstdint>

// Decoded-sentence records: plain data, handed to a parser zero-filled. Each begins with a validity word
// holding one bit per field; a field is only meaningful while its bit is set. Positions are unsigned:
// readers negate south and west from the hemisphere character.

struct NMEA_ALR_DATA
{
    static constexpr std::uint16_t kTime = 0x01, kNumber = 0x02, kCondition = 0x04, kAcknowledged = 0x08,
                                   kText = 0x10;
    // The buffer is one byte longer than this, as NmeaParseText needs: given n = 59 it writes 60
    // bytes, terminator included.
    static constexpr int kTextLength = 59;

    std::uint16_t valid;
    NMEA_UTC time;
    std::int16_t number;
    char condition;
    char acknowledged;
    char text[kTextLength + 1];
};

struct NMEA_RPM_DATA
{
    static constexpr std::uint16_t kSource = 0x01, kNumber = 0x02, kSpeed = 0x04, kPitch = 0x08,
                                   kStatus = 0x10;

    std::uint16_t valid;
    double speed;
    double pitch;
    char source;
    std::int8_t number;
    char status;
};

struct NMEA_VBW_DATA
{
    // Ten bits for ten members, in member order. Speeds and their statuses are flagged separately,
    // since one can be present without the other.
    static constexpr std::uint16_t kWaterLongitudinal = 0x01, kWaterTransverse = 0x02, kWaterStatus = 0x04,
                                   kGroundLongitudinal = 0x08, kGroundTransverse = 0x10, kGroundStatus = 0x20,
                                   kSternWater = 0x40, kSternWaterStatus = 0x80, kSternGround = 0x100,
                                   kSternGroundStatus = 0x200;

    std::uint16_t valid;
    double waterLongitudinal;
    double waterTransverse;
    char waterStatus;
    double groundLongitudinal;
    double groundTransverse;
    char groundStatus;
    double sternWater;
    char sternWaterStatus;
    double sternGround;
    char sternGroundStatus;
};

// DBT, DBK and DBS.
struct NMEA_DEPTH_DATA
{
    // Three units with a bit for each: a sentence that gives feet but leaves metres empty sets
    // 0x01 alone, and nothing here converts between them.
    static constexpr std::uint16_t kFeet = 0x01, kMetres = 0x02, kFathoms = 0x04;

    std::uint16_t valid;
    double feet;
    double metres;
    double fathoms;
};

struct NMEA_DPT_DATA
{
    static constexpr std::uint16_t kDepth = 0x01, kOffset = 0x02, kRange = 0x04;

    std::uint16_t valid;
    double depth;
    double offset;
    double range;
};

struct NMEA_HDG_DATA
{
    static constexpr std::uint16_t kHeading = 0x01, kDeviation = 0x02, kVariation = 0x04, kMagnetic = 0x08,
                                   kTrue = 0x10;

    std::uint16_t valid;
    double heading;
    double deviation;
    double variation;
    double magnetic;
    double trueHeading;
};

struct NMEA_HDT_DATA
{
    static constexpr std::uint16_t kHeading = 0x01;

    std::uint16_t valid;
    double heading;
};

// The fields HTC and HTD share, with their bits.
struct NmeaHtcBits
{
    // Thirteen bits, 0x1 to 0x1000, in an order that differs from the member order of both
    // records, so a bit cannot be derived from a member's position. Holding only static constants,
    // this base adds no data to them.
    static constexpr std::uint16_t kOverride = 0x01, kRudderAngle = 0x02, kRudderDirection = 0x04,
                                   kSteeringMode = 0x08, kTurnMode = 0x10, kRudderLimit = 0x20,
                                   kOffHeadingLimit = 0x40, kTurnRadius = 0x80, kTurnRate = 0x100,
                                   kHeadingToSteer = 0x200, kOffTrackLimit = 0x400, kTrack = 0x800,
                                   kHeadingReference = 0x1000;
};

struct NMEA_HTC_DATA : NmeaHtcBits
{
    std::uint16_t valid;
    double rudderAngle;
    double rudderLimit;
    double offHeadingLimit;
    double turnRadius;
    double turnRate;
    double headingToSteer;
    double offTrackLimit;
    double track;
    char overrideStatus;
    char rudderDirection;
    char steeringMode;
    char turnMode;
    char headingReference;
};

struct NMEA_HTD_DATA : NmeaHtcBits
{
    static constexpr std::uint32_t kRudderStatus = 0x2000, kOffHeadingStatus = 0x4000,
                                   kOffTrackStatus = 0x8000, kVesselHeading = 0x10000;

    // Wider than the word in NMEA_HTC_DATA because kVesselHeading is the seventeenth bit: 0x10000
    // stored in 16 bits would become 0 and the heading would seem absent.
    std::uint32_t valid;
    double rudderAngle;
    double rudderLimit;
    double offHeadingLimit;
    double turnRadius;
    double turnRate;
    double headingToSteer;
    double offTrackLimit;
    double track;
    char overrideStatus;
    char rudderDirection;
    char steeringMode;
    char turnMode;
    char headingReference;
    char rudderStatus;
    char offHeadingStatus;
    char offTrackStatus;
    double vesselHeading;
};

struct NMEA_MWV_DATA
{
    static constexpr std::uint16_t kAngle = 0x01, kSpeed = 0x02, kReference = 0x04, kUnit = 0x08,
                                   kStatus = 0x10;

    std::uint16_t valid;
    double angle;
    double speed;
    char reference;
    char unit;
    char status;
};

struct NMEA_VHW_DATA
{
    static constexpr std::uint16_t kHeadingTrue = 0x01, kHeadingMagnetic = 0x02, kKnots = 0x04, kKmh = 0x08;

    std::uint16_t valid;
    double headingTrue;
    double headingMagnetic;
    double knots;
    double kmh;
};

struct NMEA_ROT_DATA
{
    static constexpr std::uint16_t kRate = 0x01, kStatus = 0x02;

    std::uint16_t valid;
    double rate;
    char status;
};

struct NMEA_VTG_DATA
{
    static constexpr std::uint16_t kCourseTrue = 0x01, kCourseMagnetic = 0x02, kKnots = 0x04, kKmh = 0x08,
                                   kMode = 0x10;

    std::uint16_t valid;
    double courseTrue;
    double courseMagnetic;
    double knots;
    double kmh;
    char mode;
};

struct NMEA_RSA_DATA
{
    static constexpr std::uint16_t kStarboard = 0x01, kPort = 0x02, kStarboardStatus = 0x04,
                                   kPortStatus = 0x08;

    std::uint16_t valid;
    double starboard;
    double port;
    char starboardStatus;
    char portStatus;
};

struct NMEA_DTM_DATA
{
    static constexpr std::uint16_t kLocalDatum = 0x01, kSubdivision = 0x02, kLatitudeOffset = 0x04,
                                   kLongitudeOffset = 0x08, kAltitude = 0x10, kReferenceDatum = 0x20;

    std::uint16_t valid;
    // Room for three characters and the terminator: NmeaParseText has to be given n = 3 here, as
    // it writes n + 1 bytes.
    char localDatum[4];
    char subdivision;
    double latitudeOffset;
    double longitudeOffset;
    double altitude;
    char referenceDatum[4];
};

struct NMEA_GGA_DATA
{
    // Twelve members share ten bits: northSouth and eastWest have none, so they can only be judged
    // together with kLatitude and kLongitude.
    static constexpr std::uint16_t kTime = 0x01, kLatitude = 0x02, kLongitude = 0x04, kQuality = 0x08,
                                   kSatellites = 0x10, kHdop = 0x20, kAltitude = 0x40, kGeoidal = 0x80,
                                   kAge = 0x100, kStation = 0x200;

    std::uint16_t valid;
    NMEA_UTC time;
    // Degrees and minutes stay apart as in the sentence: "4830.5" is degrees 48 and minutes 30.5,
    // which makes 48 + 30.5 / 60 = 48.5083 degrees.
    NMEA_DEG_MIN latitude;
    char northSouth;
    NMEA_DEG_MIN longitude;
    char eastWest;
    std::int8_t quality;
    std::int8_t satellites;
    double hdop;
    double altitude;
    double geoidal;
    double age;
    std::int16_t station;
};

struct NMEA_GLL_DATA
{
    static constexpr std::uint16_t kLatitude = 0x01, kLongitude = 0x02, kTime = 0x04, kStatus = 0x08,
                                   kMode = 0x10;

    std::uint16_t valid;
    NMEA_DEG_MIN latitude;
    char northSouth;
    NMEA_DEG_MIN longitude;
    char eastWest;
    NMEA_UTC time;
    char status;
    char mode;
};

struct NMEA_GNS_DATA
{
    // Two mode bits stand where NMEA_GGA_DATA has kQuality, which moves the later ones up:
    // kSatellites is 0x20 here and 0x10 there.
    static constexpr std::uint16_t kTime = 0x01, kLatitude = 0x02, kLongitude = 0x04, kGpsMode = 0x08,
                                   kGlonassMode = 0x10, kSatellites = 0x20, kHdop = 0x40, kAltitude = 0x80,
                                   kGeoidal = 0x100, kAge = 0x200, kStation = 0x400;

    std::uint16_t valid;
    NMEA_UTC time;
    NMEA_DEG_MIN latitude;
    char northSouth;
    NMEA_DEG_MIN longitude;
    char eastWest;
    char gpsMode;
    char glonassMode;
    std::int8_t satellites;
    double hdop;
    double altitude;
    double geoidal;
    double age;
    double station;
};

struct NMEA_ZDA_DATA
{
    static constexpr std::uint16_t kTime = 0x01, kDay = 0x02, kMonth = 0x04, kYear = 0x08, kZoneHours = 0x10,
                                   kZoneMinutes = 0x20;

    std::uint16_t valid;
    NMEA_UTC time;
    std::int8_t day;
    std::int8_t month;
    // Sixteen bits, because a four-digit year such as 2024 exceeds the 127 that an int8_t holds.
    std::int16_t year;
    std::int8_t zoneHours;
    std::int8_t zoneMinutes;
};

struct NMEA_XDR_ENTRY
{
    static constexpr int kNameLength = 63;

    char name[kNameLength + 1];
    char type;
    double value;
    char unit;
};

struct NMEA_XDR_DATA
{
    // Eight entries of four bits fill the 32-bit `valid` exactly; a ninth would shift its bits out
    // of the word.
    static constexpr int kEntries = 8;
    // Entry k owns these bits shifted left by 4 * k.
    static constexpr std::uint32_t kType = 0x1, kValue = 0x2, kUnit = 0x4, kName = 0x8;

    // The value of entry 2, for example, owns 0x2 << 8 = 0x200. The name of entry 7 owns the top
    // bit, 0x80000000, so the shifts have to stay unsigned.
    std::uint32_t valid;
    NMEA_XDR_ENTRY entries[kEntries];
};

// PSAEBAR: byte k owns bit 1 << k.
struct NMEA_HEX_DATA
{
    std::uint16_t valid;
    std::uint8_t bytes[8];
};

// PNAPA: value k owns bit 1 << k.
struct NMEA_VALUES_DATA
{
    // Nine values take bits 0 to 8, so a complete record reads 0x1FF.
    std::uint16_t valid;
    double values[9];
};

// PABB: the text form fills `text`, the value form `values` (value k owns bit kValues << k).
struct NMEA_PABB_DATA
{
    // kText and kValues are both 0x04, so `valid` alone cannot tell the text form from a value
    // form with only its first value; a reader has to know the form by other means. The last
    // value, number 9, owns 0x04 << 9 = 0x800.
    static constexpr std::uint16_t kTime = 0x01, kAddress = 0x02, kText = 0x04, kValues = 0x04;
    static constexpr int kTextLength = 64;

    std::uint16_t valid;
    char address;
    NMEA_UTC time;
    char text[kTextLength + 1];
    double values[10];
};
