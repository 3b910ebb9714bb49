#pragma once

#include "modules/calibrator/calibration_module.h"
#include "modules/dau/dau_cal_func.h"

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CDispEl;

// The module "DAU": the inputs of a data acquisition unit, which the recorder logs as generic ("XDRG")
// and switch ("XDRS") transducer readings, get their own types and names from the VDB's
// "dau/dauconfig.txt". A reading of a configured input is followed by a typed copy: an analog one
// calibrated along its table (extrapolated beyond its ends), a digital one as on/off or open/closed,
// inverted where its level says so. The source tree names the inputs by their descriptions.
class CModuleDau final : public CCalibrationModule
{
public:
    static constexpr std::size_t kEventTypeCount = 16;

    CModuleDau();
    ~CModuleDau() override;

    // Registers the module, the channel types "DAU" and "DAUS" and the "EV_DAU_XDR_*" event types.
    bool Init(IZennorith* root) override;
    const char* GetName() const override { return "DAU"; }
    void Process(CEventQueue& queue, CEvent* event) override;

    // The label of an index element, or of an event source by its index element: the description of
    // its input, else its name between "<" and ">"; "-------------" for other elements. Loads the VDB's
    // file first when nothing is loaded.
    std::string Label(const CDispEl* element);

protected:
    bool ParseFunctions(std::string_view text) override;
    void DropFunctions() override;
    std::vector<std::pair<std::int32_t, std::int32_t>> GetSelections() const override;

private:
    int AnalogType(char transducer) const;

    std::vector<CDauCalFunc> m_functions;
    // By "main-sub-name"; of two inputs with one key, the later.
    std::unordered_map<std::string, std::size_t> m_byKey;
    bool m_loaded = false;
    int m_generic = 0; // "XDRG"
    int m_switch = 0;  // "XDRS"
    std::array<int, kEventTypeCount> m_types{};
};

// The sub-name callback of the DAU types (CModuleDau::Label of the module there is).
void NameDauSource(std::string& text, CDispEl* element);
