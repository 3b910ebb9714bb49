#pragma once

#include "core/vdr_module.h"
#include "events/src_item_tree.h"

#include <string>
#include <vector>

class CChannel;
class CESrc;

// The module "AZIPOD": an Azipod unit reports its steering angle as two generic transducer readings
// ("XDRG"), its sine and its cosine. The module decodes nothing itself: command 32933 opens its
// dialog, in which the user makes a channel of the type "AZIPOD" from two such sources, whose events
// the message filter then gives the types "AZIPOD_SIN" and "AZIPOD_COS" (their values stay the
// readings'), or deletes such a channel with its two filter records.
class CModuleAzipod : public CVdrModule
{
public:
    static constexpr int kChannelsCommand = 32933;
    static constexpr const char* kChannelType = "AZIPOD";

    // Registers the module, the window kinds "AZIPOD" and "AZIPODFULL", the channel type "AZIPOD" and
    // the event types "AZIPOD_SIN" and "AZIPOD_COS".
    bool Init(IZennorith* root) override;
    bool StoreConfiguration(const std::string& folder) override;
    void OnCommand(int id) override;
    void OnUpdateCommandUI(int id, CCmdUI& state) override;
    const char* GetName() const override { return "AZIPOD"; }
    std::string GetConfigFiles() const override { return {}; }

    // The "XDRG" sources of the open VDB, by their full names, without those that an "AZIPOD" channel
    // takes its angle from already.
    std::vector<SrcComboItem> GetFreeSources() const;
    // The channels of the type "AZIPOD", in list order.
    std::vector<CChannel*> GetAzipodChannels() const;
    // Maps the events of the two sources to the sine and cosine types (a source that the message
    // filter maps already keeps its mapping) and makes a channel of the two in pane 0, in no channel
    // group. Null, changing nothing, when the name is empty or no VDB is open.
    CChannel* CreateAzipodChannel(const CESrc& sine, const CESrc& cosine, const std::string& name);
    // Removes the message-filter records that feed the channel's two sources, then the channel. False,
    // changing nothing, when the channel does not have exactly two sources.
    bool DeleteAzipodChannel(CChannel& channel);

    int GetSinType() const { return m_sinType; }
    int GetCosType() const { return m_cosType; }

private:
    void RegisterTypes();
    bool IsVdbOpen() const;
    bool IsAzipodChannel(const CESrc* source) const;

    IZennorith* m_root = nullptr;
    int m_sinType = 0;
    int m_cosType = 0;
};
