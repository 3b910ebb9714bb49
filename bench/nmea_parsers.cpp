// Sentences per second through tokenizer and parser, each parsed from a scratch copy as the modules do.
#include "modules/nmea/nmea_parsers.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// Gives parsers with different record types the one signature int(char*), so that a single table
// can hold them all; the parser is a template argument, not a run-time pointer.
template <class R, int (*Parse)(char*, R&)> int Decode(char* text)
{
    // Value-initialised on each call, so no field carries over from the previous sentence.
    R record{};
    const int result = Parse(text, record);
    benchmark::DoNotOptimize(record);
    return result;
}

// RMC has no decoded record: it is only split, as any sentence without one.
int Split(char* text)
{
    char* field = nullptr;
    int fields = 0;
    // A negative result ends the walk; the count is returned so that the splitting has a used
    // result.
    while (NmeaNextField(text, field, 0) >= 0) {
        ++fields;
    }
    return fields;
}

struct Line
{
    std::string_view name;
    std::string_view text;
    int (*decode)(char*);
};

const Line kMix[] = {
    {"GGA", "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", Decode<NMEA_GGA_DATA, ParseGga>},
    {"RMC", "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", Split},
    {"VTG", "GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A", Decode<NMEA_VTG_DATA, ParseVtg>},
    {"HDT", "HEHDT,274.07,T", Decode<NMEA_HDT_DATA, ParseHdt>},
    {"HDG", "HCHDG,98.3,0.0,E,12.6,W", Decode<NMEA_HDG_DATA, ParseHdg>},
    {"MWV", "IIMWV,214.8,R,10.1,N,A", Decode<NMEA_MWV_DATA, ParseMwv>},
    {"DPT", "SDDPT,76.1,-0.5,100", Decode<NMEA_DPT_DATA, ParseDpt>},
    {"XDR", "IIXDR,C,19.52,C,TempAir,P,1.02481,B,Barometer,H,65.3,P,Humidity",
     Decode<NMEA_XDR_DATA, ParseXdr>},
    {"ALR", "IIALR,134553.00,003,A,V,Main engine low oil pressure", Decode<NMEA_ALR_DATA, ParseAlr>},
};

// The decoders take writable text, so the table's literals are copied first. The copy is
// unchecked: a line may have at most 255 characters, leaving one for the terminator.
int DecodeCopy(const Line& line)
{
    char scratch[256];
    std::memcpy(scratch, line.text.data(), line.text.size());
    // The view's size leaves out the literal's terminator, so memcpy did not bring it.
    scratch[line.text.size()] = '\0';
    return line.decode(scratch);
}

void BM_Mix(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Line& line : kMix) {
            benchmark::DoNotOptimize(DecodeCopy(line));
        }
    }
    // One iteration decodes all nine lines, so it counts as nine items.
    state.SetItemsProcessed(state.iterations() * std::size(kMix));
}
BENCHMARK(BM_Mix);

void BM_Sentence(benchmark::State& state)
{
    const Line& line = kMix[state.range(0)];
    state.SetLabel(std::string(line.name));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeCopy(line));
    }
    state.SetItemsProcessed(state.iterations());
}
// DenseRange includes its upper bound, hence the - 1: arguments 0 to 8 index the nine lines.
BENCHMARK(BM_Sentence)->DenseRange(0, std::size(kMix) - 1);

} // namespace
