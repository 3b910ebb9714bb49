#pragma once

#include "msgtext/settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace quendel {

// Byte positions of the message header.
constexpr std::size_t MTYPE = 0;  // message type; its decade is the event class
constexpr std::size_t OBJECT = 1; // what kind of object the message is about
constexpr std::size_t MS_ADR = 2; // 201..216 central 1..16, 217..232 control unit 1..16

constexpr std::size_t kMessageCapacity = 256;

// A private copy of a message. Reading past its end gives 0 and marks the message as short, so a
// text built from it is refused instead of shown with made-up values.
class CMessage
{
public:
    CMessage(const unsigned char* bytes, int count);

    std::uint8_t operator[](std::size_t k) const;
    bool IsShort() const { return m_short; }
    std::uint8_t Type() const { return (*this)[MTYPE]; }
    std::uint8_t Object() const { return (*this)[OBJECT]; }
    int Decade() const { return Type() / 10; }

private:
    std::array<unsigned char, kMessageCapacity> m_bytes{};
    std::size_t m_size = 0;
    mutable bool m_short = false;
};

// How the unit of a message is named.
enum MessageClass
{
    MSG_TYPE_UNKNOWN = 0,
    MSG_TYPE_CENTRAL = 1,
    MSG_TYPE_LOOP = 2,
    MSG_TYPE_ZONE = 4
};

// What a list or message function works on; each appends to text and returns > 0, or -1.
struct PrintContext
{
    const Settings& settings;
    const CMessage& message;
    std::size_t info; // position of the status or fault code
    std::string& text;
    int size; // the whole text's limit
    int Room() const { return size - static_cast<int>(text.size()); }
};

using PrintFunction = int (*)(const PrintContext&);

struct PrintRow
{
    std::uint8_t object;
    std::uint8_t info;
    PrintFunction function; // null: the list part is the whole text
};

// 1, or -1 to -5 (see the results of GetText). The text never grows past size.
int BuildString(const Settings& settings, const CMessage& message, std::string& text, int size);
// The print row of a message, or null when its type or object has none.
const PrintRow* FindPrintRow(const CMessage& message);

MessageClass AskMeMsgType(const CMessage& message);
// The unit part ("CENTRAL 3 LOOP 7 "); -1 (and nothing appended) when the unit cannot be named.
int BuildUnitString(const Settings& settings, const CMessage& message, std::string& text, int room);
// The address part; 255 stands for "none".
int BuildAdrString(const Settings& settings, std::uint8_t first, std::uint8_t firstSub, std::uint8_t last,
                   std::uint8_t lastSub, std::string& text);

int BuildStatusString(const PrintContext& c);
int BuildFaultString(const PrintContext& c);

// The rows of the three print lists.
const PrintRow* FindFireRow(std::uint8_t object);
const PrintRow* FindFaultRow(std::uint8_t object);
const PrintRow* FindStatusRow(std::uint8_t object);

// GetSecUnitData's unit and value texts; false when the message is too short.
bool BuildSecUnitDataString(const Settings& settings, const CMessage& message, std::string& unit,
                            std::string& value);

void AppendFormat(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace quendel
