/*
 * Keeps the lookup tables that lead from three proprietary numbering schemes to event sources of
 * the tree, and fills them from their import files or from single entries set one by one. The ABB
 * part turns letter types into index numbers, the PXOVQ part maps device addresses to sources, and
 * the Norcontrol part maps index names to texts. The tables hold plain pointers to elements the
 * tree owns, so they must be reset whenever the tree is. Source numbers and counts come first;
 * SetupAbbRanges and ResolvePxovqSub then look up the tree, and lookups into it find nothing
 * before that.
 */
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

// Number of the first index element of the digital kind. Table slots count from 0, so element 1001
// is slot 0 and element 1004 slot 3; analog elements count from 1.
constexpr int kFirstSwitchIndex = 1001;

int TypeNumber(IEventTypes* eventTypes, const char* name)
{
    // Without a registry every name yields 0, so callers must treat type 0 as no type before
    // comparing.
    return eventTypes ? eventTypes->FindByName(name) : 0;
}

bool IsLetter(char letter)
{
    return letter >= 'A' && letter <= 'Z';
}

} // namespace

void CDispatcher::ResetTables()
{
    m_abbAnalogCount = m_abbDigitalCount = 0;
    m_abbAnalogLetter = m_abbDigitalLetter = '#';
    // First 0 with last -1 is an empty range, so MapAbbAddress matches nothing until
    // SetupAbbRanges has run.
    m_abbAnalogFirst = m_abbDigitalFirst = 0;
    m_abbAnalogLast = m_abbDigitalLast = -1;
    m_abbMain = m_abbSub = m_abbType = 0;
    m_abbAnalogTable.clear();
    m_abbDigitalTable.clear();
    m_pxovqMap.clear();
    m_pxovqMain = m_pxovqSubNumber = 0;
    m_pxovqSub = nullptr;
    m_norcontrolMain = m_norcontrolSubNumber = 0;
    m_norcontrolSub = nullptr;
    m_norcontrolTexts.clear();
}

bool CDispatcher::IsAbbPath(const CSourceAddress& address) const
{
    // Type 0 is turned away first, because it would equal the result of a failed type lookup.
    if (address.eventType == 0) {
        return false;
    }
    return (m_abbAnalogCount > 0 && address.eventType == TypeNumber(m_eventTypes, "PABB_ANA")) ||
           (m_abbDigitalCount > 0 && address.eventType == TypeNumber(m_eventTypes, "PABB_DIG"));
}

void CDispatcher::SetAbbSource(int main, int sub)
{
    m_abbMain = main;
    m_abbSub = sub;
}

// A kind without a letter keeps '#', which the sources file can hold.
void CDispatcher::SetAbbAnalog(char letter, int count)
{
    m_abbAnalogLetter = letter ? letter : '#';
    m_abbAnalogCount = count;
}

void CDispatcher::SetAbbDigital(char letter, int count)
{
    m_abbDigitalLetter = letter ? letter : '#';
    m_abbDigitalCount = count;
}

void CDispatcher::SetupAbbRanges()
{
    // A kind without a letter has no range, so that no other type is taken for an ABB letter.
    const int letterA = TypeNumber(m_eventTypes, "PABBA");
    // Takes the 26 letter types to be numbered without gaps from PABBA on; the ranges are plain
    // arithmetic on that.
    const int letterZ = letterA + 25;
    const bool analog = letterA != 0 && IsLetter(m_abbAnalogLetter);
    const bool digital = letterA != 0 && IsLetter(m_abbDigitalLetter);
    m_abbAnalogFirst = letterA + (m_abbAnalogLetter - 'A');
    m_abbDigitalFirst = letterA + (m_abbDigitalLetter - 'A');
    m_abbAnalogLast = analog ? letterZ : m_abbAnalogFirst - 1;
    m_abbDigitalLast = digital ? letterZ : m_abbDigitalFirst - 1;
    // The kind with the lower letter ends just before the other begins, and the other runs on to
    // Z. With PABBA as 100, analog 'A' and digital 'F', analog covers 100 to 104 and digital 105
    // to 125.
    if (analog && digital && m_abbAnalogLetter < m_abbDigitalLetter) {
        m_abbAnalogLast = m_abbDigitalFirst - 1;
    } else if (analog && digital && m_abbDigitalLetter < m_abbAnalogLetter) {
        m_abbDigitalLast = m_abbAnalogFirst - 1;
    }

    const CSSrc* sub = FindSub(m_abbMain, m_abbSub);
    if (!sub) {
        m_abbMain = m_abbSub = m_abbType = 0;
        return;
    }
    // Slots without a source stay null. A negative count is taken as 0, since it would otherwise
    // become a huge size.
    m_abbAnalogTable.assign(std::size_t(std::max(m_abbAnalogCount, 0)), nullptr);
    m_abbDigitalTable.assign(std::size_t(std::max(m_abbDigitalCount, 0)), nullptr);
    const int analogType = TypeNumber(m_eventTypes, "PABB_ANA");
    const int digitalType = TypeNumber(m_eventTypes, "PABB_DIG");
    for (const auto& index : sub->Indexes()) {
        const int n = index->GetNumber();
        for (const auto& source : index->EventSources()) {
            // The bounds on n also keep the slot inside the table, as both use the same count.
            if (source->GetEventType() == digitalType && n >= kFirstSwitchIndex &&
                n < kFirstSwitchIndex + m_abbDigitalCount) {
                m_abbDigitalTable[std::size_t(n - kFirstSwitchIndex)] = source.get();
            } else if (source->GetEventType() == analogType && n >= 1 && n <= m_abbAnalogCount) {
                m_abbAnalogTable[std::size_t(n - 1)] = source.get();
            }
        }
    }
}

// Rewrites a letter type into the general analog or digital type with the first index of that
// letter's block: 256 numbers per digital letter, 10 per analog one. The third digital letter
// gives 2 * 256 + 1001 = 1513, the third analog letter 2 * 10 + 1 = 21. Main and sub source are
// kept, and an address outside both ranges is left as it was.
bool CDispatcher::MapAbbAddress(CSourceAddress& address) const
{
    const int type = address.eventType;
    if (type >= m_abbDigitalFirst && type <= m_abbDigitalLast) {
        address.index = (type - m_abbDigitalFirst) * 256 + kFirstSwitchIndex;
        address.eventType = TypeNumber(m_eventTypes, "PABB_DIG");
        return true;
    }
    if (type >= m_abbAnalogFirst && type <= m_abbAnalogLast) {
        address.index = (type - m_abbAnalogFirst) * 10 + 1;
        address.eventType = TypeNumber(m_eventTypes, "PABB_ANA");
        return true;
    }
    return false;
}

CESrc* CDispatcher::GetAbbTableSource(int index, int eventType) const
{
    // Without a registry both type lookups below give 0, so type 0 must not reach them.
    if (eventType == 0) {
        return nullptr;
    }
    if (eventType == TypeNumber(m_eventTypes, "PABB_DIG") && index >= kFirstSwitchIndex &&
        std::size_t(index - kFirstSwitchIndex) < m_abbDigitalTable.size()) {
        return m_abbDigitalTable[std::size_t(index - kFirstSwitchIndex)];
    }
    if (eventType == TypeNumber(m_eventTypes, "PABB_ANA") && index >= 1 &&
        std::size_t(index - 1) < m_abbAnalogTable.size()) {
        return m_abbAnalogTable[std::size_t(index - 1)];
    }
    return nullptr;
}

// Stores the numbers only. ResolvePxovqSub has to follow once the sub source exists, because
// AddPxovqMapping does nothing without the resolved element.
void CDispatcher::SetPxovqSource(int main, int sub)
{
    m_pxovqMain = main;
    m_pxovqSubNumber = sub;
}

void CDispatcher::ResolvePxovqSub()
{
    // 0,0 means that no source was set.
    if (m_pxovqMain != 0 || m_pxovqSubNumber != 0) {
        m_pxovqSub = FindSub(m_pxovqMain, m_pxovqSubNumber);
    }
}

bool CDispatcher::LookupPxovq(const CPxovqAddr& address, CESrc*& source) const
{
    const auto it = m_pxovqMap.find(address);
    if (it == m_pxovqMap.end()) {
        return false;
    }
    source = it->second;
    return true;
}

void CDispatcher::AddPxovqMapping(int central, int loop, int section, int address, int subAddress, int key)
{
    if (!m_pxovqSub) {
        return;
    }
    // The lowest bit of the key is dropped, so keys 6 and 7 both lead to index element 6. The
    // element must exist already; nothing is created here.
    const CISrc* index = m_pxovqSub->FindIndex(key & ~1);
    if (!index) {
        return;
    }
    const char* typeName = subAddress == 2   ? "PXOVQ_DOOR_IN"
                           : subAddress == 3 ? "PXOVQ_DOOR_OUT"
                           : subAddress == 4 ? "PXOVQ_CMOBJECT"
                           : subAddress == 6 ? "PXOVQ_SPRINKLER"
                                             : nullptr;
    // A sub-address outside the four known ones gives type 0 and thus no mapping. An address
    // mapped before is pointed to the new source.
    const int type = typeName ? TypeNumber(m_eventTypes, typeName) : 0;
    if (CESrc* source = type ? index->FindEventSource(type) : nullptr) {
        m_pxovqMap[CPxovqAddr{central, loop, section, address, subAddress}] = source;
    }
}

void CDispatcher::SetNorcontrolSource(int main, int sub)
{
    m_norcontrolMain = main;
    m_norcontrolSubNumber = sub;
    // Unlike the PXOVQ source, this one is looked up at once, so the sub source has to exist by
    // now.
    m_norcontrolSub = FindSub(main, sub);
}

void CDispatcher::SetNorcontrolText(const std::string& tag, const std::string& text)
{
    m_norcontrolTexts[QuoteSafe(tag)] = QuoteSafe(text);
}

namespace {

// Lines without their line end, whatever it was.
bool ReadLine(std::ifstream& file, std::string& line)
{
    if (!std::getline(file, line)) {
        return false;
    }
    // The files are opened in binary mode, so the '\r' of a "\r\n" line end is still there.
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
    // Least significant byte first, whatever the machine's own order. A field reaching past the
    // block reads as 0, which ObjectText takes as an absent text.
    return std::uint32_t(block[offset]) | std::uint32_t(block[offset + 1]) << 8 |
           std::uint32_t(block[offset + 2]) << 16 | std::uint32_t(block[offset + 3]) << 24;
}

// A text of a PXOVQ_OBJECT block: present when its field is not 0, and only when it lies whole
// inside the block.
std::string ObjectText(const std::vector<std::uint8_t>& block, std::size_t field, bool atTextStart)
{
    constexpr std::size_t kTexts = 64;
    const std::uint32_t value = Word(block, field);
    // The field holds an offset from byte 64, so a value of 10 starts the text at byte 74. With
    // atTextStart the value only tells that the text is there, and reading starts at 64 itself.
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

// The first line holds the letter of the kind, each further line that is not blank the name of the
// next index element. An empty file counts as read; a file that cannot be opened or has no single
// capital letter on top gives false, with the source numbers already stored.
bool CDispatcher::ReadAbbFile(const std::string& path, int main, int sub, int eventType)
{
    m_abbMain = main;
    m_abbSub = sub;
    m_abbType = eventType;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    const bool analog = eventType == TypeNumber(m_eventTypes, "PABB_ANA");
    std::string line;
    if (!ReadLine(file, line)) {
        return true;
    }
    const std::string letter = TrimString(line);
    if (letter.size() != 1 || !IsLetter(letter[0])) {
        return false;
    }
    (analog ? m_abbAnalogLetter : m_abbDigitalLetter) = letter[0];
    while (ReadLine(file, line)) {
        const std::string name = TrimLeft(line);
        if (name.empty()) {
            continue;
        }
        // Numbering goes on from the present count, and blank lines use up no number. From a count
        // of 0 the first analog name gets index 1, the first digital one 0 + 1 + 1001 - 1 = 1001.
        const int index = analog ? ++m_abbAnalogCount : ++m_abbDigitalCount + kFirstSwitchIndex - 1;
        GetOrCreateEventSourceDirect({main, sub, index, eventType})->GetParent()->SetName(name);
    }
    return true;
}

CESrc* CDispatcher::AddPxovqSource(int index, int eventType, const CPxovqAddr& address,
                                   std::vector<std::uint8_t> object)
{
    CESrc* source = nullptr;
    // A known address gives back its source unchanged; the new object block is dropped.
    if (LookupPxovq(address, source)) {
        return source;
    }
    source = GetOrCreateEventSource({m_pxovqMain, m_pxovqSubNumber, index, eventType});
    if (!source) {
        return nullptr;
    }
    // The texts have to be read before the block is moved into the source below.
    source->GetParent()->SetName(ObjectText(object, 44, true) + " " + ObjectText(object, 56, false) + " " +
                                 ObjectText(object, 60, false));
    source->SetExtra(std::move(object));
    m_pxovqMap[address] = source;
    return source;
}

bool CDispatcher::ReadNorcontrolFile(int main, int sub, const std::string& path)
{
    SetNorcontrolSource(main, sub);
    if (!m_norcontrolSub) {
        return false;
    }
    // Old texts go before the file is opened, so an unreadable file leaves none, whereas a missing
    // sub source leaves them as they were.
    m_norcontrolTexts.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::vector<std::string> block;
    bool pending = false;
    for (std::string line; ReadLine(file, line);) {
        TrimString(line);
        // A blank line or one starting with "##" closes a block. Lines starting with a single '#'
        // belong to it, and other lines are skipped without ending it.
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

// Finds the tag and text columns from the layout all lines of the block share, not line by line.
// "#AB12 / Pump" and "#CD3  / Fan" give the mask "#AAAA / AAAA": the tag takes columns 1 to 4 and
// the text starts at 8, which yields AB12 with Pump and CD3 with Fan.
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
    // Column 0 is the '#' that starts every line of a block.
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
    // Only a column where the lines agree on '/' separates tag from text; a slash inside a single
    // line's text has become 'A' in the mask. A block without such a column is left out.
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
        // A line that ends before the text column gets an empty text.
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
    const auto it = m_norcontrolTexts.find(name);
    // A name without a text stands alone in brackets: "[AB12]", against "[AB12] Pump" with one.
    return it == m_norcontrolTexts.end() ? "[" + name + "]" : "[" + name + "] " + it->second;
}
