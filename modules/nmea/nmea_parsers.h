#pragma once

#include "modules/nmea/nmea_field_reader.h"
#include "modules/nmea/nmea_records.h"

#include <algorithm>
#include <string_view>

// One parser per decoded sentence kind. Each takes a writable, NUL-terminated copy of the sentence from
// its address field on (no "$" or "!"), splits it in place and fills a zero-filled record: a field's bit
// is set only when the field converted. Nothing after a "*" or carriage return is read.
//
// Standard sentences: the result is kNmeaNoField when no field follows the address field, else a count
// above 0 of how far the sentence reached.
int ParseAlr(char* sentence, NMEA_ALR_DATA& data);
int ParseRpm(char* sentence, NMEA_RPM_DATA& data);
int ParseVbw(char* sentence, NMEA_VBW_DATA& data);
int ParseDbt(char* sentence, NMEA_DEPTH_DATA& data);
int ParseDbkDbs(char* sentence, NMEA_DEPTH_DATA& data);
int ParseDpt(char* sentence, NMEA_DPT_DATA& data);
int ParseHdg(char* sentence, NMEA_HDG_DATA& data);
int ParseHdt(char* sentence, NMEA_HDT_DATA& data);
int ParseHtc(char* sentence, NMEA_HTC_DATA& data);
int ParseHtd(char* sentence, NMEA_HTD_DATA& data);
int ParseMwv(char* sentence, NMEA_MWV_DATA& data);
int ParseVhw(char* sentence, NMEA_VHW_DATA& data);
int ParseRot(char* sentence, NMEA_ROT_DATA& data);
int ParseVtg(char* sentence, NMEA_VTG_DATA& data);
int ParseRsa(char* sentence, NMEA_RSA_DATA& data);
int ParseDtm(char* sentence, NMEA_DTM_DATA& data);
int ParseGga(char* sentence, NMEA_GGA_DATA& data);
int ParseGll(char* sentence, NMEA_GLL_DATA& data);
int ParseGns(char* sentence, NMEA_GNS_DATA& data);
int ParseZda(char* sentence, NMEA_ZDA_DATA& data);
// The result counts the transducer fields read, at most 32.
int ParseXdr(char* sentence, NMEA_XDR_DATA& data);

// One XDR transducer as read: its bits are those of the record's first entry, unset fields are 0 and the
// name, cut to NMEA_XDR_ENTRY::kNameLength characters, stays in the sentence.
struct NmeaXdrTransducer
{
    std::uint32_t valid = 0;
    char type = 0;
    double value = 0.0;
    char unit = 0;
    std::string_view name;
};

// The transducers of an XDR sentence, split as ParseXdr splits it, handed to `each` in order without
// building the record; the result is ParseXdr's.
template <class Each> int ReadXdr(char* sentence, Each&& each)
{
    using R = NMEA_XDR_DATA;
    CNmeaFieldReader f(sentence);
    for (int k = 0; k < R::kEntries; ++k) {
        NmeaXdrTransducer t;
        f.Char(t.type, t.valid, R::kType);
        f.Real(t.value, t.valid, R::kValue);
        f.Char(t.unit, t.valid, R::kUnit);
        if (f.Next() && !f.Empty()) {
            t.name = {f.Field(), std::size_t(std::min(f.Length(), NMEA_XDR_ENTRY::kNameLength))};
            t.valid |= R::kName;
        }
        if (t.valid != 0) {
            each(k, t);
        }
    }
    return f.Result();
}

// Proprietary sentences.
// PSAEBAR: kNmeaNoField when the sentence has fewer than two fields, else the number of bytes converted.
int ParseHex5(char* sentence, NMEA_HEX_DATA& data);
int ParseHex8(char* sentence, NMEA_HEX_DATA& data);
// PNAPA: kNmeaNoField unless all nine (eight) fields are there, else the number of values converted.
int ParseValues9(char* sentence, NMEA_VALUES_DATA& data);
int ParseValues8(char* sentence, NMEA_VALUES_DATA& data);
// PABB: the address field ("PABBx") is read as well; kNmeaNoField when it is not a name ending in a
// capital letter, else the number of fields converted, the address included.
int ParsePabbText(char* sentence, NMEA_PABB_DATA& data);
int ParsePabbValues(char* sentence, NMEA_PABB_DATA& data);
