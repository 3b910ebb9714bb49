#include "events/src_index.h"

#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"

#include <algorithm>

CISrc::CISrc(int number, CSSrc* parent) : number_(number), parent_(parent) {}

CISrc::~CISrc() = default;

void CISrc::SetName(const std::string& name)
{
    name_ = QuoteSafe(name);
}

std::string CISrc::GetFullName(bool showNumber, bool showName, bool withMain, bool withSub)
{
    if (number_ == 0) {
        if (withSub) {
            return parent_->GetFullName(showNumber, showName, withMain);
        }
        return withMain ? parent_->GetParent()->GetName(showNumber, showName) : "default";
    }
    if (name_.empty()) {
        if (const CDispatcher* owner = parent_->GetParent()->GetOwner()) {
            name_ = QuoteSafe(owner->GetIndexText(number_));
        }
    }
    std::string own = name_;
    if (own.empty()) {
        AppendFormat(own, "[%d]", number_);
    }
    if (withSub) {
        return parent_->GetFullName(showNumber, showName, withMain) + " :: " + own;
    }
    if (withMain) {
        return parent_->GetParent()->GetName(showNumber, showName) + " :: " + own;
    }
    return own;
}

CESrc* CISrc::FindEventSource(int eventType) const
{
    const int at = FindEventSourcePosition(eventType);
    return at < 0 ? nullptr : eventSources_[std::size_t(at)].get();
}

int CISrc::FindEventSourcePosition(int eventType) const
{
    for (std::size_t i = 0; i < eventSources_.size(); ++i) {
        if (eventSources_[i]->GetEventType() == eventType) {
            return int(i);
        }
    }
    return -1;
}

CESrc* CISrc::FindEventSourceWithChannel(const CChannel* channel) const
{
    for (const auto& source : eventSources_) {
        if (source->HasChannel(channel)) {
            return source.get();
        }
    }
    return nullptr;
}

CESrc* CISrc::AddEventSource(std::unique_ptr<CESrc> source)
{
    eventSources_.push_back(std::move(source));
    return eventSources_.back().get();
}

std::unique_ptr<CESrc> CISrc::DetachEventSource(const CESrc* source)
{
    const auto it = std::find_if(eventSources_.begin(), eventSources_.end(),
                                 [source](const auto& own) { return own.get() == source; });
    if (it == eventSources_.end()) {
        return nullptr;
    }
    std::unique_ptr<CESrc> taken = std::move(*it);
    eventSources_.erase(it);
    return taken;
}

void CISrc::Write(std::string& out) const
{
    // An element made by a lookup alone carries nothing worth keeping.
    if (name_.empty() && eventSources_.empty()) {
        return;
    }
    AppendFormat(out, "      INDEX (%s) = {\n", FileInt(number_).c_str());
    if (!name_.empty()) {
        AppendFormat(out, "        NAME = \"%s\"\n", name_.c_str());
    }
    for (const auto& source : eventSources_) {
        source->Write(out);
    }
    out += "      }\n";
}
