#include "core/event_types.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"

#include <algorithm>
#include <fstream>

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

namespace {

// Lines without their line end, whatever it was.
bool ReadLine(std::ifstream& file, std::string& line)
{
    if (!std::getline(file, line)) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

std::uint32_t Word(const std::vector<std::uint8_t>& block, std::size_t offset)
{
    if (offset + 4 > block.size()) {
        return 0;
    }
    return std::uint32_t(block[offset]) | std::uint32_t(block[offset + 1]) << 8 |
           std::uint32_t(block[offset + 2]) << 16 | std::uint32_t(block[offset + 3]) << 24;
}

// A text of a PXOVQ_OBJECT block: present when its field is not 0, and only when it lies whole
// inside the block.
std::string ObjectText(const std::vector<std::uint8_t>& block, std::size_t field, bool atTextStart)
{
    constexpr std::size_t kTexts = 64;
    const std::uint32_t value = Word(block, field);
    const std::size_t at = kTexts + (atTextStart ? 0 : value);
    if (value == 0 || at >= block.size()) {
        return {};
    }
    const auto end = std::find(block.begin() + std::ptrdiff_t(at), block.end(), std::uint8_t(0));
    if (end == block.end()) {
        return {};
    }
    return std::string(block.begin() + std::ptrdiff_t(at), end);
}

} // namespace

bool CDispatcher::ReadAbbFile(const std::string& path, int main, int sub, int eventType)
{
    abbMain_ = main;
    abbSub_ = sub;
    abbType_ = eventType;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    const bool analog = eventType == TypeNumber(eventTypes_, "PABB_ANA");
    std::string line;
    if (!ReadLine(file, line)) {
        return true;
    }
    const std::string letter = TrimString(line);
    if (letter.size() != 1 || !IsLetter(letter[0])) {
        return false;
    }
    (analog ? abbAnalogLetter_ : abbDigitalLetter_) = letter[0];
    while (ReadLine(file, line)) {
        const std::string name = TrimLeft(line);
        if (name.empty()) {
            continue;
        }
        const int index = analog ? ++abbAnalogCount_ : ++abbDigitalCount_ + kFirstSwitchIndex - 1;
        GetOrCreateEventSourceDirect({main, sub, index, eventType})->GetParent()->SetName(name);
    }
    return true;
}

CESrc* CDispatcher::AddPxovqSource(int index, int eventType, const CPxovqAddr& address,
                                   std::vector<std::uint8_t> object)
{
    CESrc* source = nullptr;
    if (LookupPxovq(address, source)) {
        return source;
    }
    source = GetOrCreateEventSource({pxovqMain_, pxovqSubNumber_, index, eventType});
    if (!source) {
        return nullptr;
    }
    source->GetParent()->SetName(ObjectText(object, 44, true) + " " + ObjectText(object, 56, false) + " " +
                                 ObjectText(object, 60, false));
    source->SetExtra(std::move(object));
    pxovqMap_[address] = source;
    return source;
}

bool CDispatcher::ReadNorcontrolFile(int main, int sub, const std::string& path)
{
    SetNorcontrolSource(main, sub);
    if (!norcontrolSub_) {
        return false;
    }
    norcontrolTexts_.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::vector<std::string> block;
    bool pending = false;
    for (std::string line; ReadLine(file, line);) {
        TrimString(line);
        const bool endLine = line.empty() || line.rfind("##", 0) == 0;
        if (endLine) {
            if (pending) {
                ConvertNorcontrolBlock(block);
            }
            block.clear();
            pending = false;
        } else if (line[0] == '#') {
            block.push_back(line);
            pending = true;
        }
    }
    return true;
}

void CDispatcher::ConvertNorcontrolBlock(const std::vector<std::string>& block)
{
    std::size_t width = 0;
    for (const std::string& line : block) {
        width = std::max(width, line.size());
    }
    // A column keeps ' ', '#' or '/' only when every line reaching it has that character there.
    std::string mask(width, '-');
    for (const std::string& line : block) {
        for (std::size_t p = 0; p < line.size(); ++p) {
            const char c = line[p];
            char& m = mask[p];
            if (c == ' ' || c == '#' || c == '/') {
                m = (m == '-' || m == c) ? c : 'A';
            } else {
                m = 'A';
            }
        }
    }
    std::size_t start = 1;
    while (start < width && mask[start] == ' ') {
        ++start;
    }
    if (start >= width || mask[start] != 'A') {
        return;
    }
    std::size_t tagEnd = start;
    while (tagEnd + 1 < width && mask[tagEnd + 1] == 'A') {
        ++tagEnd;
    }
    std::size_t textStart = tagEnd + 1;
    while (textStart < width && mask[textStart] != '/') {
        ++textStart;
    }
    if (textStart >= width) {
        return;
    }
    while (textStart < width && mask[textStart] == '/') {
        ++textStart;
    }
    while (textStart < width && mask[textStart] == ' ') {
        ++textStart;
    }
    if (textStart >= width) {
        return;
    }
    for (const std::string& line : block) {
        std::string tag = line.substr(start, tagEnd + 1 - start);
        std::string text = textStart < line.size() ? line.substr(textStart) : std::string();
        SetNorcontrolText(TrimString(tag), TrimString(text));
    }
}

std::string CDispatcher::GetIndexLabel(int number) const
{
    const std::string name = GetIndexText(number);
    if (name.empty()) {
        return "INDEX=" + std::to_string(number);
    }
    const auto it = norcontrolTexts_.find(name);
    return it == norcontrolTexts_.end() ? "[" + name + "]" : "[" + name + "] " + it->second;
}
