#pragma once

#include <cstdint>
#include <string>

namespace quendel {

// A gas-detector type: 1 to 12. Detectors report 4 to 20 mA as raw values 10240 to 51200.
struct GasDetector
{
    std::uint16_t fullScale;
    bool oneDecimal;
    const char* unit;
    const char* gas;
    std::int16_t alarmLevel1;
    std::int16_t alarmLevel2;
};

// Null for a type outside 1 to 12.
const GasDetector* FindGasDetector(int type);

// The measured value as text: 1, 0 below 4 mA, 255 (empty text) for an unknown type.
int MeasuredValue(int type, std::uint16_t raw, std::string& out);

// A gas detector's fault text of index 0 to 9 in code page 850: 1, or 255 with an empty text.
int GasFaultText(int type, int index, char language, std::string& out);

} // namespace quendel
