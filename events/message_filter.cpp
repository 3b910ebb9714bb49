/*
 * Rewrites an event's address by an ordered list of mappings and converts that list to and from
 * its text file. MapChannel, Remove and Add all rest on FindSource, so the order in which records
 * were added decides which one applies. Read fills the list through Add, and FileText writes it
 * out in the same order for Write. A position is the address of a record, and the calls that take
 * one look it up in the list before using it.
 */
#include "events/message_filter.h"

#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/source_mapping_reader.h"
#include "platform/crlf_text_file.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cstdio>

namespace {

// Only a -1 in the pattern is a wildcard; a -1 in the address is an ordinary value. Pattern (5,
// -1, 0, 3) takes (5, 9, 0, 3) but not (5, 9, 1, 3).
bool Matches(const CSourceAddress& pattern, const CSourceAddress& address)
{
    const auto word = [](std::int32_t p, std::int32_t a) { return p == CMessageFilter::kAny || p == a; };
    return word(pattern.mainSource, address.mainSource) && word(pattern.subSource, address.subSource) &&
           word(pattern.index, address.index) && word(pattern.eventType, address.eventType);
}

// -1 as the side's keyword; other negative words in hexadecimal, the one form that reads back signed.
std::string Word(std::int32_t word, const char* any)
{
    if (word == CMessageFilter::kAny) {
        return any;
    }
    // For example, -2 is written as 0xFFFFFFFE and 17 as 17.
    return word < 0 ? StringFormat("0x%08X", std::uint32_t(word)) : std::to_string(word);
}

void AppendQuoted(std::string& out, std::string text)
{
    // A double quote inside the name would end the quoted text early, so it becomes an apostrophe;
    // such a name does not read back exactly as it was.
    std::replace(text.begin(), text.end(), '"', '\'');
    out += '"';
    out += text;
    out += '"';
}

void AppendSide(std::string& out, const CSourceAddress& address, const std::string& indexName,
                const char* any, const IEventTypes* types)
{
    out += '(';
    out += Word(address.mainSource, any);
    out += ", ";
    out += Word(address.subSource, any);
    out += ", ";
    if (address.index == CMessageFilter::kNamedIndex) {
        AppendQuoted(out, indexName);
    } else {
        out += Word(address.index, any);
    }
    out += ", ";
    // The event type goes out by name, not by number; without a type table, or for a type that has
    // no name, the quotes stay empty.
    const char* typeName = types ? types->GetName(address.eventType) : nullptr;
    AppendQuoted(out, typeName ? typeName : "");
    out += ')';
}

} // namespace

CMessageFilter::CMessageFilter(IZennorith* root, IVdb* vdb) : m_root(root), m_vdb(vdb) {}

CMessageFilter::~CMessageFilter() = default;

void CMessageFilter::RemoveAll()
{
    m_records.clear();
}

CMessageFilter::Position CMessageFilter::FindSource(const CSourceAddress& address) const
{
    for (const auto& record : m_records) {
        if (Matches(record->sourcePattern, address)) {
            return record.get();
        }
    }
    return nullptr;
}

// Unlike FindSource this has no wildcards: a target that holds -1 is found only by an address with
// -1 in the same word.
CMessageFilter::Position CMessageFilter::FindTarget(const CSourceAddress& address) const
{
    for (const auto& record : m_records) {
        if (record->targetAddress == address) {
            return record.get();
        }
    }
    return nullptr;
}

CMessageFilter::Position CMessageFilter::Add(const CSourceAddress& source, const std::string& sourceIndexName,
                                             const CSourceAddress& target, const std::string& targetIndexName)
{
    // The new pattern is tested as if it were an address. After (1, -1, 0, 3), adding (1, 2, 0, 3)
    // is refused, as the first would always win; in the reverse order both are kept, and the wide
    // one takes what the narrow one leaves.
    if (FindSource(source)) {
        return nullptr;
    }
    // Each record is allocated on its own, so when the vector grows or closes a gap only the
    // pointers move and the positions handed out still hold.
    m_records.push_back(std::make_unique<CMessageFilterRecord>(
        CMessageFilterRecord{source, target, sourceIndexName, targetIndexName}));
    return m_records.back().get();
}

// The address is matched against patterns, so this can remove a wide record that serves other
// addresses too.
bool CMessageFilter::Remove(const CSourceAddress& address)
{
    const Position found = FindSource(address);
    if (!found) {
        return false;
    }
    RemoveAt(found);
    return true;
}

bool CMessageFilter::MapChannel(const CSourceAddress& address, CSourceAddress& mapped) const
{
    const Position found = FindSource(address);
    if (!found) {
        return false;
    }
    // The search is over before the first word is written, which is why both parameters may be the
    // same object. A target of (7, -1, -1, 4) turns (5, 2, 0, 3) into (7, 2, 0, 4).
    const CSourceAddress& target = found->targetAddress;
    const auto put = [](std::int32_t word, std::int32_t& into) {
        if (word != kAny) {
            into = word;
        }
    };
    put(target.mainSource, mapped.mainSource);
    put(target.subSource, mapped.subSource);
    put(target.index, mapped.index);
    put(target.eventType, mapped.eventType);
    return true;
}

bool CMessageFilter::GetSourceOf(const CSourceAddress& target, CSourceAddress& source) const
{
    const Position found = FindTarget(target);
    if (!found) {
        return false;
    }
    // This is the pattern as stored, so words of it may be -1 rather than a real source's values.
    source = found->sourcePattern;
    return true;
}

// Compares pointers without following the given one, so a null position is simply not found.
std::vector<std::unique_ptr<CMessageFilterRecord>>::const_iterator
CMessageFilter::Find(Position position) const
{
    return std::find_if(m_records.begin(), m_records.end(),
                        [&](const auto& r) { return r.get() == position; });
}

CMessageFilter::Position CMessageFilter::GetHeadPosition() const
{
    return m_records.empty() ? nullptr : m_records.front().get();
}

// Returns the record at the position and moves the position on, to null after the last. To remove
// records during a walk, keep the old position before the call and pass that to RemoveAt; the new
// one stays valid. A position not in the list becomes null and leaves both addresses as they were.
void CMessageFilter::GetNext(Position& position, CSourceAddress& source, CSourceAddress& target) const
{
    auto it = Find(position);
    if (it == m_records.end()) {
        position = nullptr;
        return;
    }
    source = (*it)->sourcePattern;
    target = (*it)->targetAddress;
    ++it;
    position = it == m_records.end() ? nullptr : it->get();
}

// Both addresses stay untouched when the position is not in the list, so set them beforehand if
// that can happen.
void CMessageFilter::GetAt(Position position, CSourceAddress& source, CSourceAddress& target) const
{
    const auto it = Find(position);
    if (it != m_records.end()) {
        source = (*it)->sourcePattern;
        target = (*it)->targetAddress;
    }
}

void CMessageFilter::RemoveAt(Position position)
{
    const auto it = Find(position);
    if (it != m_records.end()) {
        m_records.erase(it);
    }
}

std::string CMessageFilter::FileText() const
{
    std::string text = "#\n#\n#ZENNORITH MESSASGE MAPPING\n#\n#\n";
    // An empty filter is written as the header lines alone, without a MAP block.
    if (m_records.empty()) {
        return text;
    }
    const IEventTypes* types = m_root ? m_root->GetEventTypes() : nullptr;
    text += "MAP = {\n";
    for (const auto& r : m_records) {
        text += "  ";
        AppendSide(text, r->sourcePattern, r->sourceIndexName, "ANY", types);
        text += " -> ";
        AppendSide(text, r->targetAddress, r->targetIndexName, "ORIG", types);
        text += '\n';
    }
    text += "}\n";
    return text;
}

bool CMessageFilter::Write(const std::string& path) const
{
    return SaveTextFile(path, FileText());
}

bool CMessageFilter::Read(const std::string& path)
{
    RemoveAll();
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                  &std::fclose);
    if (!file) {
        return true;
    }
    CSourceMappingReader reader;
    // The whole file is parsed before the first Add, so a failure leaves no partly filled list.
    if (!reader.Read(file.get())) {
        ErrorBox("Mapper parser failed\n" + reader.GetFailure());
        return false;
    }
    const IEventTypes* types = m_root ? m_root->GetEventTypes() : nullptr;
    // 0 stands for an unknown type here. The tests against 0 below keep types that are all unknown
    // from passing as equal.
    const auto typeOf = [&](const std::string& name) { return types ? types->FindByName(name) : 0; };
    const int xdr = typeOf("XDR");
    const int xdrNorcontrol = typeOf("XDR_NORCONTROL");
    for (const SourceMapping& m : reader.GetMappings()) {
        CSourceAddress source = m.source;
        CSourceAddress target = m.target;
        source.eventType = typeOf(m.sourceTypeName);
        target.eventType = typeOf(m.targetTypeName);
        // A mapping whose pattern is already covered by an earlier one is dropped without a
        // message, so the order of the file matters.
        Add(source, m.sourceIndexName, target, m.targetIndexName);
        // The Norcontrol automation's sentences arrive as XDR of one source: the VDB keeps that source.
        if (m_vdb && xdr != 0 && xdrNorcontrol != 0 && source.eventType == xdr &&
            target.eventType == xdrNorcontrol) {
            // Only the main and sub words come from the mapping: a source of (12, 3, 5, XDR) is
            // kept as (12, 3, 0, NMEA).
            m_vdb->SetSourceAddress({source.mainSource, source.subSource, 0, typeOf("NMEA")});
        }
    }
    return true;
}
