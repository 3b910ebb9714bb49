// Any line through the tokenizer, every converter and every sentence parser: nothing may read or write
// outside the line or the record, texts stay terminated, results stay within what each parser can count.
#include "modules/nmea/nmea_parsers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Traps instead of using assert, so the check also holds in builds that define NDEBUG.
void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// Takes the line by value because the tokenizer works on writable characters, and the caller's
// line must stay whole for the sentence parsers.
void ConvertEveryField(std::string line)
{
    char* const begin = line.data();
    char* const end = begin + line.size();
    char* cursor = begin;
    char* field = nullptr;
    // An empty field has length 0 and goes on; only a negative length ends the loop, so each call
    // has to move the cursor forward.
    for (int length; (length = NmeaNextField(cursor, field, 0)) >= 0;) {
        // The length matches strlen only if a zero follows the field directly. A field may reach
        // end, where the string's own terminator stands.
        Require(field >= begin && field + length <= end && std::strlen(field) == std::size_t(length));
        double real;
        std::int16_t i16;
        std::int8_t i8;
        std::uint8_t byte;
        char status;
        NMEA_DEG_MIN position;
        NMEA_UTC time;
        char text[17];
        // These results are not checked: the calls are there to expose bad memory accesses on odd
        // fields.
        NmeaParseReal(field, real);
        NmeaParseInt16(field, i16);
        NmeaParseInt8(field, i8);
        NmeaParseHexByte(field, byte);
        NmeaParseStatus(field, status);
        NmeaParseLatitude(field, position);
        NmeaParseLongitude(field, position);
        NmeaParseUtc(field, time);
        // The buffer holds 16 characters and a zero. It starts uninitialised, so the converter
        // itself must set the last byte, even for a short or empty field.
        Require(NmeaParseText(field, text, 16) == 1 && text[16] == '\0');
    }
}

// Each parser gets a fresh copy, so what it writes into the text can't reach the next one. The
// record starts zeroed, and both bounds are inclusive: with -12 and 10, a result of 11 or -13
// traps.
template <class R> R Parse(int (*parser)(char*, R&), const std::string& line, int lowest, int highest)
{
    std::string copy = line;
    R record{};
    const int result = parser(copy.data(), record);
    Require(result >= lowest && result <= highest);
    return record;
}

// Uses memchr because strlen would run past the array when the zero is absent.
bool Terminated(const char* text, std::size_t size)
{
    return std::memchr(text, '\0', size) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built with the size, so zero bytes inside the input are kept.
    const std::string line(reinterpret_cast<const char*>(data), size);
    ConvertEveryField(line);

    Parse(ParseGga, line, -12, 10);
    Parse(ParseGll, line, -12, 5);
    Parse(ParseGns, line, -12, 10);
    Parse(ParseZda, line, -12, 6);
    Parse(ParseHdg, line, -12, 3);
    Parse(ParseHdt, line, -12, 1);
    Parse(ParseDbt, line, -12, 6);
    Parse(ParseDbkDbs, line, -12, 6);
    Parse(ParseDpt, line, -12, 3);
    Parse(ParseMwv, line, -12, 5);
    Parse(ParseVtg, line, -12, 5);
    Parse(ParseVhw, line, -12, 4);
    Parse(ParseRot, line, -12, 2);
    Parse(ParseRsa, line, -12, 4);
    Parse(ParseVbw, line, -12, 10);
    Parse(ParseRpm, line, -12, 5);
    Parse(ParseHtc, line, -12, 13);
    Parse(ParseHtd, line, -12, 17);
    const NMEA_DTM_DATA dtm = Parse(ParseDtm, line, -12, 6);
    // A zero within four bytes leaves at most three characters for each datum.
    Require(Terminated(dtm.localDatum, 4) && Terminated(dtm.referenceDatum, 4));
    const NMEA_ALR_DATA alr = Parse(ParseAlr, line, -12, 5);
    Require(Terminated(alr.text, sizeof alr.text));
    const NMEA_XDR_DATA xdr = Parse(ParseXdr, line, -12, 32);
    // Goes through all entries, not just the filled ones; those the parser leaves alone pass
    // because the record began as zeros.
    for (const NMEA_XDR_ENTRY& entry : xdr.entries) {
        Require(Terminated(entry.name, sizeof entry.name));
    }
    Parse(ParseHex5, line, -12, 5);
    Parse(ParseHex8, line, -12, 8);
    Parse(ParseValues9, line, -12, 9);
    Parse(ParseValues8, line, -12, 8);
    const NMEA_PABB_DATA text = Parse(ParsePabbText, line, -12, 3);
    Require(Terminated(text.text, sizeof text.text));
    Parse(ParsePabbValues, line, -12, 12);
    return 0;
}
