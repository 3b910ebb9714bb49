#pragma once

#include "core/time_value.h"
#include "core/vdr_module.h"
#include "modules/ais/ais_assembler.h"
#include "modules/ais/ais_event_types.h"
#include "platform/scan_speculation.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

class CEvent;
class CEventQueue;
class IEventTypes;
class IChannelTypes;
struct AIS_MESSAGE_DATA;

// The module "AIS": joins the recorded AIVDM (other stations) and AIVDO/VDO (own ship) sentences
// into AIS messages, decodes them and emits per message an MMSI event, a message event carrying an
// AIS_MESSAGE_DATA and one event per measured value, each under the sender's MMSI as index. It keeps
// the targets heard since the VDB was opened or imported, at most kTargetLimit, each with a
// one-byte letter, and records in the VDB the time after which the table overflowed.
//
// The sentence types and their channel type come from the message descriptions, which bind them to
// the decode functions "AIVDM_SPLIT" and "AIVDO_SPLIT" registered here.
class CModuleAIS : public CVdrModule
{
public:
    static constexpr std::size_t kTargetLimit = 3000;
    static constexpr std::uint8_t kFirstLetter = 65;
    static constexpr int kLimitPane = 1; // of the status bar

    CModuleAIS();
    ~CModuleAIS() override;

    // Registers the name, the decode functions and the window kinds at the first call; false while
    // the channel type "AIVDX" or the event types "DP-NMEA-AIVDM-DATA" and "DP-NMEA-AIVDO-DATA" are
    // missing, else registers the event types.
    bool Init(IZennorith* root) override;
    bool InstallVdbConfiguration() override;
    // Empties the tables and shows the VDB's AIS limit, when it has one, in the status bar.
    bool OnVdbOpened() override;
    bool OnVdbClosed() override;
    // Names the targets' index elements in the source tree after their ships.
    void OnImportScanFinished() override;
    bool StoreConfiguration(const std::string& folder) override;
    const char* GetName() const override { return "AIS"; }
    std::string GetConfigFiles() const override { return {}; }
    std::string GetWaitingFor() const override;

    virtual void RegisterTypes();

    // One sentence of another station (AIVDM) or of the own ship (AIVDO, VDO); each kind is joined in
    // slots of its own. A complete message is decoded and its events go to the current queue.
    // -4 for a malformed header, -3 for a dropped part or message, else 0.
    int AssembleAivdm(const char* text, int length);
    int AssembleAivdo(const char* text, int length);
    // Admits a new MMSI with its letter; false when the table is full, which the first time after
    // an import is shown and recorded as the VDB's AIS limit, at `when`.
    bool AddAisTarget(std::int32_t mmsi, std::uint8_t letter, CTimeValue when);

    // Hands a raw sentence event back to the queue, processed, and decodes it with the queue as the
    // current one.
    void Split(CEvent* event, CEventQueue& queue, bool ownShip);

    bool FindTarget(std::int32_t mmsi, std::uint8_t& letter) const;
    std::size_t GetTargetCount() const { return m_targets.size(); }
    // The ship's name, or the MMSI in decimal for a target without one; empty for an unknown MMSI.
    std::string GetTargetName(std::int32_t mmsi);
    std::uint8_t GetNextLetter() const { return m_nextLetter; }
    const AisTypeIndexes& GetTypes() const { return m_types; }

    // The module the decode functions reach; null while there is none.
    static CModuleAIS* Current();

private:
    // The sentence's raw event and queue, when there are: a message decoded without them only
    // updates the tables.
    struct Sentence
    {
        CEvent* event = nullptr;
        CEventQueue* queue = nullptr;
    };

    int Assemble(CAisAssembler& assembler, const char* text, int length, const Sentence& sentence);
    void DecodeMessage(std::string_view payload, const Sentence& sentence);
    // The letter of the message's sender, admitting a new one; false when it is refused.
    bool TargetLetter(std::int32_t mmsi, int messageType, CTimeValue when, std::uint8_t& letter);
    // The name the message gives its sender, taken with the minute that holds it.
    void SetName(std::int32_t mmsi, const char* name);
    void Emit(const AIS_MESSAGE_DATA& record, const Sentence& sentence);
    bool IsOwnShip(const CEvent& event) const;
    void ShowLimit(const std::string& text, bool warning);

    IZennorith* m_root = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IChannelTypes* m_channelTypes = nullptr;
    int m_initCount = 0;
    int m_aivdoType = 0;
    int m_aivdmType = 0;
    int m_vdoType = 0;
    AisTypeIndexes m_types{};

    std::unordered_map<std::int32_t, std::uint8_t> m_targets;
    // A name only matters once the scan is over: the last message's holds.
    std::map<std::int32_t, CCarried<std::string>> m_names;
    std::uint8_t m_nextLetter = kFirstLetter;
    bool m_warnOverflow = true;

    CAisAssembler m_vdm;
    CAisAssembler m_vdo;
};

// The named decode functions "AIVDM_SPLIT" and "AIVDO_SPLIT".
bool OnAivdmSplit(CEvent* event, CEventQueue& queue);
bool OnAivdoSplit(CEvent* event, CEventQueue& queue);
