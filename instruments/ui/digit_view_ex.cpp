/*
 * Builds one numeric readout for each kept source of integer or double kind, or a single
 * placeholder when there is none. The source's range gives the integer digits and the sign, its
 * event type the fraction digits and the unit.
 */
#include "instruments/ui/digit_view_ex.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "events/src_event.h"
#include "instruments/ui/indicators_digital.h"

#include <algorithm>
#include <cmath>

CDigitViewEx::CDigitViewEx(QWidget* frame) : CFieldView(frame) {}

int CDigitViewEx::IntegerDigits(double low, double high, int fractionDigits)
{
    // Fraction digits are held below kMostDigits, so at least one place is left for the integer
    // part.
    const int room = kMostDigits - std::clamp(fractionDigits, 0, kMostDigits - 1);
    const double most = std::max(std::fabs(low), std::fabs(high));
    // Not below 10, and NaN: one digit. Huge and infinite bounds: what room is left.
    if (!(most >= 10.0)) {
        return 1;
    }
    // Handled before the conversion below, since casting an infinite logarithm to int is
    // undefined.
    if (std::isinf(most)) {
        return room;
    }
    // Bounds of -20 and 250 give 1 + int(2.39) = 3 digits, and 1000 gives 4, if there is room.
    return std::min(1 + int(std::log10(most)), room);
}

void CDigitViewEx::BuildFields(std::vector<Field>& fields)
{
    const std::vector<CESrc*> sources = KeptSources([](const CESrc& source) {
        const int kind = ValueKindOf(source);
        return kind == VALUE_INT || kind == VALUE_DBL;
    });
    if (sources.empty()) {
        fields.push_back({std::make_unique<CIndicatorsDigital>(0, 0, false, "No Data Present", "", false),
                          nullptr,
                          FirstSource(),
                          {}});
        return;
    }
    IZennorith* root = GetZennorith();
    IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    for (CESrc* source : sources) {
        const int type = source->GetEventType();
        const int fraction = std::clamp(types ? types->GetRecordIntD(type) : 0, 0, kMostDigits - 1);
        const int integer = IntegerDigits(source->GetMin(), source->GetMax(), fraction);
        // Taking the smaller bound keeps the sign even when the limits are reversed, as with 5 and
        // -5.
        const bool sign = std::min(source->GetMin(), source->GetMax()) < 0;
        const std::string label = OwnName(*source) + " ";
        const char* symbol = types ? types->GetUnitSymbolOf(type) : nullptr;
        // Without a symbol the unit is a single space.
        const std::string unit = std::string(" ") + (symbol ? symbol : "");
        fields.push_back({std::make_unique<CIndicatorsDigital>(integer, fraction, sign, label.c_str(),
                                                               unit.c_str(), false),
                          nullptr, source, source->GetAddress()});
    }
}

void CDigitViewEx::ClearValues()
{
    for (Field& field : Fields()) {
        field.readout->SetNoValue();
    }
}
