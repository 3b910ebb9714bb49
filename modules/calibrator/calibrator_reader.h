#pragma once

#include "modules/calibrator/cal_func.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// One read of a calibration file ("vdrcalibr.txt"): each complete ANALOGIN block becomes a function,
// in file order. A file that does not match the grammar fails as a whole, silently.
class CCalibratorReader
{
public:
    // The output type of an input by its transducer letter and its unit letter (a blank when it has none).
    using OutputTypeFn = std::function<int(char transducer, char unit)>;

    explicit CCalibratorReader(OutputTypeFn outputType) : m_outputType(std::move(outputType)) {}

    // False when the text does not parse; the functions are then those of no block.
    bool Read(std::string_view text);
    std::vector<CCalFunc>& GetFunctions() { return m_functions; }

    // The parser's actions.
    void BeginFunction(std::int32_t mainSource, std::int32_t subSource, char transducer, char unit);
    void AddPoint(double raw, double value);
    void EndFunction();

private:
    OutputTypeFn m_outputType;
    std::vector<CCalFunc> m_functions;
    std::optional<CCalFunc> m_building;
};
