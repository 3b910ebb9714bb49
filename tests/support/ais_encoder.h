/*
 * Each message struct holds plain fields, and its Bits() appends them to an AisBitWriter in
 * transmission order. AisSentences() takes the writer's payload and fill bits, cuts the payload
 * into parts and frames each one, and NmeaWithChecksum() closes it. The order and widths of the
 * calls in Bits() define a message, not the order of the members. Nothing checks ranges: a number
 * too large for its field keeps only its low bits.
 */
#pragma once

// A small AIS encoder for tests and benchmarks, written from the published ITU-R M.1371 field
// layouts: fields -> six-bit armoured payload with fill bits -> "!AIVDM" sentences with checksums,
// split into fragments where long. Header-only, so benchmarks and fuzz targets can use it too.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Collects fields most significant bit first and armours them.
class AisBitWriter
{
public:
    // Bits above width are dropped: Unsigned(3, 5) appends 1, 0, 1, but Unsigned(2, 5) appends 0,
    // 1. The width must not exceed 64, as a wider shift is undefined.
    AisBitWriter& Unsigned(int width, std::uint64_t value)
    {
        for (int shift = width - 1; shift >= 0; --shift) {
            m_bits.push_back(std::uint8_t(value >> shift & 1));
        }
        return *this;
    }
    // Widening to 64 bits copies the sign, so the low bits are the two's complement value at any
    // width up to 64: Signed(8, -128) appends a 1 and seven zeros.
    AisBitWriter& Signed(int width, std::int32_t value)
    {
        return Unsigned(width, std::uint64_t(std::int64_t(value)));
    }
    // Six-bit text ("@" to "_" and " " to "?"), filled up with "@" (value 0) to width / 6 characters.
    AisBitWriter& Text(int width, std::string_view text)
    {
        for (int i = 0; i < width / 6; ++i) {
            // Longer text is cut and shorter text is filled: Text(42, "AB") writes the values 1
            // and 2 and then five zeros.
            const int c = i < int(text.size()) ? static_cast<unsigned char>(text[std::size_t(i)]) : '@';
            // Codes 64 to 95 become 0 to 31, and 32 to 63 stay as they are. Text has to be in
            // upper case: 'a' is 97 and would become 33, the code of '!'.
            Unsigned(6, std::uint32_t(c >= 64 ? c - 64 : c));
        }
        return *this;
    }

    int BitCount() const { return int(m_bits.size()); }
    // The outer % 6 turns 6 into 0 when the characters come out even: 168 bits need none, while
    // 424 bits leave 4 over and need 2.
    int FillBits() const { return (6 - BitCount() % 6) % 6; }
    // The armoured characters, the last one padded with fill bits.
    std::string Payload() const
    {
        std::string payload;
        for (std::size_t i = 0; i < m_bits.size(); i += 6) {
            int value = 0;
            for (std::size_t b = i; b < i + 6; ++b) {
                // Missing bits at the end read as 0, as many as FillBits() reports.
                value = value << 1 | (b < m_bits.size() ? m_bits[b] : 0);
            }
            // 0 to 39 map to '0' to 'W', and 40 to 63 map to '`' to 'w'; the eight characters
            // between are not used.
            payload += char(value < 40 ? value + 48 : value + 56);
        }
        return payload;
    }

private:
    std::vector<std::uint8_t> m_bits;
};

// A sentence body between its "!" (or "$") and its "*", with the checksum appended.
inline std::string NmeaWithChecksum(const std::string& sentence)
{
    unsigned checksum = 0;
    for (std::size_t i = 1; i < sentence.size(); ++i) {
        checksum ^= static_cast<unsigned char>(sentence[i]);
    }
    char tail[8];
    // Two digits even for small values, so 5 is written as "*05".
    std::snprintf(tail, sizeof tail, "*%02X", checksum & 0xFF);
    return sentence + tail;
}

struct AisSentenceOptions
{
    std::string address = "!AIVDM";
    // The sequential message identifier of a message of several sentences (none for one sentence);
    // -1 leaves it empty in both cases.
    int identifier = 1;
    std::string channel = "A";
    // Must not be 0, as it is a divisor. With 60, a fragment such as "!AIVDM,2,1,1,A,...,0*hh" has
    // 15 + 60 + 2 + 3 = 80 characters, which with CR LF makes the 82 that NMEA 0183 allows.
    std::size_t partLength = 60; // payload characters per sentence
};

// The sentences that carry the payload; only the last one carries the fill bits.
inline std::vector<std::string> AisSentences(const std::string& payload, int fillBits,
                                             const AisSentenceOptions& options = {})
{
    // Rounded up: 71 characters give (71 + 59) / 60 = 2 parts, and 120 give 2 as well. An empty
    // payload still gives one sentence, with an empty payload field.
    const std::size_t parts =
        payload.empty() ? 1 : (payload.size() + options.partLength - 1) / options.partLength;
    const std::string identifier =
        parts > 1 && options.identifier >= 0 ? std::to_string(options.identifier) : "";
    std::vector<std::string> sentences;
    for (std::size_t part = 0; part < parts; ++part) {
        const bool last = part + 1 == parts;
        sentences.push_back(NmeaWithChecksum(options.address + "," + std::to_string(parts) + "," +
                                             std::to_string(part + 1) + "," + identifier + "," +
                                             options.channel + "," +
                                             payload.substr(part * options.partLength, options.partLength) +
                                             "," + std::to_string(last ? fillBits : 0)));
    }
    return sentences;
}

inline std::vector<std::string> AisSentences(const AisBitWriter& bits, const AisSentenceOptions& options = {})
{
    return AisSentences(bits.Payload(), bits.FillBits(), options);
}

// The messages the program decodes, field by field as published. Positions in 1/10000 minute,
// speeds in 1/10 knot, courses in 1/10 degree.

struct AisPositionReport // messages 1, 2, 3
{
    int type = 1;
    int repeat = 0;
    std::uint32_t mmsi = 0;
    int navigationStatus = 0;
    int rateOfTurn = -128;
    // All ten bits set, the code for no speed available, not 102.3 knots.
    int speed = 1023;
    int accuracy = 0;
    // 181 degrees: 181 * 60 * 10000 = 108600000, outside the valid range and so the code for no
    // position. It still fits 28 signed bits, which reach 134217727.
    std::int32_t longitude = 108600000;
    // 91 degrees, or 91 * 600000, does the same for latitude; 27 signed bits reach 67108863.
    std::int32_t latitude = 54600000;
    int course = 3600;
    int heading = 511;
    int timeStamp = 60;
    int manoeuvre = 0;
    int spare = 0;
    int raim = 0;
    std::uint32_t radio = 0;

    AisBitWriter Bits() const
    {
        // The widths add up to 168 bits, so 28 characters without fill bits.
        AisBitWriter w;
        w.Unsigned(6, std::uint32_t(type)).Unsigned(2, std::uint32_t(repeat)).Unsigned(30, mmsi);
        w.Unsigned(4, std::uint32_t(navigationStatus))
            .Signed(8, rateOfTurn)
            .Unsigned(10, std::uint32_t(speed));
        w.Unsigned(1, std::uint32_t(accuracy)).Signed(28, longitude).Signed(27, latitude);
        w.Unsigned(12, std::uint32_t(course))
            .Unsigned(9, std::uint32_t(heading))
            .Unsigned(6, std::uint32_t(timeStamp));
        w.Unsigned(2, std::uint32_t(manoeuvre))
            .Unsigned(3, std::uint32_t(spare))
            .Unsigned(1, std::uint32_t(raim));
        return w.Unsigned(19, radio);
    }
};

struct AisBaseStationReport // message 4
{
    int repeat = 0;
    std::uint32_t mmsi = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    // 24, 60 and 60 lie just past the clock's range and mark the time as not available; year,
    // month and day use 0 for this.
    int hour = 24;
    int minute = 60;
    int second = 60;
    int accuracy = 0;
    std::int32_t longitude = 108600000;
    std::int32_t latitude = 54600000;
    int device = 0;
    int spare = 0;
    int raim = 0;
    std::uint32_t radio = 0;

    AisBitWriter Bits() const
    {
        AisBitWriter w;
        w.Unsigned(6, 4).Unsigned(2, std::uint32_t(repeat)).Unsigned(30, mmsi);
        w.Unsigned(14, std::uint32_t(year)).Unsigned(4, std::uint32_t(month)).Unsigned(5, std::uint32_t(day));
        w.Unsigned(5, std::uint32_t(hour))
            .Unsigned(6, std::uint32_t(minute))
            .Unsigned(6, std::uint32_t(second));
        w.Unsigned(1, std::uint32_t(accuracy)).Signed(28, longitude).Signed(27, latitude);
        w.Unsigned(4, std::uint32_t(device))
            .Unsigned(10, std::uint32_t(spare))
            .Unsigned(1, std::uint32_t(raim));
        return w.Unsigned(19, radio);
    }
};

// The reference point of the reported position: metres to bow, stern, port and starboard.
struct AisDimension
{
    int toBow = 0;
    int toStern = 0;
    int toPort = 0;
    int toStarboard = 0;

    void Write(AisBitWriter& w) const
    {
        // Appends 30 bits in the middle of the caller's message. Bow and stern hold at most 511,
        // port and starboard 63; 64 to port would be written as 0.
        w.Unsigned(9, std::uint32_t(toBow)).Unsigned(9, std::uint32_t(toStern));
        w.Unsigned(6, std::uint32_t(toPort)).Unsigned(6, std::uint32_t(toStarboard));
    }
};

struct AisStaticVoyageData // message 5
{
    int repeat = 0;
    std::uint32_t mmsi = 0;
    int aisVersion = 0;
    std::uint32_t imo = 0;
    std::string callSign;
    std::string name;
    int shipType = 0;
    AisDimension dimension;
    int device = 0;
    int etaMonth = 0;
    int etaDay = 0;
    int etaHour = 24;
    int etaMinute = 60;
    int draught = 0;
    std::string destination;
    int dte = 1;
    int spare = 0;

    AisBitWriter Bits() const
    {
        // 424 bits give 71 characters, more than the default partLength, so AisSentences() makes
        // two sentences: 60 characters with 0 fill bits, then 11 with 2.
        AisBitWriter w;
        w.Unsigned(6, 5).Unsigned(2, std::uint32_t(repeat)).Unsigned(30, mmsi);
        // 42 and 120 bits hold 7 and 20 characters. Text() writes the full width whatever the
        // length of the string, so the fields behind it keep their place.
        w.Unsigned(2, std::uint32_t(aisVersion)).Unsigned(30, imo).Text(42, callSign).Text(120, name);
        w.Unsigned(8, std::uint32_t(shipType));
        dimension.Write(w);
        w.Unsigned(4, std::uint32_t(device))
            .Unsigned(4, std::uint32_t(etaMonth))
            .Unsigned(5, std::uint32_t(etaDay));
        w.Unsigned(5, std::uint32_t(etaHour))
            .Unsigned(6, std::uint32_t(etaMinute))
            .Unsigned(8, std::uint32_t(draught));
        w.Text(120, destination).Unsigned(1, std::uint32_t(dte));
        return w.Unsigned(1, std::uint32_t(spare));
    }
};

struct AisSarAircraftReport // message 9
{
    int repeat = 0;
    std::uint32_t mmsi = 0;
    int altitude = 4095;
    int speed = 1023;
    int accuracy = 0;
    std::int32_t longitude = 108600000;
    std::int32_t latitude = 54600000;
    int course = 3600;
    int timeStamp = 60;
    int regional = 0;
    int dte = 1;
    int spare = 0;
    int assigned = 0;
    int raim = 0;
    std::uint32_t radio = 0;

    AisBitWriter Bits() const
    {
        // 168 bits in all, counting the selector bit, which is fixed at 0 and has no member.
        AisBitWriter w;
        w.Unsigned(6, 9).Unsigned(2, std::uint32_t(repeat)).Unsigned(30, mmsi);
        w.Unsigned(12, std::uint32_t(altitude))
            .Unsigned(10, std::uint32_t(speed))
            .Unsigned(1, std::uint32_t(accuracy));
        w.Signed(28, longitude).Signed(27, latitude).Unsigned(12, std::uint32_t(course));
        w.Unsigned(6, std::uint32_t(timeStamp))
            .Unsigned(8, std::uint32_t(regional))
            .Unsigned(1, std::uint32_t(dte));
        w.Unsigned(3, std::uint32_t(spare))
            .Unsigned(1, std::uint32_t(assigned))
            .Unsigned(1, std::uint32_t(raim));
        w.Unsigned(1, 0); // communication-state selector
        return w.Unsigned(19, radio);
    }
};

// What the class B position reports share: their fields up to the time stamp.
struct AisClassBPosition
{
    int repeat = 0;
    std::uint32_t mmsi = 0;
    int regional = 0;
    int speed = 1023;
    int accuracy = 0;
    std::int32_t longitude = 108600000;
    std::int32_t latitude = 54600000;
    int course = 3600;
    int heading = 511;
    int timeStamp = 60;

    // Writes 139 bits and has to come first, as it starts with the message type. The derived
    // structs pass their own number, 18 or 19, and append the rest.
    void WritePosition(AisBitWriter& w, int type) const
    {
        w.Unsigned(6, std::uint32_t(type)).Unsigned(2, std::uint32_t(repeat)).Unsigned(30, mmsi);
        w.Unsigned(8, std::uint32_t(regional))
            .Unsigned(10, std::uint32_t(speed))
            .Unsigned(1, std::uint32_t(accuracy));
        w.Signed(28, longitude).Signed(27, latitude).Unsigned(12, std::uint32_t(course));
        w.Unsigned(9, std::uint32_t(heading)).Unsigned(6, std::uint32_t(timeStamp));
    }
};

struct AisClassBReport : AisClassBPosition // message 18
{
    int regional2 = 0;
    // The first flag named is the highest bit: 32 for the class B unit, 1 for assigned.
    int unitFlags = 0; // class B unit, display, DSC, band, message 22, assigned: 6 bits
    int raim = 0;
    int selector = 0;
    std::uint32_t radio = 0;

    AisBitWriter Bits() const
    {
        AisBitWriter w;
        WritePosition(w, 18);
        w.Unsigned(2, std::uint32_t(regional2)).Unsigned(6, std::uint32_t(unitFlags));
        w.Unsigned(1, std::uint32_t(raim)).Unsigned(1, std::uint32_t(selector));
        return w.Unsigned(19, radio);
    }
};

struct AisExtendedClassBReport : AisClassBPosition // message 19
{
    int regional2 = 0;
    std::string name;
    int shipType = 0;
    AisDimension dimension;
    int device = 0;
    int raim = 0;
    int dte = 1;
    int assigned = 0;
    int spare = 0;

    AisBitWriter Bits() const
    {
        // 139 shared bits and 173 more make 312, so 52 characters in one sentence and no fill
        // bits.
        AisBitWriter w;
        WritePosition(w, 19);
        w.Unsigned(4, std::uint32_t(regional2)).Text(120, name).Unsigned(8, std::uint32_t(shipType));
        dimension.Write(w);
        w.Unsigned(4, std::uint32_t(device)).Unsigned(1, std::uint32_t(raim)).Unsigned(1, std::uint32_t(dte));
        return w.Unsigned(1, std::uint32_t(assigned)).Unsigned(4, std::uint32_t(spare));
    }
};

struct AisAidToNavigationReport // message 21
{
    int repeat = 0;
    std::uint32_t mmsi = 0;
    int aidType = 0;
    std::string name;
    int accuracy = 0;
    std::int32_t longitude = 108600000;
    std::int32_t latitude = 54600000;
    AisDimension dimension;
    int device = 0;
    int timeStamp = 60;
    int offPosition = 0;
    int regional = 0;
    int raim = 0;
    int virtualAid = 0;
    int assigned = 0;
    int spare = 0;

    AisBitWriter Bits() const
    {
        // 272 bits give 46 characters, the last one with 4 fill bits. A name beyond 20 characters
        // is cut.
        AisBitWriter w;
        w.Unsigned(6, 21).Unsigned(2, std::uint32_t(repeat)).Unsigned(30, mmsi);
        w.Unsigned(5, std::uint32_t(aidType)).Text(120, name).Unsigned(1, std::uint32_t(accuracy));
        w.Signed(28, longitude).Signed(27, latitude);
        dimension.Write(w);
        w.Unsigned(4, std::uint32_t(device))
            .Unsigned(6, std::uint32_t(timeStamp))
            .Unsigned(1, std::uint32_t(offPosition));
        w.Unsigned(8, std::uint32_t(regional))
            .Unsigned(1, std::uint32_t(raim))
            .Unsigned(1, std::uint32_t(virtualAid));
        return w.Unsigned(1, std::uint32_t(assigned)).Unsigned(1, std::uint32_t(spare));
    }
};
