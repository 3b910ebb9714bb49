#pragma once

#include <cstdint>
#include <vector>

// One point of a calibration table.
struct CCalPoint
{
    double raw = 0;
    double value = 0;
};

// The calibration of one analog input: its events are those of its main and sub source; their
// calibrated copies get the output type. The points stand in file order.
struct CCalFunc
{
    std::vector<CCalPoint> points;
    std::int32_t mainSource = 0;
    std::int32_t subSource = 0;
    int outputType = 0;
};
