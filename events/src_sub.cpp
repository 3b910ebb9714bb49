#include "events/src_sub.h"

#include "core/text_utils.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_text.h"

CSSrc::CSSrc(int number, CMSrc* parent, const std::string& name)
    : number_(number), name_(QuoteSafe(name)), parent_(parent)
{}

CSSrc::~CSSrc() = default;

void CSSrc::SetName(const std::string& name)
{
    name_ = QuoteSafe(name);
}

void CSSrc::SetComment(const std::string& comment)
{
    comment_ = QuoteSafe(comment);
}

std::string CSSrc::GetFullName(bool showNumber, bool showName, bool withMain) const
{
    std::string text;
    if (withMain) {
        text = parent_->GetName(showNumber, showName) + " :: ";
    }
    if (showNumber && showName) {
        AppendFormat(text, "[%d] %s", number_, name_.c_str());
    } else if (showNumber) {
        AppendFormat(text, "[%d]", number_);
    } else {
        text += name_;
    }
    return text;
}

CISrc* CSSrc::FindIndex(int number) const
{
    for (const auto& index : indexes_) {
        if (index->GetNumber() == number) {
            return index.get();
        }
    }
    return nullptr;
}

CESrc* CSSrc::FindEventSource(int eventType, int index) const
{
    for (const auto& element : indexes_) {
        if (element->GetNumber() == index) {
            if (CESrc* source = element->FindEventSource(eventType)) {
                return source;
            }
        }
    }
    return nullptr;
}

CISrc* CSSrc::AddIndex(std::unique_ptr<CISrc> index)
{
    indexes_.push_back(std::move(index));
    return indexes_.back().get();
}

void CSSrc::Write(std::string& out) const
{
    AppendFormat(out, "    SUB (%s) = {\n      NAME = \"%s\"\n", FileInt(number_).c_str(), name_.c_str());
    if (!comment_.empty()) {
        AppendFormat(out, "      COMMENT = \"%s\"\n", comment_.c_str());
    }
    for (const auto& index : indexes_) {
        index->Write(out);
    }
    out += "    }\n";
}
