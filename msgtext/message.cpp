/*
 * Builds the text of an alarm message from its bytes. BuildString uses the decade of the message
 * type to pick a list function, which writes the opening words, and the object to pick a print
 * row, whose function appends unit, address and closing part to the same string. Those row
 * functions call back into BuildUnitString and BuildAdrString here. All bytes are read through
 * CMessage, whose short mark is checked after each part, so text made from missing bytes is
 * refused.
 */
#include "msgtext/message.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace quendel {
namespace {

int FireList(const PrintContext& c)
{
    const char language = c.settings.language;
    // For object 171 byte 8 decides the number: 1 gives "(1)", any other value "(2)".
    if (c.message.Object() == 171) {
        AppendFormat(c.text, c.message[8] == 1 ? "%s (1) " : "%s (2) ", Word(language, 48));
    } else {
        AppendFormat(c.text, "%s ", Word(language, 16));
    }
    return 1;
}

int FireMuteList(const PrintContext& c)
{
    AppendFormat(c.text, "%s ", Word(c.settings.language, c.message.Object() == 171 ? 49 : 17));
    return 1;
}

int FireResetList(const PrintContext& c)
{
    const char language = c.settings.language;
    if (c.message.Object() == 171) {
        AppendFormat(c.text, "%s %s ", Word(language, 48), Word(language, 50));
    } else {
        AppendFormat(c.text, "%s ", Word(language, 18));
    }
    return 1;
}

int FaultList(const PrintContext& c)
{
    // The byte at c.info is the same fault code that BuildFaultString later puts into words.
    AppendFormat(c.text, "%s (%i) ", Word(c.settings.language, 11), c.message[c.info]);
    return 1;
}

int FaultMuteList(const PrintContext& c)
{
    AppendFormat(c.text, "%s ", Word(c.settings.language, 12));
    return 1;
}

int FaultResetList(const PrintContext& c)
{
    AppendFormat(c.text, "%s ", Word(c.settings.language, 13));
    return 1;
}

int AbnormalList(const PrintContext& c)
{
    AppendFormat(c.text, "%s (%i) ", Word(c.settings.language, 14), c.message[c.info]);
    return 1;
}

int AbnormalResetList(const PrintContext& c)
{
    AppendFormat(c.text, "%s ", Word(c.settings.language, 15));
    return 1;
}

struct ListRow
{
    std::uint8_t type;
    PrintFunction function;
};

// Searched for the first row of the message type's decade.
constexpr ListRow kListFunctions[] = {
    {120, nullptr},          {240, nullptr},        {40, FaultList},       {70, FaultList},
    {80, FaultList},         {50, FaultMuteList},   {180, FaultMuteList},  {190, FaultMuteList},
    {60, FaultResetList},    {200, FaultResetList}, {210, FaultResetList}, {170, AbnormalList},
    {90, AbnormalResetList}, {10, FireList},        {20, FireMuteList},    {30, FireResetList},
};

const ListRow* FindListRow(int decade)
{
    for (const ListRow& row : kListFunctions) {
        if (row.type / 10 == decade) {
            return &row;
        }
    }
    return nullptr;
}

bool IsFireDecade(int decade)
{
    return decade >= 1 && decade <= 3;
}

bool IsFaultDecade(int decade)
{
    return (decade >= 4 && decade <= 9) || (decade >= 17 && decade <= 21);
}

bool IsStatusDecade(int decade)
{
    return decade == 12 || decade == 24;
}

bool HasClass(std::initializer_list<int> objects, int object)
{
    return std::ranges::find(objects, object) != objects.end();
}

// Names the unit by its class, checking the room first so that a refusal appends nothing.
// BuildUnitString has limited msAdr to 201..232, which keeps c and u within 1..16 wherever they
// are printed. With settings.oneCentral set, the central's number is left out.
int ByMessageClass(const Settings& settings, const CMessage& message, MessageClass cls, std::string& text,
                   int room)
{
    const char language = settings.language;
    const int msAdr = message[MS_ADR];
    const int c = msAdr - 200;
    const int u = msAdr - 216;
    switch (cls) {
    case MSG_TYPE_CENTRAL:
        if (room <= 17) {
            return -1;
        }
        if (msAdr > 216) {
            AppendFormat(text, "%s%i ", Word(language, 30), u);
        } else if (settings.oneCentral == 0) {
            AppendFormat(text, "%s%i ", Word(language, 29), c);
        } else {
            AppendFormat(text, "%s", Word(language, 29));
        }
        return 1;
    case MSG_TYPE_ZONE: {
        if (room <= 27) {
            return -1;
        }
        // High byte first: bytes 1 and 44 give zone 300.
        const int zone = message[4] * 256 + message[5];
        if (zone != 0) {
            AppendFormat(text, "%s%i ", Word(language, 63), zone);
            return 1;
        }
        // Zone 0 is not printed; the unit is named by its loop instead. The room checked above
        // also satisfies the loop's own limit.
        return ByMessageClass(settings, message, MSG_TYPE_LOOP, text, room);
    }
    case MSG_TYPE_LOOP: {
        if (room <= 26) {
            return -1;
        }
        const int loop = message[3];
        if (msAdr > 216) {
            AppendFormat(text, "%s%i ", Word(language, 30), u);
        } else if (settings.oneCentral == 0) {
            // Only loops 1..200 are printed: address 203 with loop byte 7 names central 3 and loop
            // 7, with loop byte 0 central 3 alone.
            if (loop >= 1 && loop <= 200) {
                AppendFormat(text, "%s%i %s%i ", Word(language, 29), c, Word(language, 62), loop);
            } else {
                AppendFormat(text, "%s%i ", Word(language, 29), c);
            }
        } else if (loop >= 1 && loop <= 200) {
            AppendFormat(text, "%s%i ", Word(language, 62), loop);
        } else if (loop == 0) {
            AppendFormat(text, "%s", Word(language, 62));
        }
        return 1;
    }
    case MSG_TYPE_UNKNOWN:
        break;
    }
    return -1;
}

} // namespace

CMessage::CMessage(const unsigned char* bytes, int count)
{
    // Bytes beyond the capacity are dropped. A null pointer or a count of 0 or less leaves m_size
    // at 0, so the first read marks the message as short.
    if (bytes != nullptr && count > 0) {
        m_size = std::min<std::size_t>(static_cast<std::size_t>(count), kMessageCapacity);
        std::memcpy(m_bytes.data(), bytes, m_size);
    }
}

std::uint8_t CMessage::operator[](std::size_t k) const
{
    if (k >= m_size) {
        // The mark is not taken back, so one read past the end also spoils later builds from the
        // same object.
        m_short = true;
        return 0;
    }
    return m_bytes[k];
}

void AppendFormat(std::string& text, const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length it wanted, not what it wrote, so longer output is cut to 511
    // characters. An error appends nothing.
    if (n > 0) {
        text.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
    }
}

// The object decides, except for 150 and 152, where the decade counts as well. Decades not listed
// leave those two unknown, so a decade 2 message about object 150 gets no unit text.
// BuildFaultString uses the returned value as part of a byte position.
MessageClass AskMeMsgType(const CMessage& message)
{
    const int object = message.Object();
    const int decade = message.Decade();
    if (HasClass(
            {10, 11, 20, 30, 35, 36, 40, 60, 61, 62, 65, 70, 71, 80, 81, 82, 90, 91, 95, 96, 120, 130, 154},
            object)) {
        return MSG_TYPE_CENTRAL;
    }
    if (object == 150 || object == 152) {
        if (decade == 1 || decade == 3) {
            return MSG_TYPE_ZONE;
        }
        const bool loop =
            (decade >= 4 && decade <= 9) || (decade >= 12 && decade <= 14) || (decade >= 17 && decade <= 21);
        return loop ? MSG_TYPE_LOOP : MSG_TYPE_UNKNOWN;
    }
    if (object == 155) {
        return MSG_TYPE_LOOP;
    }
    if (HasClass({151, 153, 156, 157, 160, 170, 171, 172, 180, 190, 191,
                  195, 196, 200, 201, 205, 206, 210, 215, 220, 230, 240},
                 object)) {
        return MSG_TYPE_ZONE;
    }
    return MSG_TYPE_UNKNOWN;
}

int BuildUnitString(const Settings& settings, const CMessage& message, std::string& text, int room)
{
    const int msAdr = message[MS_ADR];
    if (msAdr < 201 || msAdr > 232) {
        return -1;
    }
    return ByMessageClass(settings, message, AskMeMsgType(message), text, room);
}

// Writes a single address or a range in the configured style: format 1 drops the sub-address,
// format 2 writes 12 and 3 as "12.3", format 3 as "123". In formats 2 and 3 firstSub alone decides
// whether both ends carry their sub-addresses. An unknown format returns -1 with nothing appended.
int BuildAdrString(const Settings& settings, std::uint8_t first, std::uint8_t firstSub, std::uint8_t last,
                   std::uint8_t lastSub, std::string& text)
{
    // Callers with a single address pass 255 as last, so a single address 0 is left out here as
    // well.
    if (first == 0 && last == 255) {
        return 1;
    }
    const bool range = last != 0 && last != 255 && last != first;
    const bool noSub = firstSub == 255;
    switch (settings.addressFormat) {
    case 1:
        range ? AppendFormat(text, "%i - %i ", first, last) : AppendFormat(text, "%i ", first);
        return 1;
    case 2:
        if (range) {
            noSub ? AppendFormat(text, "%i - %i ", first, last)
                  : AppendFormat(text, "%i.%i - %i.%i ", first, firstSub, last, lastSub);
        } else {
            noSub ? AppendFormat(text, "%i ", first) : AppendFormat(text, "%i.%i ", first, firstSub);
        }
        return 1;
    case 3:
        if (range) {
            noSub ? AppendFormat(text, "%i - %i ", first, last)
                  : AppendFormat(text, "%i - %i ", first * 10 + firstSub, last * 10 + lastSub);
        } else {
            AppendFormat(text, "%i ", noSub ? first : first * 10 + firstSub);
        }
        return 1;
    default:
        return -1;
    }
}

const PrintRow* FindPrintRow(const CMessage& message)
{
    // These decade sets must agree with kListFunctions: a decade known to only one of them makes
    // BuildString return -1.
    const int decade = message.Decade();
    if (IsFireDecade(decade)) {
        return FindFireRow(message.Object());
    }
    if (IsFaultDecade(decade)) {
        return FindFaultRow(message.Object());
    }
    if (IsStatusDecade(decade)) {
        return FindStatusRow(message.Object());
    }
    return nullptr;
}

// -1 comes before anything is written. -2 and -4 mean that the list or the row function failed or
// met a missing byte, -3 and -5 that the text is over size after that part. From -2 on, text may
// hold unfinished output, so callers must go by the result.
int BuildString(const Settings& settings, const CMessage& message, std::string& text, int size)
{
    text.clear();
    const int ending = message.Type() % 10;
    if (ending == 3 || ending == 6 || ending == 9) {
        return -1;
    }
    const ListRow* list = message.Type() != 0 ? FindListRow(message.Decade()) : nullptr;
    const PrintRow* row = list != nullptr ? FindPrintRow(message) : nullptr;
    if (row == nullptr || message.IsShort()) {
        return -1;
    }
    const PrintContext c{settings, message, row->info, text, size};
    // A null list function, as for decades 12 and 24, writes no opening words and leaves the whole
    // text to the row.
    if (list->function != nullptr && (list->function(c) <= 0 || message.IsShort())) {
        return -2;
    }
    if (static_cast<int>(text.size()) > size) {
        return -3;
    }
    if (row->function != nullptr && (row->function(c) <= 0 || message.IsShort())) {
        return -4;
    }
    return static_cast<int>(text.size()) > size ? -5 : 1;
}

} // namespace quendel
