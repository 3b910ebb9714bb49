/*
 * Turns a gas detector's type number, raw current value and fault index into text. FindGasDetector
 * is the gate for both text functions: an unknown type ends in 255 with the output cleared.
 * Measured values are scaled in whole numbers from the detector's full scale. The Danish and
 * Swedish fault texts are converted to code page 850 on the way out, while the English ones are
 * plain ASCII and go as they are.
 */
#include "msgtext/gas_detector.h"

#include "msgtext/codepage.h"
#include "msgtext/text_table.h"

#include <array>
#include <cstdio>

namespace quendel {
namespace {

// Type n is row n - 1, so rows must keep their places; MeasuredValue also knows type 12 by its
// number.
constexpr std::array<GasDetector, 12> kDetectors = {{
    {50, true, "PPM", "H2S", 10, 15},         // Sieger model 2000
    {100, false, "%LEL", "CxHy", 10, 30},     // Sieger Searchpoint Optima
    {100, false, "%LEL", "CxHy", 10, 30},     // Simrad GD10
    {25, true, "VOL%", "O2", 19, 17},         // Crowcon Toxguard
    {100, false, "%LEL", "CxHy", 10, 30},     // Det Tronics model 500
    {25, true, "PPM", "H2S", 10, 15},         // Crowcon RGD90
    {100, false, "%LEL", "CxHy", 10, 30},     // Det Tronics PIR9400
    {20, true, "PPM", "H2S", 10, 15},         // Det Tronics U9500
    {100, false, "%LEL", "CxHy", 10, 30},     // Crowcon Flamgard
    {100, false, "%LEL", "CxHy", 10, 30},     // Crowcon Nimbus
    {120, false, "%LEL", "JET-A1", 10, 30},   // Simrad GD10, jet fuel
    {10000, false, "PPM", "CO2", 5000, 8000}, // Simrad GD10, carbon dioxide
}};

constexpr int kFaultTexts = 10;

struct FaultText
{
    const char* danish;
    const char* english;
    const char* swedish;
};

// The literals are UTF-8 and must pass through ToCp850 before they join a message text.
constexpr std::array<FaultText, kFaultTexts> kFaultTextSource = {{
    {"DETEKTOR FEJL", "DETECTOR FAULT", "DETEKTOR FEL"},
    {"DETEKTOR AFBRUDT", "DETECTOR INHIBITED", "DETEKTOR BLOCKERAD"},
    {"NEGATIV DRIFT", "NEGATIVE DRIFT", "NEGATIV DRIFT "},
    {"IR STRÅLEN BLOKERET", "IR PATH BLOCKED", "IR STRÅLGÅNG BLOCKERAD"},
    {"KALIBRERINGSFEJL", "CALIBRATION FAULT", "KALIBRERINGSFEL"},
    {"KALIBRERER", "CALIBRATION", "KALIBRERAR"},
    {"LAV SPÄNDING", "LOW VOLTAGE FAULT", "LÅG SPÄNNING"},
    {"FEJL AKTIV KANAL", "ACTIVE CH FAULT", "FEL AKTIV KANAL"},
    {"FEJL REFERENCEKANAL", "REFERENCE CH FAULT", "FEL REFERENSKANAL"},
    {"IR STRÅLEN DIFFUS", "IR PATH OBSCURED", "IR STRÅLGÅNG DIFFUS"},
}};

constexpr int kRawPerMilliampere = 2560;
constexpr int kRawAt4mA = 4 * kRawPerMilliampere;
constexpr int kRawSpan = 16 * kRawPerMilliampere;

} // namespace

const GasDetector* FindGasDetector(int type)
{
    return type >= 1 && type <= 12 ? &kDetectors[type - 1] : nullptr;
}

int MeasuredValue(int type, std::uint16_t raw, std::string& out)
{
    out.clear();
    const GasDetector* d = FindGasDetector(type);
    if (d == nullptr) {
        return 255;
    }
    if (raw < kRawAt4mA) {
        out = d->oneDecimal ? "0.0" : "0";
        return 0;
    }
    // Multiplying before dividing keeps the fraction in rest. The largest product, 55295 * 10000,
    // still fits a 32-bit long.
    const long p = static_cast<long>(raw - kRawAt4mA) * d->fullScale;
    long whole = p / kRawSpan;
    const long rest = p % kRawSpan;
    char text[32];
    if (d->oneDecimal) {
        int decimal = 0;
        // Rounds to the nearest half: type 1 at raw 20480 gives 512000 / 40960, so whole 12 and
        // rest 20480, which is "12.5". From three quarters up it becomes the next whole number.
        if (rest >= 3 * kRawSpan / 4) {
            ++whole;
        } else if (rest >= kRawSpan / 4) {
            decimal = 5;
        }
        std::snprintf(text, sizeof text, "%ld.%d", whole, decimal);
    } else {
        if (rest > kRawSpan / 2) {
            ++whole;
        }
        if (type == 12) {
            // Carbon dioxide is shown in steps of 100: raw 20000 gives 2382 and a rest above half,
            // so 2383, then 2400.
            whole = (whole + 50) / 100 * 100;
        }
        std::snprintf(text, sizeof text, "%ld", whole);
    }
    out = text;
    return 1;
}

int GasFaultText(int type, int index, char language, std::string& out)
{
    out.clear();
    if (FindGasDetector(type) == nullptr || index < 0 || index >= kFaultTexts) {
        return 255;
    }
    const FaultText& t = kFaultTextSource[index];
    switch (language) {
    case kDanish:
        out = ToCp850(t.danish);
        return 1;
    case kEnglish:
        out = t.english;
        return 1;
    case kSwedish:
        out = ToCp850(t.swedish);
        return 1;
    default:
        return 255;
    }
}

} // namespace quendel
