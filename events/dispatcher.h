#pragma once

#include "events/src_item_tree.h"
#include "events/src_pxovq_addr.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CMSrc;
class CSSrc;
class CISrc;
class CESrc;
class CDispEl;
class CEvent;
class CChannel;
class CEventGroups;
class CExtraDispatcherData;
class IEventTypes;
class IZennorith;
class IVdb;
struct CSourceAddress;

// Positions of the tree walk: 0 is the end, otherwise one past the element's place in its list.
using SrcPosition = std::size_t;

// Flags of the tree fillers.
enum SrcTreeFlags : std::uint32_t
{
    SrcTreeCheckBoxes = 0x10000,
    SrcTreeNoIndexLevel = 0x20000,
    SrcTreeTypeFilterMask = 0xF00000,
    SrcTreeTypeValues = 0x100000,
    SrcTreeTypeUnsupported = 0x200000,
    SrcTreeTypeGeneric = 0x300000,
    SrcTreeTypeNoUnit = 0x400000,
    SrcTreeTypeAnyValue = 0x500000,
    SrcTreeNoSystem = 0x20000000,
    SrcTreeNoInternal = 0x40000000,
    SrcTreeNoAudioVideo = 0x80000000
};

// The per-VDB owner of the source tree: finds and creates its elements by address, numbers index
// names, keeps the recorder configuration number, the modules' extra data and the proprietary
// tables, and reads and writes the sources file.
class CDispatcher
{
public:
    CDispatcher(IZennorith* player, IVdb* vdb);
    // A dispatcher of its own for a dialog or a test, over the given event-type registry.
    explicit CDispatcher(IEventTypes* eventTypes);
    ~CDispatcher();
    CDispatcher(const CDispatcher&) = delete;
    CDispatcher& operator=(const CDispatcher&) = delete;

    IEventTypes* GetEventTypes() const { return m_eventTypes; }
    IVdb* GetVdb() const { return m_vdb; }

    // Walk over the tree.
    SrcPosition GetFirstMainPosition() const;
    CMSrc* GetNextMain(SrcPosition& position) const;
    SrcPosition GetFirstChildPosition(const CMSrc* main) const;
    SrcPosition GetFirstChildPosition(const CSSrc* sub) const;
    SrcPosition GetFirstChildPosition(const CISrc* index) const;
    CSSrc* GetNextChild(const CMSrc* main, SrcPosition& position) const;
    CISrc* GetNextChild(const CSSrc* sub, SrcPosition& position) const;
    CESrc* GetNextChild(const CISrc* index, SrcPosition& position) const;
    const std::vector<std::unique_ptr<CMSrc>>& Mains() const { return m_mains; }

    // Lookups never create; the GetOrCreate operations append what is missing.
    CMSrc* FindMain(int main) const;
    CSSrc* FindSub(int main, int sub) const;
    CISrc* FindIndex(int main, int sub, int index) const;
    CMSrc* GetOrCreateMain(int main);
    CSSrc* GetOrCreateSub(int main, int sub);
    CISrc* GetOrCreateIndex(int main, int sub, int index);
    CESrc* GetOrCreateEventSource(const CSourceAddress& address);
    CESrc* GetOrCreateEventSourceDirect(const CSourceAddress& address);
    CESrc* FindEventSource(const CSourceAddress& address) const;
    CESrc* FindEventSourceByType(int eventType, int index) const;
    bool AttachChannelAt(const CSourceAddress& address, CChannel* channel);
    // Takes the source out of its index element's list; the caller owns it then.
    std::unique_ptr<CESrc> DetachEventSource(const CSourceAddress& address);
    void SetMainName(int main, const std::string& name);
    void SetSubName(int main, int sub, const std::string& name);
    std::string GetMainName(int main) const;
    std::string GetSubName(int main, int sub) const;
    std::string GetIndexName(int main, int sub, int index) const;
    std::string GetEventSourceTypeName(const CSourceAddress& address) const;

    // Index names.
    void ResolveIndexName(CEvent* event);
    bool ResolveIndexNameChecked(CEvent* event);
    bool LookupIndexName(const std::string& name, int& number) const;
    int AssignIndexNumber(const std::string& name);
    void RegisterIndexName(const std::string& name, int number);
    std::string GetIndexText(int number) const;
    const std::map<int, std::string>& IndexNames() const { return m_indexNames; }

    int GetConfigNumber() const { return m_configNumber; }
    void SetConfigNumber(int number) { m_configNumber = number; }
    int GetMaxEventsCount() const { return m_maxEventsCount; }
    void SetMaxEventsCount(int count) { m_maxEventsCount = count; }
    void NoteForeignConfiguration(int number);
    bool HasForeignConfiguration() const { return m_foreignConfigSeen; }
    const std::set<int>& ForeignConfigurations() const { return m_foreignConfigs; }

    CExtraDispatcherData* FindExtraData(const std::string& name) const;
    // An existing entry is never replaced; false when the name had one already.
    bool SetExtraData(const std::string& name, std::unique_ptr<CExtraDispatcherData> data);
    const std::map<std::string, std::unique_ptr<CExtraDispatcherData>>& ExtraData() const
    {
        return m_extraData;
    }

    // Whole tree.
    void Reset();
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;
    // The whole sources file as the writer makes it.
    std::string Write() const;
    void AggregateConfigFlags();
    void ResetSourceValues();
    int CountSourcesOfType(int eventType) const;
    int CountSubSources() const;
    void CollectSourcesOfType(int eventType, std::vector<CESrc*>& list) const;
    void AddSourcesToGroups(CEventGroups& groups) const;

    // Fillers of the selection dialogs.
    std::vector<SrcComboItem> FillComboByType(int eventType) const;
    void FillSourceTree(SrcItemTree& tree, const CDispEl* selected, std::uint32_t flags) const;
    void FillSourceTreeChecked(SrcItemTree& tree, const std::vector<const CDispEl*>& list,
                               std::uint32_t flags) const;
    // Whether the event type passes the filter of the tree flags (value kind, unit, groups).
    bool PassesTypeFilter(int eventType, std::uint32_t flags, bool testKindForNoUnit) const;

    // ABB table.
    bool HasAbbSources() const { return m_abbAnalogCount > 0 || m_abbDigitalCount > 0; }
    // Reads "abb_ana.txt" (type PABB_ANA) or "abb_dig.txt" (PABB_DIG): a first letter, then one
    // channel name a line.
    bool ReadAbbFile(const std::string& path, int main, int sub, int eventType);
    void SetAbbSource(int main, int sub);
    void SetAbbAnalog(char letter, int count);
    void SetAbbDigital(char letter, int count);
    void SetupAbbRanges();
    bool MapAbbAddress(CSourceAddress& address) const;
    CESrc* GetAbbTableSource(int index, int eventType) const;
    int GetAbbSourceMain() const { return m_abbMain; }
    int GetAbbSourceSub() const { return m_abbSub; }
    char GetAbbAnalogLetter() const { return m_abbAnalogLetter; }
    char GetAbbDigitalLetter() const { return m_abbDigitalLetter; }
    int GetAbbAnalogCount() const { return m_abbAnalogCount; }
    int GetAbbDigitalCount() const { return m_abbDigitalCount; }

    // PXOVQ table.
    void SetPxovqSource(int main, int sub);
    void ResolvePxovqSub();
    bool HasPxovqMap() const { return !m_pxovqMap.empty(); }
    bool LookupPxovq(const CPxovqAddr& address, CESrc*& source) const;
    void AddPxovqMapping(int central, int loop, int section, int address, int subAddress, int key);
    // Files a configured object (its PXOVQ_OBJECT block) under the PXOVQ pair; an address that is
    // mapped already keeps its source as it is.
    CESrc* AddPxovqSource(int index, int eventType, const CPxovqAddr& address,
                          std::vector<std::uint8_t> object);
    const std::map<CPxovqAddr, CESrc*>& PxovqMap() const { return m_pxovqMap; }
    int GetPxovqSourceMain() const { return m_pxovqMain; }
    int GetPxovqSourceSub() const { return m_pxovqSubNumber; }

    // Norcontrol texts.
    // Reads the tag tables of "VDR.dat"; false without the sub source or the file.
    bool ReadNorcontrolFile(int main, int sub, const std::string& path);
    std::string GetIndexLabel(int number) const;
    void SetNorcontrolSource(int main, int sub);
    void SetNorcontrolText(const std::string& tag, const std::string& text);
    const std::map<std::string, std::string>& NorcontrolTexts() const { return m_norcontrolTexts; }
    int GetNorcontrolSourceMain() const { return m_norcontrolMain; }
    int GetNorcontrolSourceSub() const { return m_norcontrolSubNumber; }

private:
    // The sources file with bare "\n" line ends.
    std::string Text() const;
    bool IsAbbPath(const CSourceAddress& address) const;
    void ConvertNorcontrolBlock(const std::vector<std::string>& block);
    void ResetTables();

    std::vector<std::unique_ptr<CMSrc>> m_mains;
    std::map<std::string, int> m_indexNumbers;
    std::map<int, std::string> m_indexNames;
    int m_configNumber = 0;
    int m_lastIndexNumber = 0;
    int m_maxEventsCount = 0;
    std::map<std::string, std::unique_ptr<CExtraDispatcherData>> m_extraData;
    IZennorith* m_player = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IVdb* m_vdb = nullptr;
    bool m_foreignConfigSeen = false;
    std::set<int> m_foreignConfigs;

    std::map<CPxovqAddr, CESrc*> m_pxovqMap;
    int m_pxovqMain = 0;
    int m_pxovqSubNumber = 0;
    CSSrc* m_pxovqSub = nullptr;

    int m_abbAnalogCount = 0;
    int m_abbDigitalCount = 0;
    char m_abbAnalogLetter = '#';
    char m_abbDigitalLetter = '#';
    int m_abbAnalogFirst = 0;
    int m_abbDigitalFirst = 0;
    int m_abbAnalogLast = -1;
    int m_abbDigitalLast = -1;
    int m_abbMain = 0;
    int m_abbSub = 0;
    int m_abbType = 0;
    std::vector<CESrc*> m_abbDigitalTable;
    std::vector<CESrc*> m_abbAnalogTable;

    int m_norcontrolMain = 0;
    int m_norcontrolSubNumber = 0;
    CSSrc* m_norcontrolSub = nullptr;
    std::map<std::string, std::string> m_norcontrolTexts;
};
