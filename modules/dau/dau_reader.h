#pragma once

#include "modules/dau/dau_cal_func.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The output types of the inputs, as the module that loads has registered them.
struct DauOutputTypes
{
    // An analog input's, by its transducer letter.
    std::function<int(char transducer)> analog;
    // A digital input's: type number 0 is an on/off alarm, any other an open/closed door.
    int alarm = 0;
    int door = 0;
};

// One read of a DAU configuration file ("dauconfig.txt"): every input of its unit blocks becomes a
// function, in file order. A file that does not match the grammar fails as a whole, silently.
class CDauReader
{
public:
    explicit CDauReader(DauOutputTypes types) : m_types(std::move(types)) {}

    // False when the text does not parse; the functions are then those of no input.
    bool Read(std::string_view text);
    std::vector<CDauCalFunc>& GetFunctions() { return m_functions; }

    // The parser's actions.
    void SetUnit(std::int32_t mainSource, std::int32_t subSource);
    void BeginAnalog(const char* name, const char* description, const char* transducer);
    void AddPoint(double raw, double value);
    void EndAnalog();
    void AddDigital(const char* name, const char* description, bool longForm, std::int32_t kind,
                    const char* level);

private:
    CDauCalFunc Input(const char* name) const;

    DauOutputTypes m_types;
    std::vector<CDauCalFunc> m_functions;
    std::optional<CDauCalFunc> m_building;
    std::int32_t m_mainSource = 0;
    std::int32_t m_subSource = 0;
};
