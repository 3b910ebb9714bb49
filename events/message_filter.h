#pragma once

#include "core/source_address.h"

#include <memory>
#include <string>
#include <vector>

class IVdb;
class IZennorith;

// One mapping: events from an address that matches the pattern are treated as coming from the target.
struct CMessageFilterRecord
{
    CSourceAddress sourcePattern; // a word of -1 matches any value
    CSourceAddress targetAddress; // a word of -1 keeps the event's own
    // The names the source-mapping file gave in place of an index (which then holds -2).
    std::string sourceIndexName;
    std::string targetIndexName;
};

// The VDB's message filter: an ordered list of mappings, the first match wins. The decode loop maps
// every event's address through it; it is stored in the VDB's "srcmapper.znr".
class CMessageFilter
{
public:
    static constexpr std::int32_t kAny = -1;
    static constexpr std::int32_t kNamedIndex = -2;
    static constexpr const char* kFileName = "srcmapper.znr";

    // A record's place in the list; null for none. Stays valid until that record is removed.
    using Position = const CMessageFilterRecord*;

    // The root gives the event-type names of the file; the VDB keeps the source address that a
    // Norcontrol mapping names.
    CMessageFilter(IZennorith* root, IVdb* vdb);
    ~CMessageFilter();
    CMessageFilter(const CMessageFilter&) = delete;
    CMessageFilter& operator=(const CMessageFilter&) = delete;

    void RemoveAll();
    // The first record whose pattern matches the address.
    Position FindSource(const CSourceAddress& address) const;
    // The first record whose target equals the address in all four words.
    Position FindTarget(const CSourceAddress& address) const;
    // Appends a record; null when a record matches the pattern already (the list stays as it was).
    Position Add(const CSourceAddress& source, const std::string& sourceIndexName,
                 const CSourceAddress& target, const std::string& targetIndexName);
    // Removes the first record that matches the address.
    bool Remove(const CSourceAddress& address);
    // Writes the matching record's target words that are not -1 into the out address; false, with the
    // out address untouched, when no record matches. The address and the out address may be one.
    bool MapChannel(const CSourceAddress& address, CSourceAddress& mapped) const;
    bool GetSourceOf(const CSourceAddress& target, CSourceAddress& source) const;

    Position GetHeadPosition() const;
    void GetNext(Position& position, CSourceAddress& source, CSourceAddress& target) const;
    void GetAt(Position position, CSourceAddress& source, CSourceAddress& target) const;
    void RemoveAt(Position position);

    // Replaces the file with the records. False when it cannot be written.
    bool Write(const std::string& path) const;
    // Empties the filter, then reads the file. A file that does not open reads as empty; a damaged
    // one is shown with its line, gives false and leaves the filter empty.
    bool Read(const std::string& path);

private:
    std::string FileText() const;
    std::vector<std::unique_ptr<CMessageFilterRecord>>::const_iterator Find(Position position) const;

    std::vector<std::unique_ptr<CMessageFilterRecord>> m_records;
    IZennorith* m_root;
    IVdb* m_vdb;
};
