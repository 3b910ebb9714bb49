#pragma once

#include <string>
#include <string_view>

class IEventTypes;

// What the text of a value needs of its event type.
struct TypedValueFormat
{
    int valueKind = 0;      // EventValueKind
    int unit = 0;           // EventUnit
    std::string unitSymbol; // Windows-1252 bytes
    int width = -1;         // negative when not set
    int precision = -1;     // negative when not set
    std::string format;     // the type's value format; may be empty
    std::string mask;       // the type's display mask; may be empty

    static TypedValueFormat Of(const IEventTypes& types, int eventType);
};

// The text of one decoded value (laid out as its kind's value is) in Windows-1252 bytes. The format,
// when not empty, replaces the type's own; formats that do not fit the value are not used. The unit
// symbol follows after a blank unless noUnit is set. A null value gives an empty text.
std::string FormatTypedValue(const TypedValueFormat& type, const void* value, bool noUnit,
                             std::string_view format = {});
// The same for a type of the root's event-type registry.
std::string FormatTypedValue(int eventType, const void* value, bool noUnit, std::string_view format = {});

// A sample text of the widest value of the type, to size fields.
std::string FormatTypedValueMask(const TypedValueFormat& type, bool noUnit, std::string_view format = {});
std::string FormatTypedValueMask(int eventType, bool noUnit, std::string_view format = {});
