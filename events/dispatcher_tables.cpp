#include "core/event_types.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"

namespace {

constexpr int kFirstSwitchIndex = 1001;

int TypeNumber(IEventTypes* eventTypes, const char* name)
{
    return eventTypes ? eventTypes->FindByName(name) : 0;
}

bool IsLetter(char letter)
{
    return letter >= 'A' && letter <= 'Z';
}

} // namespace

void CDispatcher::ResetTables()
{
    abbAnalogCount_ = abbDigitalCount_ = 0;
    abbAnalogLetter_ = abbDigitalLetter_ = '#';
    abbAnalogFirst_ = abbDigitalFirst_ = 0;
    abbAnalogLast_ = abbDigitalLast_ = -1;
    abbMain_ = abbSub_ = abbType_ = 0;
    abbAnalogTable_.clear();
    abbDigitalTable_.clear();
    pxovqMap_.clear();
    pxovqMain_ = pxovqSubNumber_ = 0;
    pxovqSub_ = nullptr;
    norcontrolMain_ = norcontrolSubNumber_ = 0;
    norcontrolSub_ = nullptr;
    norcontrolTexts_.clear();
}

bool CDispatcher::IsAbbPath(const CSourceAddress& address) const
{
    if (address.eventType == 0) {
        return false;
    }
    return (abbAnalogCount_ > 0 && address.eventType == TypeNumber(eventTypes_, "PABB_ANA")) ||
           (abbDigitalCount_ > 0 && address.eventType == TypeNumber(eventTypes_, "PABB_DIG"));
}

void CDispatcher::SetAbbSource(int main, int sub)
{
    abbMain_ = main;
    abbSub_ = sub;
}

// A kind without a letter keeps '#', which the sources file can hold.
void CDispatcher::SetAbbAnalog(char letter, int count)
{
    abbAnalogLetter_ = letter ? letter : '#';
    abbAnalogCount_ = count;
}

void CDispatcher::SetAbbDigital(char letter, int count)
{
    abbDigitalLetter_ = letter ? letter : '#';
    abbDigitalCount_ = count;
}

void CDispatcher::SetupAbbRanges()
{
    // A kind without a letter has no range, so that no other type is taken for an ABB letter.
    const int letterA = TypeNumber(eventTypes_, "PABBA");
    const int letterZ = letterA + 25;
    const bool analog = letterA != 0 && IsLetter(abbAnalogLetter_);
    const bool digital = letterA != 0 && IsLetter(abbDigitalLetter_);
    abbAnalogFirst_ = letterA + (abbAnalogLetter_ - 'A');
    abbDigitalFirst_ = letterA + (abbDigitalLetter_ - 'A');
    abbAnalogLast_ = analog ? letterZ : abbAnalogFirst_ - 1;
    abbDigitalLast_ = digital ? letterZ : abbDigitalFirst_ - 1;
    if (analog && digital && abbAnalogLetter_ < abbDigitalLetter_) {
        abbAnalogLast_ = abbDigitalFirst_ - 1;
    } else if (analog && digital && abbDigitalLetter_ < abbAnalogLetter_) {
        abbDigitalLast_ = abbAnalogFirst_ - 1;
    }

    const CSSrc* sub = FindSub(abbMain_, abbSub_);
    if (!sub) {
        abbMain_ = abbSub_ = abbType_ = 0;
        return;
    }
    abbAnalogTable_.assign(std::size_t(std::max(abbAnalogCount_, 0)), nullptr);
    abbDigitalTable_.assign(std::size_t(std::max(abbDigitalCount_, 0)), nullptr);
    const int analogType = TypeNumber(eventTypes_, "PABB_ANA");
    const int digitalType = TypeNumber(eventTypes_, "PABB_DIG");
    for (const auto& index : sub->Indexes()) {
        const int n = index->GetNumber();
        for (const auto& source : index->EventSources()) {
            if (source->GetEventType() == digitalType && n >= kFirstSwitchIndex &&
                n < kFirstSwitchIndex + abbDigitalCount_) {
                abbDigitalTable_[std::size_t(n - kFirstSwitchIndex)] = source.get();
            } else if (source->GetEventType() == analogType && n >= 1 && n <= abbAnalogCount_) {
                abbAnalogTable_[std::size_t(n - 1)] = source.get();
            }
        }
    }
}

bool CDispatcher::MapAbbAddress(CSourceAddress& address) const
{
    const int type = address.eventType;
    if (type >= abbDigitalFirst_ && type <= abbDigitalLast_) {
        address.index = (type - abbDigitalFirst_) * 256 + kFirstSwitchIndex;
        address.eventType = TypeNumber(eventTypes_, "PABB_DIG");
        return true;
    }
    if (type >= abbAnalogFirst_ && type <= abbAnalogLast_) {
        address.index = (type - abbAnalogFirst_) * 10 + 1;
        address.eventType = TypeNumber(eventTypes_, "PABB_ANA");
        return true;
    }
    return false;
}

CESrc* CDispatcher::GetAbbTableSource(int index, int eventType) const
{
    if (eventType == 0) {
        return nullptr;
    }
    if (eventType == TypeNumber(eventTypes_, "PABB_DIG") && index >= kFirstSwitchIndex &&
        std::size_t(index - kFirstSwitchIndex) < abbDigitalTable_.size()) {
        return abbDigitalTable_[std::size_t(index - kFirstSwitchIndex)];
    }
    if (eventType == TypeNumber(eventTypes_, "PABB_ANA") && index >= 1 &&
        std::size_t(index - 1) < abbAnalogTable_.size()) {
        return abbAnalogTable_[std::size_t(index - 1)];
    }
    return nullptr;
}

void CDispatcher::SetPxovqSource(int main, int sub)
{
    pxovqMain_ = main;
    pxovqSubNumber_ = sub;
}

void CDispatcher::ResolvePxovqSub()
{
    if (pxovqMain_ != 0 || pxovqSubNumber_ != 0) {
        pxovqSub_ = FindSub(pxovqMain_, pxovqSubNumber_);
    }
}

bool CDispatcher::LookupPxovq(const CPxovqAddr& address, CESrc*& source) const
{
    const auto it = pxovqMap_.find(address);
    if (it == pxovqMap_.end()) {
        return false;
    }
    source = it->second;
    return true;
}

void CDispatcher::AddPxovqMapping(int central, int loop, int section, int address, int subAddress, int key)
{
    if (!pxovqSub_) {
        return;
    }
    const CISrc* index = pxovqSub_->FindIndex(key & ~1);
    if (!index) {
        return;
    }
    const char* typeName = subAddress == 2   ? "PXOVQ_DOOR_IN"
                           : subAddress == 3 ? "PXOVQ_DOOR_OUT"
                           : subAddress == 4 ? "PXOVQ_CMOBJECT"
                           : subAddress == 6 ? "PXOVQ_SPRINKLER"
                                             : nullptr;
    const int type = typeName ? TypeNumber(eventTypes_, typeName) : 0;
    if (CESrc* source = type ? index->FindEventSource(type) : nullptr) {
        pxovqMap_[CPxovqAddr{central, loop, section, address, subAddress}] = source;
    }
}

void CDispatcher::SetNorcontrolSource(int main, int sub)
{
    norcontrolMain_ = main;
    norcontrolSubNumber_ = sub;
    norcontrolSub_ = FindSub(main, sub);
}

void CDispatcher::SetNorcontrolText(const std::string& tag, const std::string& text)
{
    norcontrolTexts_[QuoteSafe(tag)] = QuoteSafe(text);
}
