/*
 * Keeps what belongs to one event source: the channels bound to it, its value bounds, display
 * settings, extra bytes and last event, and writes the lasting part of it to the sources file.
 * Address and full name are not stored but gathered by walking up through the parent element, so
 * that element must still exist when they are asked for. The type registry decides at construction
 * whether graph and switch settings exist at all.
 */
#include "events/src_event.h"

#include "core/event_types.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/isource_channel.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"

#include <algorithm>
#include <utility>

namespace {

enum ValueKind
{
    KindInteger = 1,
    KindLogic = 3,
    KindChar = 4
};

} // namespace

CESrc::CESrc(int eventType, CISrc* parent, IEventTypes* eventTypes)
    : m_eventType(eventType), m_eventTypes(eventTypes), m_parent(parent)
{
    // Kinds 1 to 4 get graph settings, including 2, which has no name in the enum; only kind 3
    // also gets switch settings, and it starts on layer 1. Without a registry the kind is 0 and
    // both pointers stay null.
    const int kind = eventTypes ? eventTypes->GetRecordIntB(eventType) : 0;
    if (kind >= KindInteger && kind <= KindChar) {
        m_graph = std::make_unique<CGraphSettings>();
        if (kind == KindLogic) {
            m_graph->layer = 1;
        }
    }
    if (kind == KindLogic) {
        m_switch = std::make_unique<CSwitchSettings>();
    }
}

CESrc::~CESrc()
{
    // A channel must not keep a source that is gone; it keeps the address instead.
    const std::vector<ISourceChannel*> channels = std::move(m_channels);
    // The list was moved out first, so a channel that calls DetachChannel in reply does not
    // disturb this loop.
    for (ISourceChannel* channel : channels) {
        channel->OnSourceDeleted(this);
    }
}

CSourceAddress CESrc::GetAddress() const
{
    const CSSrc* sub = m_parent->GetParent();
    CSourceAddress address;
    address.mainSource = sub->GetParent()->GetNumber();
    address.subSource = sub->GetNumber();
    address.index = m_parent->GetNumber();
    address.eventType = m_eventType;
    return address;
}

std::string CESrc::OwnName() const
{
    if (!m_eventTypes) {
        return {};
    }
    const CEventTypeRecord* record = m_eventTypes->GetRecord(m_eventType);
    if (record && record->subName) {
        std::string text;
        // The callback may leave the text empty; the registry's description is used then.
        record->subName(text, const_cast<CESrc*>(this));
        if (!text.empty()) {
            return text;
        }
    }
    const char* description = m_eventTypes->GetDescription(m_eventType);
    return description ? description : "";
}

std::string CESrc::GetFullName(bool showNumber, bool showName, bool withMain, bool withSub, bool withIndex,
                               bool appendOwn) const
{
    std::string prefix;
    if (withIndex) {
        prefix = m_parent->GetFullName(showNumber, showName, withMain, withSub);
        // CISrc::GetFullName gives this word for element 0 when neither main nor sub is asked for;
        // the two literals must stay the same.
        if (prefix == "default") {
            prefix.clear();
        }
    } else if (withSub) {
        prefix = m_parent->GetParent()->GetFullName(showNumber, showName, withMain);
    } else if (withMain) {
        prefix = m_parent->GetParent()->GetParent()->GetName(showNumber, showName);
    }
    // With nothing in front, the own name is returned even if appendOwn is false. Otherwise "Pump"
    // and "Alarm" give "Pump :: Alarm", or just "Pump" without appendOwn.
    if (prefix.empty()) {
        return OwnName();
    }
    return appendOwn ? prefix + " :: " + OwnName() : prefix;
}

void CESrc::AttachChannel(ISourceChannel* channel)
{
    m_channels.push_back(channel);
}

void CESrc::DetachChannel(const ISourceChannel* channel)
{
    std::erase(m_channels, channel);
}

bool CESrc::HasChannel(const ISourceChannel* channel) const
{
    return std::find(m_channels.begin(), m_channels.end(), channel) != m_channels.end();
}

void CESrc::SetExtra(std::vector<std::uint8_t> block)
{
    m_extra = std::move(block);
}

std::vector<std::uint8_t> CESrc::TakeExtra()
{
    return std::exchange(m_extra, {});
}

void CESrc::UpdateBounds(double value)
{
    // The first value sets both ends; counting from the initial zeros, 5 and 8 would give 0 to 8
    // instead of 5 to 8.
    if (!m_boundsSet) {
        m_min = m_max = value;
        m_boundsSet = true;
        return;
    }
    m_min = std::min(m_min, value);
    m_max = std::max(m_max, value);
}

void CESrc::CopyBoundsFrom(const CESrc& other)
{
    // The flag goes along, so copying from a source without bounds removes them here.
    m_boundsSet = other.m_boundsSet;
    m_min = other.m_min;
    m_max = other.m_max;
}

void CESrc::SetFormat(const std::string& format)
{
    // Treated on entry, because Write puts the stored format between quotes as it is.
    m_format = QuoteSafe(format);
}

void CESrc::SetLastEvent(const CEvent* event)
{
    // Clone runs before reset frees the old copy, so passing the kept event itself works.
    m_keptEvent.reset(event ? event->Clone(false) : nullptr);
}

void CESrc::ClearCollected()
{
    // The order matters: ResetKeptEvent also turns keeping off, so it is turned on afterwards.
    ResetKeptEvent();
    m_keepLastEvent = true;
}

void CESrc::ResetKeptEvent()
{
    m_keepLastEvent = false;
    m_keptEvent.reset();
}

void CESrc::Write(std::string& out) const
{
    const char* name = m_eventTypes ? m_eventTypes->GetName(m_eventType) : nullptr;
    AppendFormat(out, "        EVENT (\"%s\") = {\n", QuoteSafe(name ? name : "NULL").c_str());
    if (m_hidden) {
        out += "          HIDDEN = T\n";
    }
    if (!m_format.empty()) {
        AppendFormat(out, "          FORMAT = \"%s\"\n", m_format.c_str());
    }
    if (!m_extra.empty()) {
        // The count must equal the bytes that follow, or CSourcesFileReader::EndExtra fails the
        // whole load.
        AppendFormat(out, "          EXTRA (%d) = {\n", int(m_extra.size()));
        AppendByteLines(out, m_extra, "            ");
        out += "          }\n";
    }
    if (m_boundsSet) {
        out += "          BOUNDS = (";
        AppendReal(out, m_min);
        out += ",";
        AppendReal(out, m_max);
        out += ")\n";
    }
    if (m_graph) {
        AppendFormat(out, "          GRAPH = (%s, RGB(%d,%d,%d), %s, %s, %c)\n",
                     FileInt(m_graph->penWidth).c_str(), m_graph->colour & 0xFF,
                     (m_graph->colour >> 8) & 0xFF, (m_graph->colour >> 16) & 0xFF,
                     FileInt(m_graph->penStyle).c_str(), FileInt(m_graph->layer).c_str(),
                     m_graph->hiddenInGraph ? 'T' : 'F');
    }
    if (m_switch) {
        AppendFormat(out, "          SWITCH = (%s, %s, %s)\n", FileInt(m_switch->noDataPicture).c_str(),
                     FileInt(m_switch->stateOnePicture).c_str(), FileInt(m_switch->stateZeroPicture).c_str());
    }
    static const char* const kConfig[] = {"NONE", "CURR", "DIFF", "BOTH"};
    // diff counts 2 and curr 1: diff alone picks "DIFF", both together pick index 3, "BOTH".
    AppendFormat(out, "          CONFIG = %s\n        }\n", kConfig[(diff ? 2 : 0) + (curr ? 1 : 0)]);
}
