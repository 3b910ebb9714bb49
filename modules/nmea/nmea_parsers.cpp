/*
 * Turns a split sentence into the record of its kind. Each standard parser steps a
 * CNmeaFieldReader through the fields, so the order of the calls is the field layout, and a call
 * left out or moved shifts all fields after it. Steps only add or clear bits in `valid`, which is
 * why the record must start zero-filled. When a sentence is cut short the remaining steps do
 * nothing and their bits stay clear. The result tells how far the sentence reached, not how many
 * fields converted; the bits tell that.
 */
#include "modules/nmea/nmea_parsers.h"

#include "modules/nmea/nmea_field_reader.h"

namespace {

// The thirteen fields that HTC and HTD have in common, in sentence order. It is a template because
// each record type brings its own members and bits.
template <class R> void ReadSteering(CNmeaFieldReader& f, R& d)
{
    f.Status(d.overrideStatus, d.valid, R::kOverride);
    f.Real(d.rudderAngle, d.valid, R::kRudderAngle);
    f.Char(d.rudderDirection, d.valid, R::kRudderDirection);
    f.Char(d.steeringMode, d.valid, R::kSteeringMode);
    f.Char(d.turnMode, d.valid, R::kTurnMode);
    f.Real(d.rudderLimit, d.valid, R::kRudderLimit);
    f.Real(d.offHeadingLimit, d.valid, R::kOffHeadingLimit);
    f.Real(d.turnRadius, d.valid, R::kTurnRadius);
    f.Real(d.turnRate, d.valid, R::kTurnRate);
    f.Real(d.headingToSteer, d.valid, R::kHeadingToSteer);
    f.Real(d.offTrackLimit, d.valid, R::kOffTrackLimit);
    f.Real(d.track, d.valid, R::kTrack);
    f.Char(d.headingReference, d.valid, R::kHeadingReference);
}

// A correction (deviation, variation) and its direction letter. It can be applied when the sentence
// reached the direction and the correction is either absent or came with a direction; one of unknown
// sign cannot.
bool ReadCorrection(CNmeaFieldReader& f, double& value, std::uint16_t& valid, std::uint16_t bit)
{
    f.Real(value, valid, bit);
    // Must be asked before Direction takes the next field and overwrites the length.
    const bool absent = f.Empty();
    // "2.5,W" gives -2.5 and true, and an empty value with an empty letter gives true with the bit
    // clear. "2.5," loses its bit for want of a letter and gives false, as does a value that did
    // not convert.
    return f.Direction(value, valid, bit, 'W') && (absent || (valid & bit) != 0);
}

double ValueOr0(double value, std::uint16_t valid, std::uint16_t bit)
{
    // The bit decides, not the number: dropping a value clears its bit but leaves the number in
    // the record.
    return (valid & bit) != 0 ? value : 0.0;
}

} // namespace

int ParseAlr(char* sentence, NMEA_ALR_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Time(d.time, d.valid, d.kTime);
    // Needs exactly three characters: "007" goes to the conversion, "7" leaves the bit clear.
    f.Int16(d.number, d.valid, d.kNumber, 3);
    f.Status(d.condition, d.valid, d.kCondition);
    f.Status(d.acknowledged, d.valid, d.kAcknowledged);
    f.Text(d.text, d.kTextLength, d.valid, d.kText);
    return f.Result();
}

int ParseRpm(char* sentence, NMEA_RPM_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Char(d.source, d.valid, d.kSource);
    f.Int8(d.number, d.valid, d.kNumber, 1);
    f.Real(d.speed, d.valid, d.kSpeed);
    f.Real(d.pitch, d.valid, d.kPitch);
    f.Status(d.status, d.valid, d.kStatus);
    return f.Result();
}

int ParseVbw(char* sentence, NMEA_VBW_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.waterLongitudinal, d.valid, d.kWaterLongitudinal);
    f.Real(d.waterTransverse, d.valid, d.kWaterTransverse);
    // A status counts only when at least one of its two speeds converted. The field is taken
    // either way, so the ground speeds stay in step: with both water speeds empty, an "A" here is
    // passed over and sets no bit.
    f.Status(d.waterStatus, d.valid, d.kWaterStatus,
             (d.valid & (d.kWaterLongitudinal | d.kWaterTransverse)) != 0);
    f.Real(d.groundLongitudinal, d.valid, d.kGroundLongitudinal);
    f.Real(d.groundTransverse, d.valid, d.kGroundTransverse);
    f.Status(d.groundStatus, d.valid, d.kGroundStatus,
             (d.valid & (d.kGroundLongitudinal | d.kGroundTransverse)) != 0);
    f.Real(d.sternWater, d.valid, d.kSternWater);
    // Each stern status hangs on its own single speed.
    f.Status(d.sternWaterStatus, d.valid, d.kSternWaterStatus, (d.valid & d.kSternWater) != 0);
    f.Real(d.sternGround, d.valid, d.kSternGround);
    f.Status(d.sternGroundStatus, d.valid, d.kSternGroundStatus, (d.valid & d.kSternGround) != 0);
    return f.Result();
}

int ParseDbt(char* sentence, NMEA_DEPTH_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.feet, d.valid, d.kFeet);
    // The case matters: "f" follows feet and "F" fathoms. A matching letter adds to the result, so
    // a full sentence gives 6. For "12.3,f,3.7,X" the wrong letter ends the reading with result 3;
    // the metres keep their bit and the fathoms are not read.
    f.Unit('f');
    f.Real(d.metres, d.valid, d.kMetres);
    f.Unit('M');
    f.Real(d.fathoms, d.valid, d.kFathoms);
    f.Unit('F');
    return f.Result();
}

int ParseDbkDbs(char* sentence, NMEA_DEPTH_DATA& d)
{
    return ParseDbt(sentence, d);
}

int ParseDpt(char* sentence, NMEA_DPT_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.depth, d.valid, d.kDepth);
    f.Real(d.offset, d.valid, d.kOffset);
    f.Real(d.range, d.valid, d.kRange);
    return f.Result();
}

// The magnetic heading needs the sensor heading, the true heading the magnetic one; a correction alone
// derives nothing.
int ParseHdg(char* sentence, NMEA_HDG_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.heading, d.valid, d.kHeading);
    // ReadCorrection stands first so that its two fields are consumed even without a heading.
    // "100.0,2.0,W,5.0,E" gives deviation -2.0 and magnetic 98.0, then variation 5.0 and true
    // 103.0. With the deviation and its letter empty, magnetic is 100.0 and true 105.0.
    if (ReadCorrection(f, d.deviation, d.valid, d.kDeviation) && (d.valid & d.kHeading) != 0) {
        d.magnetic = d.heading + ValueOr0(d.deviation, d.valid, d.kDeviation);
        d.valid |= d.kMagnetic;
    }
    // Tests the bit set just above, so a deviation of unknown sign blocks the true heading as
    // well.
    if (ReadCorrection(f, d.variation, d.valid, d.kVariation) && (d.valid & d.kMagnetic) != 0) {
        d.trueHeading = d.magnetic + ValueOr0(d.variation, d.valid, d.kVariation);
        d.valid |= d.kTrue;
    }
    return f.Result();
}

int ParseHdt(char* sentence, NMEA_HDT_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.heading, d.valid, d.kHeading);
    return f.Result();
}

int ParseHtc(char* sentence, NMEA_HTC_DATA& d)
{
    CNmeaFieldReader f(sentence);
    ReadSteering(f, d);
    return f.Result();
}

int ParseHtd(char* sentence, NMEA_HTD_DATA& d)
{
    CNmeaFieldReader f(sentence);
    ReadSteering(f, d);
    // Four fields of its own follow the shared ones, so a full sentence gives 17.
    f.Status(d.rudderStatus, d.valid, d.kRudderStatus);
    f.Status(d.offHeadingStatus, d.valid, d.kOffHeadingStatus);
    f.Status(d.offTrackStatus, d.valid, d.kOffTrackStatus);
    f.Real(d.vesselHeading, d.valid, d.kVesselHeading);
    return f.Result();
}

int ParseMwv(char* sentence, NMEA_MWV_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.angle, d.valid, d.kAngle);
    f.Char(d.reference, d.valid, d.kReference);
    f.Real(d.speed, d.valid, d.kSpeed);
    // The speed is kept in the unit the sentence names, so it has no meaning without this letter.
    f.Char(d.unit, d.valid, d.kUnit);
    f.Status(d.status, d.valid, d.kStatus);
    return f.Result();
}

int ParseVhw(char* sentence, NMEA_VHW_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.headingTrue, d.valid, d.kHeadingTrue);
    // Steps over the unit letter, without which the next Real would meet a letter instead of a
    // number. Passed fields do not count: a full sentence gives 4.
    f.Pass();
    f.Real(d.headingMagnetic, d.valid, d.kHeadingMagnetic);
    f.Pass();
    f.Real(d.knots, d.valid, d.kKnots);
    f.Pass();
    f.Real(d.kmh, d.valid, d.kKmh);
    return f.Result();
}

int ParseRot(char* sentence, NMEA_ROT_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.rate, d.valid, d.kRate);
    // Without a valid rate the status is taken but not stored. An empty rate followed by "A"
    // therefore gives the result 2 with no bit set.
    f.Status(d.status, d.valid, d.kStatus, (d.valid & d.kRate) != 0);
    return f.Result();
}

int ParseVtg(char* sentence, NMEA_VTG_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.courseTrue, d.valid, d.kCourseTrue);
    f.Pass();
    f.Real(d.courseMagnetic, d.valid, d.kCourseMagnetic);
    f.Pass();
    f.Real(d.knots, d.valid, d.kKnots);
    f.Pass();
    f.Real(d.kmh, d.valid, d.kKmh);
    f.Pass();
    // A sentence that ends before this field gives 4, one that has it gives 5.
    f.Char(d.mode, d.valid, d.kMode);
    return f.Result();
}

int ParseRsa(char* sentence, NMEA_RSA_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Real(d.starboard, d.valid, d.kStarboard);
    // Stored whether or not the angle before it converted, unlike the status in ParseRot.
    f.Status(d.starboardStatus, d.valid, d.kStarboardStatus);
    f.Real(d.port, d.valid, d.kPort);
    f.Status(d.portStatus, d.valid, d.kPortStatus);
    return f.Result();
}

int ParseDtm(char* sentence, NMEA_DTM_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Code(d.localDatum, 3, d.valid, d.kLocalDatum);
    f.Char(d.subdivision, d.valid, d.kSubdivision);
    f.Real(d.latitudeOffset, d.valid, d.kLatitudeOffset);
    // "0.05,S" becomes -0.05; a one-character field other than "S" leaves the sign as read, and an
    // empty one drops the offset.
    f.Direction(d.latitudeOffset, d.valid, d.kLatitudeOffset, 'S');
    f.Real(d.longitudeOffset, d.valid, d.kLongitudeOffset);
    f.Direction(d.longitudeOffset, d.valid, d.kLongitudeOffset, 'W');
    f.Real(d.altitude, d.valid, d.kAltitude);
    f.Code(d.referenceDatum, 3, d.valid, d.kReferenceDatum);
    return f.Result();
}

int ParseGga(char* sentence, NMEA_GGA_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Time(d.time, d.valid, d.kTime);
    f.Latitude(d.latitude, d.valid, d.kLatitude);
    // With `false`, a sentence that ends right after the latitude keeps it, while a letter field
    // that is there but empty drops it.
    f.Hemisphere(d.northSouth, d.valid, d.kLatitude, false);
    f.Longitude(d.longitude, d.valid, d.kLongitude);
    f.Hemisphere(d.eastWest, d.valid, d.kLongitude, false);
    f.Int8(d.quality, d.valid, d.kQuality, 1);
    // Needs two characters: "08" goes to the conversion, "8" leaves the bit clear.
    f.Int8(d.satellites, d.valid, d.kSatellites, 2);
    f.Real(d.hdop, d.valid, d.kHdop);
    f.Real(d.altitude, d.valid, d.kAltitude);
    f.Pass();
    f.Real(d.geoidal, d.valid, d.kGeoidal);
    f.Pass();
    f.Real(d.age, d.valid, d.kAge);
    f.Int16(d.station, d.valid, d.kStation, 4);
    return f.Result();
}

int ParseGll(char* sentence, NMEA_GLL_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Latitude(d.latitude, d.valid, d.kLatitude);
    f.Hemisphere(d.northSouth, d.valid, d.kLatitude, false);
    f.Longitude(d.longitude, d.valid, d.kLongitude);
    f.Hemisphere(d.eastWest, d.valid, d.kLongitude, false);
    f.Time(d.time, d.valid, d.kTime);
    f.Status(d.status, d.valid, d.kStatus);
    f.Char(d.mode, d.valid, d.kMode);
    return f.Result();
}

int ParseGns(char* sentence, NMEA_GNS_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Time(d.time, d.valid, d.kTime);
    f.Latitude(d.latitude, d.valid, d.kLatitude);
    // With `true`, a latitude is dropped also when the sentence ends before its letter, which
    // ParseGga and ParseGll allow.
    f.Hemisphere(d.northSouth, d.valid, d.kLatitude, true);
    f.Longitude(d.longitude, d.valid, d.kLongitude);
    f.Hemisphere(d.eastWest, d.valid, d.kLongitude, true);
    // One field holds a letter for each system: "AN" gives 'A' for GPS and 'N' for GLONASS, "A"
    // sets only the first. Further characters are not kept.
    if (f.Next() && f.Length() >= 1) {
        d.gpsMode = f.Field()[0];
        d.valid |= d.kGpsMode;
        if (f.Length() >= 2) {
            d.glonassMode = f.Field()[1];
            d.valid |= d.kGlonassMode;
        }
    }
    f.Int8(d.satellites, d.valid, d.kSatellites, 2);
    f.Real(d.hdop, d.valid, d.kHdop);
    f.Real(d.altitude, d.valid, d.kAltitude);
    // Follows the altitude directly: no unit letters are passed over here, as they are in
    // ParseGga.
    f.Real(d.geoidal, d.valid, d.kGeoidal);
    f.Real(d.age, d.valid, d.kAge);
    f.Real(d.station, d.valid, d.kStation);
    return f.Result();
}

int ParseZda(char* sentence, NMEA_ZDA_DATA& d)
{
    CNmeaFieldReader f(sentence);
    f.Time(d.time, d.valid, d.kTime);
    f.Int8(d.day, d.valid, d.kDay, 2);
    f.Int8(d.month, d.valid, d.kMonth, 2);
    f.Int16(d.year, d.valid, d.kYear, 4);
    f.Int8(d.zoneHours, d.valid, d.kZoneHours, 2);
    f.Int8(d.zoneMinutes, d.valid, d.kZoneMinutes, 2);
    return f.Result();
}

int ParseXdr(char* sentence, NMEA_XDR_DATA& d)
{
    // Called only for a transducer with at least one valid field, but k counts the empty ones too.
    // Four empty fields followed by "C,19.5,C,TEMP" fill entries[1] and leave entries[0] as it
    // was.
    return ReadXdr(sentence, [&d](int k, const NmeaXdrTransducer& t) {
        NMEA_XDR_ENTRY& e = d.entries[k];
        const auto has = [&t](std::uint32_t bit) { return (t.valid & bit) != 0; };
        e.type = has(d.kType) ? t.type : e.type;
        e.value = has(d.kValue) ? t.value : e.value;
        e.unit = has(d.kUnit) ? t.unit : e.unit;
        if (has(d.kName)) {
            // The name is a view into the sentence buffer, so it is copied into the record.
            NmeaParseText(t.name.data(), int(t.name.size()), e.name, e.kNameLength);
        }
        // Each entry has four bits, laid out as in the first entry: those of entry 2 move up by 8.
        d.valid |= t.valid << (4 * k);
    });
}
