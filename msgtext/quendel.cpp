/*
 * Each exported function wraps raw message bytes or plain codes, hands them to the builders and
 * tables, and turns the answer into an integer and a caller's buffer. The two message-text
 * functions take one settings snapshot per call, build in std::string, copy into the buffer and
 * convert that copy from code page 850 to Windows-1252 last. Nothing is kept here between calls.
 */
#include "msgtext/quendel.h"

#include "msgtext/codepage.h"
#include "msgtext/gas_detector.h"
#include "msgtext/message.h"
#include "msgtext/status_pairs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace quendel;

namespace {

// The longest message is 255 bytes, written as 510 hex characters.
constexpr std::size_t kMaxHexText = 2 * 255;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A pair that is not hex is read as far as it is: its leading digit, or 0.
unsigned char HexPair(char high, char low)
{
    const int h = HexDigit(high);
    if (h < 0) {
        return 0;
    }
    const int l = HexDigit(low);
    // "3F" gives 3 * 16 + 15 = 63, "4G" gives 4 and not 64, and "G4" gives 0.
    return static_cast<unsigned char>(l < 0 ? h : h * 16 + l);
}

void Clear(char* out, int outSize)
{
    if (out != nullptr && outSize > 0) {
        std::memset(out, 0, static_cast<std::size_t>(outSize));
    }
}

} // namespace

extern "C" {

int GetText(const unsigned char* message, int count, int64_t /*time*/, char* out, int outSize)
{
    const Settings settings = CurrentSettings();
    // A null buffer counts as size 0, so a text that was built ends as -5 below and the copy never
    // sees the null pointer.
    if (out == nullptr) {
        outSize = 0;
    }
    Clear(out, outSize);
    const int size = std::clamp(outSize, 0, 255);
    std::string text;
    int result = BuildString(settings, CMessage(message, count), text, size);
    // A text of 20 characters needs an outSize of at least 21.
    if (result == 1 && static_cast<int>(text.size()) >= outSize) {
        result = -5; // no room for the terminator
    }
    if (result != 1) {
        return result;
    }
    // No terminator is copied: the text is shorter than the buffer, and Clear has already zeroed
    // the byte after it.
    std::memcpy(out, text.data(), text.size());
    Cp850ToCp1252(out);
    return 1;
}

int ConvertNmeaTxtToMsg(const char* hex, unsigned char* out, int maxCount)
{
    // The scan stops at 511 characters, an odd count, so any longer text is refused below without
    // being read to its end.
    const std::size_t n = hex != nullptr ? strnlen(hex, kMaxHexText + 1) : 0;
    if (n == 0) {
        return 0;
    }
    // Only the low 8 bits count: 300 allows 44 bytes, and 256 allows none.
    const std::size_t limit = maxCount > 0 ? static_cast<std::size_t>(maxCount & 0xFF) : 0;
    if (n % 2 != 0 || n / 2 > limit || out == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < n / 2; ++i) {
        out[i] = HexPair(hex[2 * i], hex[2 * i + 1]);
    }
    return static_cast<int>(n / 2);
}

int MeasurementText(int type, unsigned short raw, char* out)
{
    std::string value;
    const int result = MeasuredValue(type, raw, value);
    if (out == nullptr) {
        return result;
    }
    const GasDetector* detector = FindGasDetector(type);
    if (detector == nullptr) {
        out[0] = '\0';
        return result;
    }
    // Three parts of at most 12 characters and two spaces make 38, so with the terminator 39 of
    // the caller's 40 bytes are used.
    const std::string text = value.substr(0, 12) + ' ' + std::string(detector->unit).substr(0, 12) + ' ' +
                             std::string(detector->gas).substr(0, 12);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return result;
}

int DefaultAlarmLevels(int type, short* level1, short* level2)
{
    const GasDetector* detector = FindGasDetector(type);
    if (detector == nullptr) {
        // Both levels stay untouched for an unknown type.
        return 255;
    }
    if (level1 != nullptr) {
        *level1 = detector->alarmLevel1;
    }
    if (level2 != nullptr) {
        *level2 = detector->alarmLevel2;
    }
    return 1;
}

int IsStatusOpposite(int status, int other)
{
    // Both numbers are cut to their low 8 bits before they are compared; 110 against 140 gives 1.
    const auto opposite = OppositeStatus(static_cast<std::uint8_t>(status));
    return opposite && *opposite == static_cast<std::uint8_t>(other) ? 1 : 0;
}

int CompareSecUnitType(int a, int b)
{
    return CompareUnitTypes(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b));
}

int GetOppositeOrder(int status, unsigned char* out)
{
    const auto opposite = OppositeStatus(static_cast<std::uint8_t>(status));
    if (!opposite) {
        return -1;
    }
    if (out != nullptr) {
        *out = *opposite;
    }
    return *opposite;
}

int GetOrderIndex(const unsigned char* message, int count)
{
    const CMessage m(message, count);
    const PrintRow* row = FindPrintRow(m);
    return row != nullptr && !m.IsShort() ? row->info - 2 : 255;
}

int GetSecUnitData(const unsigned char* message, int count, char* out, int outSize)
{
    const Settings settings = CurrentSettings();
    Clear(out, outSize);
    std::string unit;
    std::string value;
    // The 2 stands for the space and the terminator: 10 and 20 characters need 32 bytes. On
    // refusal the buffer stays cleared.
    if (!BuildSecUnitDataString(settings, CMessage(message, count), unit, value) || out == nullptr ||
        outSize <= 0 || static_cast<std::size_t>(outSize) < unit.size() + value.size() + 2) {
        return 0;
    }
    std::snprintf(out, static_cast<std::size_t>(outSize), "%s %s", unit.c_str(), value.c_str());
    Cp850ToCp1252(out);
    return 1;
}

} // extern "C"
