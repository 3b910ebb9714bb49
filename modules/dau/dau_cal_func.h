#pragma once

#include "modules/calibrator/cal_func.h"

#include <cstdint>
#include <string>
#include <vector>

using CDauCalPoint = CCalPoint;

// One configured input of a data acquisition unit, found by its main and sub source and its name (the
// transducer name of its readings). An analog input has its calibration table; a digital one none.
struct CDauCalFunc
{
    std::vector<CDauCalPoint> points;
    std::int32_t mainSource = 0;
    std::int32_t subSource = 0;
    int outputType = 0;
    std::uint8_t analog = 0;
    // A digital input whose level is not "H" reads the other way round.
    std::uint8_t invert = 0;
    std::string name;
    std::string description;
    char transducer = 0;
};
