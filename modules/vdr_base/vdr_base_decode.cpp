#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "modules/vdr_base/vdr_base.h"
#include "modules/vdr_base/vdr_base_state.h"
#include "platform/scan_speculation.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The blanks "%d" skips in the C locale; no locale lookup per character.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* SkipSpace(const char* p)
{
    while (IsBlank(*p)) {
        ++p;
    }
    return p;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Up to nine leading digits, which cannot leave an int, added up; how many there were.
int ShortDigits(const char* p, int& value)
{
    constexpr int kSafeDigits = 9;
    int digits = 0;
    value = 0;
    for (; digits < kSafeDigits && IsDigit(p[digits]); ++digits) {
        value = value * 10 + (p[digits] - '0');
    }
    return digits;
}

// A decimal integer as "%d" (or "%Nd" with a width) reads it; false when none is there. One pass: the
// digits are added up as they are passed. Without a width no limit is tested per character.
template <bool kWidth> bool ReadDecimal(const char*& p, int& value, std::size_t width)
{
    if constexpr (!kWidth) {
        // A record's numbers are mostly bare and short.
        int quick = 0;
        const int digits = ShortDigits(p, quick);
        if (digits > 0 && !IsDigit(p[digits])) {
            value = quick;
            p += digits;
            return true;
        }
    }
    const char* q = SkipSpace(p);
    const char* const limit = q + width;
    const auto within = [&]([[maybe_unused]] const char* r) {
        if constexpr (kWidth) {
            return r < limit;
        } else {
            return true;
        }
    };
    bool negative = false;
    if (within(q) && *q == '+') {
        ++q;
        if (within(q) && *q == '-') {
            return false;
        }
    } else if (within(q) && *q == '-') {
        negative = true;
        ++q;
    }
    if (!within(q) || !IsDigit(*q)) {
        return false;
    }
    // One more than INT_MAX is still an int when negative.
    constexpr std::int64_t kBound = std::int64_t(std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; within(q) && IsDigit(*q); ++q) {
        magnitude = magnitude * 10 + (*q - '0');
        if (magnitude > kBound) {
            return false;
        }
    }
    if (!negative && magnitude == kBound) {
        return false;
    }
    value = int(negative ? -magnitude : magnitude);
    p = q;
    return true;
}

bool ReadInt(const char*& p, int& value)
{
    return ReadDecimal<false>(p, value, 0);
}

bool ReadInt(const char*& p, int& value, std::size_t width)
{
    return ReadDecimal<true>(p, value, width);
}

bool ReadComma(const char*& p)
{
    p = SkipSpace(p);
    if (*p != ',') {
        return false;
    }
    ++p;
    return true;
}

// Bare numbers each ended by a comma, as the recorder writes a record's head: read in one pass, without
// the blanks and signs "%d" would also take. Behind the last comma, or null for any other form.
const char* ReadBareNumbers(const char* p, int* values, int count)
{
    for (int k = 0; k < count; ++k) {
        const int digits = ShortDigits(p, values[k]);
        if (digits == 0 || p[digits] != ',') {
            return nullptr;
        }
        p += digits + 1;
    }
    return p;
}

// A record's offset, main and sub source; where the sub source ends, or null.
const char* ReadHead(const char* text, int& offset, std::int32_t& main, std::int32_t& sub)
{
    int numbers[3];
    if (const char* behind = ReadBareNumbers(text, numbers, 3)) {
        offset = numbers[0];
        main = numbers[1];
        sub = numbers[2];
        return behind - 1;
    }
    const char* p = text;
    return ReadInt(p, offset) && ReadComma(p) && ReadInt(p, main) && ReadComma(p) && ReadInt(p, sub)
               ? p
               : nullptr;
}

// The first comma from `at` on; mostly the number read last ends right on it.
char* CommaFrom(char* at)
{
    return *at == ',' ? at : std::strchr(at, ',');
}

// Behind the comma when something follows it, else on it; then over blanks.
char* DataBehind(char* comma)
{
    char* data = comma[1] ? comma + 1 : comma;
    while (*data == ' ') {
        ++data;
    }
    return data;
}

IEventTypes* EventTypes()
{
    return VdrBase().root ? VdrBase().root->GetEventTypes() : nullptr;
}

bool TakeHeader(CEvent* event, CEventQueue& queue)
{
    if (!ReadRecordHeader(event, queue)) {
        return false;
    }
    event->processed = true;
    return true;
}

bool IsUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

VdrBaseState& VdrBase()
{
    static VdrBaseState state;
    return state;
}

int GetVdrRecordType(int code)
{
    return code >= 0 && code < RECORD_CODE_COUNT ? VdrBase().recordTypes[code] : 0;
}

void SetVdrLogDirectorySource(LogDirectoryFn source)
{
    VdrBase().logDirectory = source;
}

void SetInternalSource(CSourceAddress& address)
{
    address.mainSource = CSourceAddress::kRecorder;
    address.subSource = 0;
    address.index = 0;
}

bool ParseRecordCode(CEvent* event)
{
    char* text = event->GetRawText();
    const char* p = text;
    int code = 0;
    if (!text || !*text || !ReadInt(p, code)) {
        event->address.eventType = 0;
        return false;
    }
    if (code < 0 || code >= RECORD_CODE_COUNT) {
        return false;
    }
    event->address.eventType = GetVdrRecordType(code);
    if (code <= RECORD_TIME) {
        SetInternalSource(event->address);
    }
    // The code and its blanks hold no comma.
    char* comma = CommaFrom(text + (p - text));
    if (!comma) {
        return false;
    }
    event->SetData(DataBehind(comma));
    return true;
}

bool ParseRecordHeader(char* text, CTimeValue& time, std::int32_t& main, std::int32_t& sub, char*& data)
{
    int offset = 0;
    const char* p = text && *text ? ReadHead(text, offset, main, sub) : nullptr;
    if (p == nullptr) {
        main = sub = -1;
        time = CTimeValue::Invalid();
        data = nullptr;
        return false;
    }
    time = CTimeValue::FromMilliseconds(std::int64_t(offset));
    // Numbers and blanks hold no comma: the two read are the only ones behind p.
    char* comma = CommaFrom(text + (p - text));
    if (!comma) {
        data = nullptr;
        return false;
    }
    data = DataBehind(comma);
    return true;
}

bool ReadRecordHeader(CEvent* event, CEventQueue& queue)
{
    CTimeValue time;
    char* data = nullptr;
    if (!ParseRecordHeader(event->GetData(), time, event->address.mainSource, event->address.subSource,
                           data)) {
        return false;
    }
    event->SetData(data);
    event->time = queue.SetDuration(time);
    return true;
}

bool ParseTimeRecord(const char* text, CTimeValue& relative, CTimeValue& absolute)
{
    const char* p = text;
    int offset = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!p || !ReadInt(p, offset) || !ReadComma(p) || !ReadInt(p, year, 4) || !ReadInt(p, month, 2) ||
        !ReadInt(p, day, 2) || !ReadComma(p) || !ReadInt(p, hour, 2) || !ReadInt(p, minute, 2)) {
        return false;
    }
    p = SkipSpace(p);
    const char* start = p + (*p == '+' ? 1 : 0);
    double seconds = 0;
    const auto result = std::from_chars(start, start + std::strlen(start), seconds);
    // Seconds beyond what an int of milliseconds holds are no time of a minute.
    if (result.ec != std::errc() || !(std::fabs(seconds) < 2000000.0)) {
        return false;
    }
    relative = CTimeValue::FromMilliseconds(std::int64_t(offset));
    // To the nearest millisecond: 01.001 is 1.00099999... as a double.
    absolute = CTimeValue(year, month, day, hour, minute, 0, int(std::lround(seconds * 1000)));
    return true;
}

bool DecodeRecordCode(CEvent* event, CEventQueue& queue)
{
    if (ParseRecordCode(event)) {
        queue.Add(event);
    } else {
        delete event;
    }
    return true;
}

bool DecodeFileId(CEvent* event, CEventQueue& queue)
{
    queue.ClearWindow();
    delete event;
    return true;
}

bool DecodeConfigNumber(CEvent* event, CEventQueue& queue)
{
    const char* p = event->GetData();
    int number = 0;
    if (!p || !ReadInt(p, number)) {
        delete event;
        return true;
    }
    queue.SetUserData(number);
    event->SetValuePointer(std::uint32_t(number));
    event->processed = true;
    queue.Add(event);
    return true;
}

bool DecodeVesselId(CEvent* event, CEventQueue& queue)
{
    event->processed = true;
    queue.Add(event);
    return true;
}

bool DecodeTimeRecord(CEvent* event, CEventQueue& queue)
{
    CTimeValue relative;
    CTimeValue absolute;
    if (ParseTimeRecord(event->GetData(), relative, absolute)) {
        queue.OpenWindow(absolute, relative);
    }
    delete event;
    return true;
}

bool DecodeErrorRecord(CEvent* event, CEventQueue& queue)
{
    if (!TakeHeader(event, queue)) {
        delete event;
        return true;
    }
    std::string text = "<" + event->time.Format(CTimeValue::kHmsMs) + "> [" +
                       std::to_string(event->address.mainSource) + "," +
                       std::to_string(event->address.subSource) + "] " + event->GetData();
    event->SetValueString(text.c_str());
    CDispatcher* dispatcher = VdrBase().root ? VdrBase().root->GetDispatcher() : nullptr;
    // The children hang on which sources earlier minutes brought.
    if (CScanSpeculation* speculation = CScanSpeculation::Current()) {
        speculation->NoteTreeRead();
    }
    const CSSrc* sub =
        dispatcher ? dispatcher->FindSub(event->address.mainSource, event->address.subSource) : nullptr;
    if (!sub) {
        queue.NoteMissingSub(event->address.mainSource, event->address.subSource);
        delete event;
        return true;
    }
    queue.Add(event);
    IEventTypes* types = EventTypes();
    // The error reaches every channel bound to a source of the sub source.
    for (const auto& index : sub->Indexes()) {
        for (const auto& source : index->EventSources()) {
            CEvent* child = CEvent::CEventFromParent(event, true);
            child->address.index = index->GetNumber();
            child->address.eventType = source->GetEventType();
            child->ResetValueByKind(types ? types->GetRecordIntB(source->GetEventType()) : 0);
            child->SetExtra(3);
            child->processed = true;
            queue.Add(child);
        }
    }
    return true;
}

bool DecodeFileReference(CEvent* event, CEventQueue& queue)
{
    if (!TakeHeader(event, queue)) {
        delete event;
        return true;
    }
    std::string path = VdrBase().logDirectory ? VdrBase().logDirectory() : std::string();
    path += event->GetData();
    event->SetValueBytes(path.c_str(), std::uint32_t(path.size() + 1));
    queue.Add(event);
    return true;
}

bool DecodeTextRecord(CEvent* event, CEventQueue& queue)
{
    if (!TakeHeader(event, queue)) {
        delete event;
        return true;
    }
    // A sentence carried as text is decoded once more as an NMEA record, without "$" and checksum.
    const std::string payload = event->GetData();
    const std::size_t n = payload.size();
    std::string line;
    if (n >= 4 && (payload[0] == '!' || payload[0] == '$') && payload[n - 3] == '*' &&
        IsUpperHex(payload[n - 2]) && IsUpperHex(payload[n - 1])) {
        const std::string raw = event->GetRawText();
        line = "13" + raw.substr(2, raw.size() - 2 - 3);
        if (payload[0] == '$') {
            line.erase(line.find('$'), 1);
        }
    }
    queue.Add(event);
    if (!line.empty()) {
        queue.Add(new CEvent(line.c_str()));
    }
    return true;
}
