#pragma once

#include "events/abb_table.h"
#include "events/norcontrol_table.h"
#include "events/pxovq_table.h"
#include "events/src_item_tree.h"
#include "events/src_pxovq_addr.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CMSrc;
class CSSrc;
class CISrc;
class CESrc;
class CDispEl;
class CEvent;
class ISourceChannel;
class SOURCES;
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
// names, keeps the recorder configuration number and the modules' extra data. The facade of its
// collaborators: the proprietary tables (CAbbTable, CPxovqTable, CNorcontrolTable), the sources file
// (CSourcesFileReader, CSourcesFileWriter) and the dialogs' tree fillers (CSrcTreeFiller).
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
    bool AttachChannelAt(const CSourceAddress& address, ISourceChannel* channel);
    // Re-typing: the source at the new address (made when missing) takes over the old one's bounds,
    // format, EXTRA block and channels, and the old one is hidden. Returns the new source.
    CESrc* MoveEventSource(const CSourceAddress& from, const CSourceAddress& to);
    // The same, but the old source keeps its EXTRA block, its channels and its visibility.
    CESrc* CopyEventSource(const CSourceAddress& from, const CSourceAddress& to);
    // Takes the source out of its index element's list and out of every table; the caller owns it then.
    std::unique_ptr<CESrc> DetachEventSource(const CSourceAddress& address);
    void SetMainName(int main, const std::string& name);
    void SetSubName(int main, int sub, const std::string& name);
    std::string GetMainName(int main) const;
    std::string GetSubName(int main, int sub) const;
    std::string GetIndexName(int main, int sub, int index) const;
    std::string GetEventSourceTypeName(const CSourceAddress& address) const;

    // Index names.
    void ResolveIndexName(CEvent* event);
    // ResolveIndexName, then the index element of that number under the event's main and sub source
    // (GetOrCreateIndex); null where none is found or made.
    CISrc* ResolveIndexElement(CEvent* event);
    bool ResolveIndexNameChecked(CEvent* event);
    bool LookupIndexName(std::string_view name, int& number) const;
    int AssignIndexNumber(std::string_view name);
    void RegisterIndexName(const std::string& name, int number);
    std::string GetIndexText(int number) const;
    const std::map<int, std::string>& IndexNames() const { return m_indexNames; }
    // Every registered name with its number; two names may share a number.
    const std::map<std::string, int, std::less<>>& IndexNumbers() const { return m_indexNumbers; }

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
    // Reads the sources file into the reset dispatcher; true also when there is no file. On failure
    // GetSourcesParserMessage and GetSourcesParserLine tell why and where.
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;
    // Names the main and sub sources after the recorder's export description and gives the VDB the
    // recording's identity (CRecorderExportReader); false when the file is missing or faulty.
    bool ImportRecorderExport(const std::string& path);
    // The whole sources file as the writer makes it.
    std::string Write() const;
    // The message of the last failed Load (empty after a syntax error, which was shown at once) and
    // the line at which it stopped.
    const std::string& GetSourcesParserMessage() const { return m_parserMessage; }
    int GetSourcesParserLine() const { return m_parserLine; }
    void AggregateConfigFlags();
    void ResetSourceValues();
    int CountSourcesOfType(int eventType) const;
    int CountSubSources() const;
    // Every element of the tree, main sources to event sources.
    std::size_t CountElements() const;
    void CollectSourcesOfType(int eventType, std::vector<CESrc*>& list) const;
    void AddSourcesToGroups(CEventGroups& groups) const;

    // A new VDB's first channel configuration: a channel for every kind of data in the tree, and those
    // the modules add while it is written. False when the file cannot be written.
    bool WriteDefaultConfiguration(const std::string& path);
    // The same configuration as text with bare "\n" line ends.
    std::string DefaultConfigurationText();
    // Writes the block of one channel (twice, once per pane, unless it is an AUDIO channel) into the
    // configuration being written and empties the list; nothing while none is being written.
    void WriteDefaultChannel(SOURCES& list, int channelType, const std::string& channelName, bool force,
                             const char* parameter, const std::string& mainName, const std::string& subName);
    // The default name of a channel by the naming mode of its type.
    static std::string FormatDefaultChannelName(int mode, const std::string& display, const std::string& main,
                                                const std::string& sub, const std::string& channel);

    // Fillers of the selection dialogs (CSrcTreeFiller).
    std::vector<SrcComboItem> FillComboByType(int eventType) const;
    void FillSourceTree(SrcItemTree& tree, const CDispEl* selected, std::uint32_t flags) const;
    void FillSourceTreeChecked(SrcItemTree& tree, const std::vector<const CDispEl*>& list,
                               std::uint32_t flags) const;
    // Whether the event type passes the filter of the tree flags (value kind, unit, groups).
    bool PassesTypeFilter(int eventType, std::uint32_t flags, bool testKindForNoUnit) const;

    // ABB table.
    bool HasAbbSources() const { return m_abb.HasSources(); }
    bool ReadAbbFile(const std::string& path, int main, int sub, int eventType)
    {
        return m_abb.ReadFile(path, main, sub, eventType);
    }
    void SetAbbSource(int main, int sub) { m_abb.SetSource(main, sub); }
    void SetAbbAnalog(char letter, int count) { m_abb.SetAnalog(letter, count); }
    void SetAbbDigital(char letter, int count) { m_abb.SetDigital(letter, count); }
    void SetupAbbRanges() { m_abb.SetupRanges(); }
    bool MapAbbAddress(CSourceAddress& address) const { return m_abb.MapAddress(address); }
    CESrc* GetAbbTableSource(int index, int eventType) const { return m_abb.GetSource(index, eventType); }
    int GetAbbSourceMain() const { return m_abb.GetSourceMain(); }
    int GetAbbSourceSub() const { return m_abb.GetSourceSub(); }
    char GetAbbAnalogLetter() const { return m_abb.GetAnalogLetter(); }
    char GetAbbDigitalLetter() const { return m_abb.GetDigitalLetter(); }
    int GetAbbAnalogCount() const { return m_abb.GetAnalogCount(); }
    int GetAbbDigitalCount() const { return m_abb.GetDigitalCount(); }

    // PXOVQ table.
    void SetPxovqSource(int main, int sub) { m_pxovq.SetSource(main, sub); }
    void ResolvePxovqSub() { m_pxovq.ResolveSub(); }
    bool HasPxovqMap() const { return m_pxovq.HasMap(); }
    bool LookupPxovq(const CPxovqAddr& address, CESrc*& source) const
    {
        return m_pxovq.Lookup(address, source);
    }
    void AddPxovqMapping(int central, int loop, int section, int address, int subAddress, int key)
    {
        m_pxovq.AddMapping(central, loop, section, address, subAddress, key);
    }
    CESrc* AddPxovqSource(int index, int eventType, const CPxovqAddr& address,
                          std::vector<std::uint8_t> object)
    {
        return m_pxovq.AddSource(index, eventType, address, std::move(object));
    }
    const std::map<CPxovqAddr, CESrc*>& PxovqMap() const { return m_pxovq.Map(); }
    int GetPxovqSourceMain() const { return m_pxovq.GetSourceMain(); }
    int GetPxovqSourceSub() const { return m_pxovq.GetSourceSub(); }

    // Norcontrol texts.
    bool ReadNorcontrolFile(int main, int sub, const std::string& path)
    {
        return m_norcontrol.ReadFile(main, sub, path);
    }
    // "INDEX=<number>" for a number without a name, else the name with its Norcontrol text.
    std::string GetIndexLabel(int number) const;
    void SetNorcontrolSource(int main, int sub) { m_norcontrol.SetSource(main, sub); }
    void SetNorcontrolText(const std::string& tag, const std::string& text)
    {
        m_norcontrol.SetText(tag, text);
    }
    const std::map<std::string, std::string>& NorcontrolTexts() const { return m_norcontrol.Texts(); }
    bool HasNorcontrolTexts() const { return !m_norcontrol.Texts().empty(); }
    int GetNorcontrolSourceMain() const { return m_norcontrol.GetSourceMain(); }
    int GetNorcontrolSourceSub() const { return m_norcontrol.GetSourceSub(); }

private:
    // The source at the new address with the old one's settings and channels, or the new source alone
    // when there is no old one.
    CESrc* TakeOverEventSource(const CSourceAddress& from, const CSourceAddress& to, bool move);
    // Writes the channels of every type of the kind whose list holds addresses.
    void FlushDefaultChannels(std::vector<SOURCES>& lists, int kind, const std::string& label,
                              const std::string& mainName, const std::string& subName);

    std::vector<std::unique_ptr<CMSrc>> m_mains;
    std::map<std::string, int, std::less<>> m_indexNumbers;
    std::map<int, std::string> m_indexNames;
    // Tells the threads' caches of looked-up names which dispatcher and which generation they hold.
    std::uint64_t m_indexNamesId;
    int m_configNumber = 0;
    int m_lastIndexNumber = 0;
    int m_maxEventsCount = 0;
    std::map<std::string, std::unique_ptr<CExtraDispatcherData>> m_extraData;
    IZennorith* m_player = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IVdb* m_vdb = nullptr;
    std::string* m_defaultConfig = nullptr; // the default configuration being written
    bool m_foreignConfigSeen = false;
    std::set<int> m_foreignConfigs;
    std::string m_parserMessage;
    int m_parserLine = 0;

    CAbbTable m_abb{*this};
    CPxovqTable m_pxovq{*this};
    CNorcontrolTable m_norcontrol{*this};
};
