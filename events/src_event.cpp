#include "events/src_event.h"

#include "core/event_types.h"
#include "core/text_utils.h"
#include "events/event.h"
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
    : eventType_(eventType), eventTypes_(eventTypes), parent_(parent)
{
    const int kind = eventTypes ? eventTypes->GetRecordIntB(eventType) : 0;
    if (kind >= KindInteger && kind <= KindChar) {
        graph_ = std::make_unique<CGraphSettings>();
        if (kind == KindLogic) {
            graph_->layer = 1;
        }
    }
    if (kind == KindLogic) {
        switch_ = std::make_unique<CSwitchSettings>();
    }
}

CESrc::~CESrc() = default;

CSourceAddress CESrc::GetAddress() const
{
    const CSSrc* sub = parent_->GetParent();
    CSourceAddress address;
    address.mainSource = sub->GetParent()->GetNumber();
    address.subSource = sub->GetNumber();
    address.index = parent_->GetNumber();
    address.eventType = eventType_;
    return address;
}

std::string CESrc::OwnName() const
{
    if (!eventTypes_) {
        return {};
    }
    const CEventTypeRecord* record = eventTypes_->GetRecord(eventType_);
    if (record && record->subName) {
        std::string text;
        record->subName(text, const_cast<CESrc*>(this));
        if (!text.empty()) {
            return text;
        }
    }
    const char* description = eventTypes_->GetDescription(eventType_);
    return description ? description : "";
}

std::string CESrc::GetFullName(bool showNumber, bool showName, bool withMain, bool withSub, bool withIndex,
                               bool appendOwn) const
{
    std::string prefix;
    if (withIndex) {
        prefix = parent_->GetFullName(showNumber, showName, withMain, withSub);
        if (prefix == "default") {
            prefix.clear();
        }
    } else if (withSub) {
        prefix = parent_->GetParent()->GetFullName(showNumber, showName, withMain);
    } else if (withMain) {
        prefix = parent_->GetParent()->GetParent()->GetName(showNumber, showName);
    }
    if (prefix.empty()) {
        return OwnName();
    }
    return appendOwn ? prefix + " :: " + OwnName() : prefix;
}

void CESrc::AttachChannel(CChannel* channel)
{
    channels_.push_back(channel);
}

void CESrc::DetachChannel(const CChannel* channel)
{
    std::erase(channels_, channel);
}

bool CESrc::HasChannel(const CChannel* channel) const
{
    return std::find(channels_.begin(), channels_.end(), channel) != channels_.end();
}

void CESrc::SetExtra(std::vector<std::uint8_t> block)
{
    extra_ = std::move(block);
}

std::vector<std::uint8_t> CESrc::TakeExtra()
{
    return std::exchange(extra_, {});
}

void CESrc::UpdateBounds(double value)
{
    if (!boundsSet_) {
        min_ = max_ = value;
        boundsSet_ = true;
        return;
    }
    min_ = std::min(min_, value);
    max_ = std::max(max_, value);
}

void CESrc::CopyBoundsFrom(const CESrc& other)
{
    boundsSet_ = other.boundsSet_;
    min_ = other.min_;
    max_ = other.max_;
}

void CESrc::SetFormat(const std::string& format)
{
    format_ = QuoteSafe(format);
}

void CESrc::SetLastEvent(const CEvent* event)
{
    keptEvent_.reset(event ? event->Clone(false) : nullptr);
}

void CESrc::ClearCollected()
{
    ResetKeptEvent();
    keepLastEvent_ = true;
}

void CESrc::ResetKeptEvent()
{
    keepLastEvent_ = false;
    keptEvent_.reset();
}

void CESrc::Write(std::string& out) const
{
    const char* name = eventTypes_ ? eventTypes_->GetName(eventType_) : nullptr;
    AppendFormat(out, "        EVENT (\"%s\") = {\n", QuoteSafe(name ? name : "NULL").c_str());
    if (hidden_) {
        out += "          HIDDEN = T\n";
    }
    if (!format_.empty()) {
        AppendFormat(out, "          FORMAT = \"%s\"\n", format_.c_str());
    }
    if (!extra_.empty()) {
        AppendFormat(out, "          EXTRA (%d) = {\n", int(extra_.size()));
        AppendByteLines(out, extra_, "            ");
        out += "          }\n";
    }
    if (boundsSet_) {
        out += "          BOUNDS = (";
        AppendReal(out, min_);
        out += ",";
        AppendReal(out, max_);
        out += ")\n";
    }
    if (graph_) {
        AppendFormat(out, "          GRAPH = (%s, RGB(%d,%d,%d), %s, %s, %c)\n",
                     FileInt(graph_->penWidth).c_str(), graph_->colour & 0xFF, (graph_->colour >> 8) & 0xFF,
                     (graph_->colour >> 16) & 0xFF, FileInt(graph_->penStyle).c_str(),
                     FileInt(graph_->layer).c_str(), graph_->hiddenInGraph ? 'T' : 'F');
    }
    if (switch_) {
        AppendFormat(out, "          SWITCH = (%s, %s, %s)\n", FileInt(switch_->noDataPicture).c_str(),
                     FileInt(switch_->stateOnePicture).c_str(), FileInt(switch_->stateZeroPicture).c_str());
    }
    static const char* const kConfig[] = {"NONE", "CURR", "DIFF", "BOTH"};
    AppendFormat(out, "          CONFIG = %s\n        }\n", kConfig[(diff ? 2 : 0) + (curr ? 1 : 0)]);
}
