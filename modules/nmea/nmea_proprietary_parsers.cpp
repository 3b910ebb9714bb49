/*
 * Fills the records of the proprietary sentences by hand-written loops over CNmeaFieldReader.
 * Unlike the standard parsers, these return their own count of converted fields instead of the
 * reader's Result(), so a sentence with its fields present but empty can give 0. The PABB parsers
 * share ReadPabbHead, which must run first because it takes the address and the time.
 */
#include "modules/nmea/nmea_field_reader.h"
#include "modules/nmea/nmea_parsers.h"

namespace {

// `bytes[k]` is the byte that sentence field k + 1 fills.
int ParseHex(char* sentence, NMEA_HEX_DATA& d, const int* bytes, int fields)
{
    CNmeaFieldReader f(sentence);
    int converted = 0;
    for (int k = 0; k < fields; ++k) {
        if (!f.Next()) {
            return k < 2 ? kNmeaNoField : converted;
        }
        const int b = bytes[k];
        if (f.Length() > 0 && NmeaParseHexByte(f.Field(), d.bytes[b]) > 0) {
            // The bit follows the byte, not the field: in ParseHex8 the fourth field fills byte 5
            // and sets bit 5.
            d.valid |= 1u << b;
            ++converted;
        }
    }
    return converted;
}

int ParseValues(char* sentence, NMEA_VALUES_DATA& d, int fields)
{
    CNmeaFieldReader f(sentence);
    int converted = 0;
    for (int k = 0; k < fields; ++k) {
        if (!f.Next()) {
            // Values stored before the missing field stay in the record with their bits, so the
            // result must be checked before the record is used.
            return kNmeaNoField;
        }
        if (f.Length() > 0 && NmeaParseReal(f.Field(), d.values[k]) > 0) {
            d.valid |= 1u << k;
            ++converted;
        }
    }
    return converted;
}

// The address field ("PABB" and the address letter) and the time. Returns the count so far, or the final
// result when the sentence ends or is not a PABB sentence.
int ReadPabbHead(CNmeaFieldReader& f, NMEA_PABB_DATA& d, bool& ended)
{
    // Stays true on every early return, telling the caller that the count is final.
    ended = true;
    if (!f.Next() || f.Length() != 5) {
        return kNmeaNoField;
    }
    d.address = f.Field()[4];
    if (d.address < 'A' || d.address > 'Z') {
        return kNmeaNoField;
    }
    d.valid |= d.kAddress;
    if (!f.Next()) {
        return 1;
    }
    // The time field is there, so reading goes on even if it is empty or does not convert.
    ended = false;
    if (f.Length() > 0 && NmeaParseUtc(f.Field(), d.time) > 0) {
        d.valid |= d.kTime;
        return 2;
    }
    return 1;
}

} // namespace

int ParseHex5(char* sentence, NMEA_HEX_DATA& d)
{
    static constexpr int kBytes[] = {0, 1, 2, 3, 4};
    return ParseHex(sentence, d, kBytes, 5);
}

int ParseHex8(char* sentence, NMEA_HEX_DATA& d)
{
    static constexpr int kBytes[] = {0, 1, 2, 5, 3, 6, 4, 7};
    return ParseHex(sentence, d, kBytes, 8);
}

int ParseValues9(char* sentence, NMEA_VALUES_DATA& d)
{
    return ParseValues(sentence, d, 9);
}

int ParseValues8(char* sentence, NMEA_VALUES_DATA& d)
{
    return ParseValues(sentence, d, 8);
}

int ParsePabbText(char* sentence, NMEA_PABB_DATA& d)
{
    CNmeaFieldReader f(sentence, CNmeaFieldReader::kReadAddress);
    bool ended = false;
    const int count = ReadPabbHead(f, d, ended);
    // A text that is too long is left out, not cut.
    if (ended || !f.Next() || f.Length() < 1 || f.Length() > d.kTextLength) {
        return count;
    }
    NmeaParseText(f.Field(), d.text, d.kTextLength);
    d.valid |= d.kText;
    return count + 1;
}

int ParsePabbValues(char* sentence, NMEA_PABB_DATA& d)
{
    CNmeaFieldReader f(sentence, CNmeaFieldReader::kReadAddress);
    bool ended = false;
    int count = ReadPabbHead(f, d, ended);
    // k moves on past fields that do not convert, so a value keeps its position: with the first
    // one empty, the second still lands in values[1].
    for (int k = 0; !ended && k < 10 && f.Next(); ++k) {
        if (f.Length() > 0 && NmeaParseReal(f.Field(), d.values[k]) > 0) {
            d.valid |= d.kValues << k;
            ++count;
        }
    }
    return count;
}
