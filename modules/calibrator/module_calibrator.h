#pragma once

#include "modules/calibrator/cal_func.h"
#include "modules/calibrator/calibration_module.h"

#include <array>
#include <cstddef>
#include <vector>

// The module "CALIBRATOR": the readings of SIXNET analog inputs (XDR transducer events) become
// engineering values through the piecewise-linear tables of the VDB's "calibrator/vdrcalibr.txt". For a
// reading of a configured main and sub source that lies inside a table, a calibrated copy follows it,
// typed by the input's quantity ("SIXNET_T" temperature ...); a reading outside every table has none.
class CModuleCalibrator final : public CCalibrationModule
{
public:
    static constexpr std::size_t kTransducerTypeCount = 14;
    static constexpr std::size_t kOutputTypeCount = 15;

    CModuleCalibrator() : CCalibrationModule("calibrator", "vdrcalibr.txt") {}

    // Registers the module, the channel type "SIXNET" and the "SIXNET_*" event types; never fails.
    bool Init(IZennorith* root) override;
    const char* GetName() const override { return "CALIBRATOR"; }
    void Process(CEventQueue& queue, CEvent* event) override;

protected:
    bool ParseFunctions(std::string_view text) override;
    void DropFunctions() override { m_functions.clear(); }
    std::vector<std::pair<std::int32_t, std::int32_t>> GetSelections() const override;

private:
    // The output type of an input by its transducer and unit letters (a blank for none).
    int OutputType(char transducer, char unit) const;
    bool IsTransducerType(int type) const;

    std::vector<CCalFunc> m_functions;
    std::array<int, kTransducerTypeCount> m_transducerTypes{};
    std::array<int, kOutputTypeCount> m_outputTypes{};
};
