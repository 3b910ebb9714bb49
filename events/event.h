#pragma once

#include "core/event_value_kinds.h"
#include "core/source_address.h"
#include "core/time_value.h"
#include "events/index_name.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

class CESrc;

// What an event tells its receivers; every data event carries UPDATE (or UPDATE_NON_SHOW once the
// playback clock has marked it).
enum EventCommand : int32_t
{
    UPDATE = 0,
    PREPARE = 1,
    UPDATE_NON_SHOW = 2,
    RESET = 3,
    SHOW = 4,
    POS = 5,
    JUMP = 6,
    NEW_EVENTFILE = 7,
    NODATA = 8,
    PAUSE_SOUND = 9,
    RESUME_SOUND = 10,
    PLAY_SOUND = 11,
    STOP_SOUND = 12,
    STOP_SOUND_END_DATA = 13,
    START_PLAY = 14,
    STOP_PLAY = 15,
    FLUSH = 16,
};

// One recorded line or one playback command on its way through decoding and display. Allocated one
// at a time (from the thread's block pool, as are its text and value) and passed by pointer; exactly
// one owner deletes it.
//
// Lifetime: a derived event links to the event it came from. Either may die first. When a parent
// dies, each living child that still reads its parent's text takes its own copy, and its link is
// cleared; so no event ever points at a freed one.
class CEvent
{
public:
    // An event from one raw line; no parsing happens here.
    explicit CEvent(const char* text);
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    // An event's block may hold its line behind it.
    static void operator delete(CEvent* event, std::destroying_delete_t) noexcept;

    // As new CEvent(text) for the line's text, with its copy in the event's own block: one block to
    // make, read and give back for each line a queue decodes.
    static CEvent* CEventFromLine(std::string_view line);
    // No text for a null line.
    static CEvent* CEventFromLine(const char* text)
    {
        return text != nullptr ? CEventFromLine(std::string_view(text)) : new CEvent(nullptr);
    }

    // A derived event: copies index name, extra, address, time, source and command, and links to the
    // parent. With copyText it takes its own copy of the parent's raw text and data position.
    static CEvent* CEventFromParent(CEvent* parent, bool copyText);
    // A command event: time and code, nothing else.
    static CEvent* CEventCommand(CTimeValue time, int32_t code);
    // A copy of this event. With linkParent the clone links to this event's parent (a sibling, not a
    // child, of this event) and reads inherited text from it; otherwise it is free-standing with its
    // own copy of the text.
    CEvent* Clone(bool linkParent) const;

    // Value. Each setter first releases the present value.
    void SetValueBytes(const void* bytes, uint32_t n);
    void AttachValue(std::unique_ptr<unsigned char[]> block, uint32_t n);
    void SetValuePair(uint32_t a, uint32_t b);
    void SetValueDouble(double x);
    void SetValueUChar(uint8_t x);
    void SetValueChar(int8_t x);
    void SetValuePointer(uint32_t word);
    // A null text leaves the event without a value.
    void SetValueString(const char* text);
    void SetValueTime(CTimeValue t);
    // The zero value of a value kind: none, 0, (0, 0), 0, 0, "", the invalid time.
    void ResetValueByKind(int valueKind);
    // The same for the kind the root's event-type registry gives address.eventType.
    void ResetValueByKind();
    void FreeValue();

    // What a value's record may ask of its alignment.
    static constexpr std::size_t kValueAlignment = 8;

    // A zero-filled record of T as the value, owned by the event.
    template <class T> T* AttachRecord()
    {
        static_assert(std::is_trivially_copyable_v<T>, "values are copied byte by byte");
        static_assert(alignof(T) <= kValueAlignment, "values are aligned as event blocks are");
        return ::new (NewValue(sizeof(T), true)) T();
    }
    // The value as a record of T; null when there is none or it is smaller than T.
    template <class T> T* GetValueAs() const
    {
        static_assert(std::is_trivially_copyable_v<T>, "values are copied byte by byte");
        static_assert(alignof(T) <= kValueAlignment, "values are aligned as event blocks are");
        return m_valueSize >= sizeof(T) ? std::launder(reinterpret_cast<T*>(GetValue())) : nullptr;
    }

    void* GetValue() const
    {
        return m_valueSize > sizeof m_smallValue ? m_value
               : m_valueSize                     ? const_cast<unsigned char*>(m_smallValue)
                                                 : nullptr;
    }
    uint32_t GetValueSize() const { return m_valueSize; }
    bool HasValue() const { return GetValue() != nullptr; }
    // A text value up to its first NUL, or its whole size; empty without a value.
    std::string GetValueText() const
    {
        const auto* value = static_cast<const char*>(GetValue());
        return value ? std::string(value, strnlen(value, m_valueSize)) : std::string();
    }
    // The event exists and has a value.
    static bool HasData(const CEvent* event) { return event != nullptr && event->HasValue(); }
    // The value read as a 32-bit integer; 0 when it is smaller.
    int32_t GetInt() const;
    double GetDouble() const;

    void SetExtra(int32_t n) { extra = n; }
    // Replaces the own text by a copy of size bytes (the last made the terminator); data lands at the
    // same offset from text as dataPosition, or nowhere when dataPosition is null or outside.
    void SetText(uint32_t size, const char* text, const char* dataPosition);
    // Moves the data position within the text this event reads; ignored when outside it.
    void SetData(const char* dataPosition);

    // The text this event reads: its own when it has its own data position (or no parent to read
    // from), else its parent's raw text; null when there is none.
    char* GetRawText() const
    {
        const CEvent* owner = TextOwner();
        return owner ? owner->m_text : nullptr;
    }
    // The payload position in the text GetRawText gives; null when none is set.
    char* GetData() const
    {
        const CEvent* owner = TextOwner();
        return owner && owner->m_dataOffset != kNoData ? owner->m_text + owner->m_dataOffset : nullptr;
    }
    uint32_t GetTextSize() const;
    bool HasOwnText() const { return m_text != nullptr; }

    // Hands the event to every channel bound to its source, in the source's channel order.
    void SendToSourceChannels();

    CEvent* GetParent() const { return m_parent; }
    int32_t GetChildCount() const;

private:
    // What giving an event back reads comes first, so that it shares the fewest cache lines: a
    // decoded minute outgrows the caches before its events are freed.
    CEvent* m_parent = nullptr;
    // The parent's living children, for clearing their links when it dies; the child made last first.
    CEvent* m_firstChild = nullptr;
    CEvent* m_nextSibling = nullptr;
    char* m_text = nullptr; // m_textSize bytes, from the block pool or behind the event in its block
    // Values of up to eight bytes (numbers, flags, times) live in the event: a decoded minute makes
    // them by the thousand. Larger ones come from the block pool.
    union {
        unsigned char* m_value; // when m_valueSize is larger than m_smallValue
        alignas(8) unsigned char m_smallValue[8];
    };
    uint32_t m_valueSize = 0;
    uint32_t m_textSize = 0;
    static constexpr uint32_t kNoData = UINT32_MAX;
    uint32_t m_dataOffset = kNoData;
    // Bytes of line behind the event in its block; the line stays there until the event dies.
    uint16_t m_lineInBlock = 0;

public:
    bool processed = false;
    // Set by a decoder that has already given address.index the number of indexName, so that the
    // queue does not look the name up again; a copy or a child of the event looks it up anew.
    bool indexResolved = false;
    CIndexName indexName;
    int32_t command = UPDATE;
    int32_t extra = 0;
    CSourceAddress address;
    CTimeValue time;
    CESrc* source = nullptr;

private:
    CEvent() = default;
    void LinkTo(CEvent* parent);
    void Unlink();
    void CopyTextFrom(const CEvent& from);
    void OwnText(const char* text, uint32_t size, uint32_t dataOffset);
    void FreeText();
    // Releases the present value and gives room for n bytes as the new one; zeroed, padding
    // included, since values are copied and compared byte by byte.
    void* NewValue(uint32_t n, bool zeroed);
    template <class T> void SetSmallValue(T x);
    // The event whose text, data position and size this one reads.
    // Decoders read a line's own text most: that answer takes no call.
    const CEvent* TextOwner() const
    {
        return m_text && (m_dataOffset != kNoData || !m_parent) ? this : InheritedTextOwner();
    }
    const CEvent* InheritedTextOwner() const;
    // The offset of a position inside a text buffer; kNoData when it lies elsewhere.
    static uint32_t OffsetIn(const char* text, uint32_t size, const char* position);
    char* LineInBlock() { return reinterpret_cast<char*>(this + 1); }
};
