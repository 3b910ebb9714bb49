#include "events/src_main.h"

#include "core/text_utils.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "events/src_text.h"

CMSrc::CMSrc(int number, const std::string& name, const CDispatcher* owner)
    : number_(number), name_(number == kInternalNumber ? kInternalName : QuoteSafe(name)), owner_(owner)
{}

CMSrc::~CMSrc() = default;

void CMSrc::SetName(const std::string& name)
{
    name_ = QuoteSafe(name);
}

std::string CMSrc::GetName(bool showNumber, bool showName) const
{
    if (number_ == kInternalNumber) {
        return kInternalName;
    }
    std::string text;
    if (showNumber && showName) {
        AppendFormat(text, "[%d] %s", number_, name_.c_str());
    } else if (showNumber) {
        AppendFormat(text, "[%d]", number_);
    } else {
        text = name_;
    }
    return text;
}

CSSrc* CMSrc::FindSub(int number) const
{
    for (const auto& sub : subs_) {
        if (sub->GetNumber() == number) {
            return sub.get();
        }
    }
    return nullptr;
}

CESrc* CMSrc::FindEventSource(int eventType, int index) const
{
    for (const auto& sub : subs_) {
        if (CESrc* source = sub->FindEventSource(eventType, index)) {
            return source;
        }
    }
    return nullptr;
}

CSSrc* CMSrc::AddSub(std::unique_ptr<CSSrc> sub)
{
    subs_.push_back(std::move(sub));
    return subs_.back().get();
}

void CMSrc::Write(std::string& out) const
{
    AppendFormat(out, "  MAIN (%s) = {\n    NAME = \"%s\"\n", FileInt(number_).c_str(), name_.c_str());
    for (const auto& sub : subs_) {
        sub->Write(out);
    }
    out += "  }\n";
}
