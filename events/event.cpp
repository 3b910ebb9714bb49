/*
 * Stores an event's text and value and keeps the links between an event and those derived from it.
 * Text, values and events live in blocks from TakeBlock, given back through GiveBlock with the
 * size they were taken with, so the size members must match the blocks. Text is read through
 * TextOwner, which may answer with an ancestor, and is replaced through OwnText. A dying event
 * hands its text to the children that read it before it cuts their links.
 */
#include "events/event.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/block_pool.h"
#include "events/isource_channel.h"
#include "events/src_event.h"

#include <cstring>

static_assert(CEvent::kValueAlignment <= kBlockAlignment);

// Compares addresses as integers, because ordering pointers into different buffers is unspecified.
// With text at 1000 and size 10, position 1009 gives 9, while 999 and 1010 give kNoData.
uint32_t CEvent::OffsetIn(const char* text, uint32_t size, const char* position)
{
    const auto begin = reinterpret_cast<uintptr_t>(text);
    const auto at = reinterpret_cast<uintptr_t>(position);
    return text != nullptr && position != nullptr && at >= begin && at - begin < size ? uint32_t(at - begin)
                                                                                      : kNoData;
}

CEvent::CEvent(const char* text)
{
    if (text != nullptr) {
        OwnText(text, uint32_t(std::strlen(text) + 1), kNoData);
    }
}

void* CEvent::operator new(std::size_t size)
{
    return TakeBlock(size);
}

void CEvent::operator delete(void* block, std::size_t size) noexcept
{
    GiveBlock(block, size);
}

void CEvent::operator delete(CEvent* event, std::destroying_delete_t) noexcept
{
    // Read before the destructor ends the members' lifetime. Event and line were taken as one
    // block, so a 20-byte line behind the event must be counted in the size given back.
    const std::size_t size = sizeof(CEvent) + event->m_lineInBlock;
    event->~CEvent();
    GiveBlock(event, size);
}

CEvent* CEvent::CEventFromLine(std::string_view line)
{
    const std::size_t size = line.size() + 1;
    // m_lineInBlock has 16 bits: a line of 65534 characters makes size 65535 and still fits, one
    // more goes to a separate text block. OwnText reads only size - 1 bytes, so the view needs no
    // terminator.
    if (size > UINT16_MAX) {
        auto* event = new CEvent;
        event->OwnText(line.data(), uint32_t(size), kNoData);
        return event;
    }
    auto* event = ::new (TakeBlock(sizeof(CEvent) + size)) CEvent;
    event->m_text = event->LineInBlock();
    line.copy(event->m_text, line.size());
    event->m_text[line.size()] = '\0';
    event->m_textSize = uint32_t(size);
    event->m_lineInBlock = uint16_t(size);
    return event;
}

CEvent::~CEvent()
{
    // Children that read this event's text keep a copy of it; none keeps a link to it.
    while (CEvent* child = m_firstChild) {
        // The copy comes before Unlink, since the text is found through the parent link. Deeper
        // descendants need no visit: their search up the links now ends at this child at the
        // latest. Unlink also takes the child off the list head, which moves the loop on.
        if (child->TextOwner() != child) {
            child->CopyTextFrom(*child);
        }
        child->Unlink();
    }
    // Most events lack a parent, a text of their own or a large value: they make no call for it.
    if (m_parent != nullptr) {
        Unlink();
    }
    if (m_text != nullptr) {
        FreeText();
    }
    if (m_valueSize > sizeof m_smallValue) {
        FreeValue();
    }
}

CEvent* CEvent::CEventFromParent(CEvent* parent, bool copyText)
{
    // Default-initialised, not value-initialised: only the members' own initialisers run, not a
    // zeroing of the whole event first.
    auto* child = new CEvent;
    if (copyText) {
        child->CopyTextFrom(*parent);
    }
    child->indexName = parent->indexName;
    child->extra = parent->extra;
    child->address = parent->address;
    child->time = parent->time;
    child->source = parent->source;
    child->command = parent->command;
    child->LinkTo(parent);
    return child;
}

CEvent* CEvent::CEventCommand(CTimeValue time, int32_t code)
{
    auto* event = new CEvent;
    event->time = time;
    event->command = code;
    return event;
}

CEvent* CEvent::Clone(bool linkParent) const
{
    CEvent* copy = CEventCommand(time, command);
    copy->address = address;
    // A linked clone without text of its own inherits the same text through the shared parent. A
    // free-standing one has nowhere to read from, so it copies the text this event reads, even an
    // ancestor's.
    if (m_text || !linkParent) {
        copy->CopyTextFrom(*this);
    }
    if (HasValue()) {
        copy->SetValueBytes(GetValue(), m_valueSize);
    }
    copy->indexName = indexName;
    copy->processed = processed;
    copy->source = source;
    copy->extra = extra;
    if (linkParent && m_parent) {
        copy->LinkTo(m_parent);
    }
    return copy;
}

// The event must have no parent yet, or the old parent's list would keep pointing at it.
void CEvent::LinkTo(CEvent* parent)
{
    m_parent = parent;
    m_nextSibling = parent->m_firstChild;
    parent->m_firstChild = this;
}

void CEvent::Unlink()
{
    if (!m_parent) {
        return;
    }
    // Children mostly die in the order the queue hands them out, the child made last first: the
    // search ends at the head.
    CEvent** link = &m_parent->m_firstChild;
    while (*link != this) {
        link = &(*link)->m_nextSibling;
    }
    *link = m_nextSibling;
    m_parent = m_nextSibling = nullptr;
}

int32_t CEvent::GetChildCount() const
{
    int32_t count = 0;
    for (const CEvent* child = m_firstChild; child; child = child->m_nextSibling) {
        ++count;
    }
    return count;
}

const CEvent* CEvent::InheritedTextOwner() const
{
    const CEvent* event = m_parent;
    // An ancestor's text without a data position is passed over, unless that ancestor has no
    // parent. Say A is the root, B its child with a plain copy, and C a textless child of B: C
    // reads A, but once B has a data position, C reads B.
    while (event && !(event->m_text && (event->m_dataOffset != kNoData || !event->m_parent))) {
        event = event->m_parent;
    }
    return event;
}

void CEvent::CopyTextFrom(const CEvent& from)
{
    if (const CEvent* owner = from.TextOwner(); owner && owner != this) {
        OwnText(owner->m_text, owner->m_textSize, owner->m_dataOffset);
    }
}

void CEvent::OwnText(const char* text, uint32_t size, uint32_t dataOffset)
{
    if (text == nullptr || size == 0) {
        FreeText();
        return;
    }
    // The text may be this event's own: the new copy is made before the old one goes.
    auto* copy = static_cast<char*>(TakeBlock(size));
    std::memcpy(copy, text, size - 1);
    copy[size - 1] = '\0';
    FreeText();
    m_text = copy;
    m_textSize = size;
    m_dataOffset = dataOffset < size ? dataOffset : kNoData;
}

void CEvent::FreeText()
{
    // The line behind the event goes back with the event's block, not alone. The count is tested
    // first because, without such a line, a separate text block may happen to start right behind
    // the event.
    if (m_lineInBlock == 0 || m_text != LineInBlock()) {
        GiveBlock(m_text, m_textSize);
    }
    m_text = nullptr;
    m_textSize = 0;
    m_dataOffset = kNoData;
}

void CEvent::SetText(uint32_t size, const char* text, const char* dataPosition)
{
    OwnText(text, size, OffsetIn(text, size, dataPosition));
}

void CEvent::SetData(const char* dataPosition)
{
    const CEvent* owner = TextOwner();
    if (owner == nullptr) {
        return;
    }
    const uint32_t offset = OffsetIn(owner->m_text, owner->m_textSize, dataPosition);
    if (offset == kNoData) {
        return;
    }
    // The event first takes its own copy, so the parent and siblings keep their data position. The
    // offset was measured in the owner's text and holds in the copy too.
    if (owner != this) {
        CopyTextFrom(*owner);
    }
    m_dataOffset = offset;
}

uint32_t CEvent::GetTextSize() const
{
    const CEvent* owner = TextOwner();
    return owner ? owner->m_textSize : 0;
}

void CEvent::FreeValue()
{
    if (m_valueSize > sizeof m_smallValue) {
        GiveBlock(m_value, m_valueSize);
    }
    m_valueSize = 0;
}

template <class T> void CEvent::SetSmallValue(T x)
{
    static_assert(sizeof x <= sizeof m_smallValue);
    // The inline bytes share storage with m_value, so a pool block is given back before they are
    // written; otherwise its address would be lost.
    if (m_valueSize > sizeof m_smallValue) {
        FreeValue();
    }
    std::memcpy(m_smallValue, &x, sizeof x);
    m_valueSize = sizeof x;
}

void* CEvent::NewValue(uint32_t n, bool zeroed)
{
    FreeValue();
    void* value = m_smallValue;
    if (n > sizeof m_smallValue) {
        value = m_value = static_cast<unsigned char*>(TakeBlock(n));
    }
    if (zeroed) {
        std::memset(value, 0, n);
    }
    m_valueSize = n;
    return value;
}

void CEvent::AttachValue(std::unique_ptr<unsigned char[]> block, uint32_t n)
{
    SetValueBytes(block.get(), block ? n : 0);
}

// The source must lie outside the present value, because NewValue releases that before the copy.
// "abc" with its terminator takes 4 bytes and stays inline; 9 bytes take a pool block.
void CEvent::SetValueBytes(const void* bytes, uint32_t n)
{
    if (bytes == nullptr || n == 0) {
        FreeValue();
        return;
    }
    std::memcpy(NewValue(n, false), bytes, n);
}

void CEvent::SetValuePair(uint32_t a, uint32_t b)
{
    const uint32_t pair[2] = {a, b};
    SetValueBytes(pair, sizeof pair);
}

void CEvent::SetValueDouble(double x)
{
    SetSmallValue(x);
}

void CEvent::SetValueUChar(uint8_t x)
{
    SetSmallValue(x);
}

void CEvent::SetValueChar(int8_t x)
{
    SetSmallValue(x);
}

void CEvent::SetValuePointer(uint32_t word)
{
    SetSmallValue(word);
}

void CEvent::SetValueString(const char* text)
{
    FreeValue();
    if (text != nullptr) {
        SetValueBytes(text, uint32_t(std::strlen(text) + 1));
    }
}

void CEvent::SetValueTime(CTimeValue t)
{
    SetSmallValue(t);
}

void CEvent::ResetValueByKind(int valueKind)
{
    switch (valueKind) {
    case VALUE_INT:
        SetValuePointer(0);
        break;
    case VALUE_DBL:
        SetValuePair(0, 0);
        break;
    case VALUE_LOG:
        SetValueUChar(0);
        break;
    case VALUE_CHR:
        SetValueChar(0);
        break;
    case VALUE_STR:
        // Stores one byte, the terminator, so the event still counts as having a value.
        SetValueString("");
        break;
    case VALUE_TIM:
        SetValueTime(CTimeValue::Invalid());
        break;
    default:
        FreeValue();
        break;
    }
}

void CEvent::ResetValueByKind()
{
    IZennorith* root = GetZennorith();
    IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    ResetValueByKind(types ? types->GetRecordIntB(address.eventType) : VALUE_UND);
}

int32_t CEvent::GetInt() const
{
    int32_t n = 0;
    // A one-byte value set by SetValueUChar gives 0 here, whatever it holds; a longer value gives
    // its first four bytes.
    if (m_valueSize >= sizeof n) {
        std::memcpy(&n, GetValue(), sizeof n);
    }
    return n;
}

double CEvent::GetDouble() const
{
    double x = 0.0;
    if (m_valueSize >= sizeof x) {
        std::memcpy(&x, GetValue(), sizeof x);
    }
    return x;
}

void CEvent::SendToSourceChannels()
{
    if (!source) {
        return;
    }
    // By position: a receiver that changes the source's bindings ends the walk early, never badly.
    const std::vector<ISourceChannel*>& channels = source->Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        channels[i]->ProcessEvent(this);
    }
}
