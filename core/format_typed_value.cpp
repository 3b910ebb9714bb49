/*
 * Turns a raw decoded value into display text, and makes sample texts for sizing fields. The
 * overloads taking an event type number first collect that type's settings from the root's
 * registry and then call the ones taking a TypedValueFormat. The value kind selects how many bytes
 * are read and which formatter runs; the unit can change that choice for angles and logic values.
 * Where a sample has neither a mask nor a width, numeric kinds send a large number through the
 * normal formatter.
 */
#include "core/format_typed_value.h"

#include "core/event_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "core/safe_format.h"
#include "core/time_value.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const char kDegree = '\xB0';

template <class T> T Read(const void* value)
{
    // Copying the bytes lets the value lie at any alignment inside a larger buffer.
    T x{};
    std::memcpy(&x, value, sizeof x);
    return x;
}

std::string WithUnit(std::string text, const std::string& unit)
{
    return unit.empty() ? text : text + " " + unit;
}

// The type's default real format: its own, else one made from its width and precision.
std::string RealFormat(const TypedValueFormat& type, std::string_view format)
{
    // The format is checked for a real argument before use, since a conversion of another type
    // would misread the double; one that fails falls through to the next choice.
    if (!format.empty() && CheckFormat(format, FormatArg::Real)) {
        return std::string(format);
    }
    if (!type.format.empty() && CheckFormat(type.format, FormatArg::Real)) {
        return type.format;
    }
    // Width 8 and precision 2 give "%8.2f"; with only the width, "%8f" keeps printf's default of
    // six decimals.
    if (type.width >= 0 && type.precision >= 0) {
        return "%" + std::to_string(type.width) + "." + std::to_string(type.precision) + "f";
    }
    if (type.width >= 0) {
        return "%" + std::to_string(type.width) + "f";
    }
    if (type.precision >= 0) {
        return "%." + std::to_string(type.precision) + "f";
    }
    return "%f";
}

std::string Angle(double value, char positive, char negative)
{
    // The sign is shown only by the closing letter. 59.5 as a latitude gives 59 degrees and 0.5 *
    // 60 minutes, so 30.000 and N.
    const double magnitude = std::fabs(value);
    // Converting a double beyond int's range is undefined; the comparison also fails for NaN,
    // which then gets 0 degrees.
    int degrees = magnitude < double(INT_MAX) ? int(magnitude) : 0;
    std::string minutes = FormatReal("%06.3f", (magnitude - degrees) * 60.0);
    // Minutes that round up to a whole degree carry into the degrees.
    if (minutes == "60.000") {
        ++degrees;
        minutes = "00.000";
    }
    return std::to_string(degrees) + kDegree + minutes + "'" + (value > 0.0 ? positive : negative);
}

std::string Logic(int unit, uint8_t value)
{
    // The rows follow UNIT_DOOR, UNIT_ALR and UNIT_STAT, which are 1 to 3, hence the unit - 1
    // below: UNIT_ALR with value 1 gives "ON".
    static const char* const kTexts[][2] = {{"open", "closed"}, {"OFF", "ON"}, {"ACK", "NACK"}};
    if (unit < 1 || unit > 3 || value > 1) {
        return {};
    }
    return kTexts[unit - 1][value];
}

const std::string& UnitOf(const TypedValueFormat& type, bool noUnit)
{
    // Static because a reference to it is returned; the other result refers into the type, which
    // must outlive its use.
    static const std::string none;
    return noUnit ? none : type.unitSymbol;
}

TypedValueFormat RootType(int eventType)
{
    IZennorith* root = GetZennorith();
    IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    // Without a root or registry the default type has kind VALUE_UND, which formats to an empty
    // text.
    return types ? TypedValueFormat::Of(*types, eventType) : TypedValueFormat{};
}

std::string Text(const char* text)
{
    // A std::string must not be built from a null pointer, so null becomes an empty text.
    return text ? text : "";
}

} // namespace

TypedValueFormat TypedValueFormat::Of(const IEventTypes& types, int eventType)
{
    TypedValueFormat type;
    type.valueKind = types.GetRecordIntB(eventType);
    type.unit = types.GetUnit(eventType);
    type.unitSymbol = Text(types.GetUnitSymbolOf(eventType));
    type.width = types.GetRecordIntC(eventType);
    type.precision = types.GetRecordIntD(eventType);
    type.format = Text(types.GetFirstText(eventType));
    type.mask = Text(types.GetSecondText(eventType));
    return type;
}

std::string FormatTypedValue(const TypedValueFormat& type, const void* value, bool noUnit,
                             std::string_view format)
{
    if (value == nullptr) {
        return {};
    }
    const std::string& unit = UnitOf(type, noUnit);
    switch (type.valueKind) {
    case VALUE_INT:
        return WithUnit(FormatInteger(format, Read<int32_t>(value)), unit);
    case VALUE_DBL:
        // Position units are handled before any format is looked at, so neither the formats nor
        // noUnit affect them.
        if (type.unit == UNIT_LAT) {
            return Angle(Read<double>(value), 'N', 'S');
        }
        if (type.unit == UNIT_LON) {
            return Angle(Read<double>(value), 'E', 'W');
        }
        return WithUnit(FormatReal(RealFormat(type, format), Read<double>(value)), unit);
    case VALUE_LOG:
        return Logic(type.unit, Read<uint8_t>(value));
    case VALUE_CHR: {
        // A zero character ends the text, as it would end a C string.
        const char c = Read<char>(value);
        return c == '\0' ? std::string() : std::string(1, c) + " " + unit;
    }
    case VALUE_TIM:
        return Read<CTimeValue>(value).Format(CTimeValue::kHms);
    default:
        return {};
    }
}

std::string FormatTypedValue(int eventType, const void* value, bool noUnit, std::string_view format)
{
    return FormatTypedValue(RootType(eventType), value, noUnit, format);
}

std::string FormatTypedValueMask(const TypedValueFormat& type, bool noUnit, std::string_view format)
{
    const std::string& unit = UnitOf(type, noUnit);
    // The type's own mask wins, then its width: width 6 with unit "m" gives "###### m". Only
    // without both does the kind decide.
    if (!type.mask.empty()) {
        return WithUnit(type.mask, unit);
    }
    if (type.width >= 0) {
        return WithUnit(std::string(size_t(type.width), '#'), unit);
    }
    switch (type.valueKind) {
    case VALUE_INT: {
        // Must be an int32_t, since the formatter reads exactly that type through the pointer.
        const int32_t widest = 99999999;
        return FormatTypedValue(type, &widest, noUnit, format);
    }
    case VALUE_DBL: {
        if (type.unit == UNIT_LAT) {
            // Same layout as Angle, with two degree digits here and three for longitude. The
            // std::string comes first because adding a char to a literal would only move the
            // pointer.
            return std::string("##") + kDegree + "##.###'#";
        }
        if (type.unit == UNIT_LON) {
            return std::string("###") + kDegree + "##.###'#";
        }
        // The width is negative here, so a format or the precision shapes the sample: precision 2
        // alone rounds it up to "10000000.00".
        const double widest = 9999999.9999999;
        return FormatTypedValue(type, &widest, noUnit, format);
    }
    case VALUE_LOG: {
        // Indexed like the rows in Logic; "closed" fills its six places exactly.
        static const size_t kWidths[] = {6, 9, 14};
        return type.unit >= 1 && type.unit <= 3 ? std::string(kWidths[type.unit - 1], '#') : std::string();
    }
    case VALUE_CHR:
        return "# " + unit;
    default:
        return {};
    }
}

std::string FormatTypedValueMask(int eventType, bool noUnit, std::string_view format)
{
    return FormatTypedValueMask(RootType(eventType), noUnit, format);
}
