#pragma once

#include "core/ivdb_channels_list.h"
#include "core/source_address.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CChannel;
class CDispatcher;
class IChannelTypes;
class IEventTypes;
class IViewClasses;
class IVdb;
class IZennorith;
struct ChannelsFile;

// The channels of one VDB with the pages of the main view, and the VDB's channel configuration
// file ("configuration.znr").
class CChannelsList final : public IVdbChannelsList
{
public:
    // Takes the registries from the root and the dispatcher from the VDB, which owns the list.
    CChannelsList(IZennorith* player, IVdb* vdb);
    ~CChannelsList() override;
    CChannelsList(const CChannelsList&) = delete;
    CChannelsList& operator=(const CChannelsList&) = delete;

    CChannel* CreateChannel(const std::string& typeName, SOURCES& addresses, const std::string& name,
                            const std::string& defaultName, const std::vector<std::uint8_t>& extra,
                            const std::string& parameterText, const PageViews* pages, int pane,
                            int groupBits) override;
    void RemoveChannel(CChannel* channel) override;
    bool Load(const std::string& path) override;
    bool Save(const std::string& path) override;
    bool RemoveAll() override;
    const std::string& GetErrorText() const override { return m_errorText; }
    int GetErrorLine() const override { return m_errorLine; }
    // The configuration file as Save writes it (CR LF line ends); asks the channels for their state.
    std::string Write();

    void SendCommand(int command) override;
    void DeliverEvent(CEvent* event) override;
    void DeliverTo(const std::vector<const ISourceChannel*>& channels, CEvent* event) override;
    void SendJump(CTimeValue time) override;
    void SendError(const std::string& text, CTimeValue time) override;
    bool ShowsError(const std::string& text) const override;
    void OpenDefaultWindows() override;

    CChannel* GetErrorChannel() const override { return m_special[kError]; }
    CChannel* GetStaticChannel() const override { return m_special[kStatic]; }
    CChannel* GetLogChannel() const override { return m_special[kLog]; }
    CChannel* GetExpUnsupChannel() const override { return m_special[kExpUnsup]; }
    CChannel* GetExpNmeaChannel() const override { return m_special[kExpNmea]; }

    int GetCount() const override { return int(m_channels.size()); }
    ChannelPosition GetHeadPosition() const override { return m_channels.empty() ? 0 : 1; }
    CChannel* GetNext(ChannelPosition& position) const override;

    int GetPageCount() const override;
    int GetActivePage(int pane) const override;
    void ResetPageChannels(int page) override;
    bool SetPage(int page, const std::string& caption) override;
    int AddPage(const std::string& caption) override;
    bool RemovePage(int page) override;
    bool IsPageUsed(int page) const override;
    std::string GetPageCaption(int page) const override;
    void RebuildPages() override;
    void ActivatePage() override;

    // The channels the selection lists offer, in list order: not AUDIO, not of a type the system makes
    // for itself, on the main frame's active pane, and matching the group mask (0 matches all).
    std::vector<CChannel*> GetListedChannels(std::uint32_t groupMask) const;
    // The same, with the channel type in the channel group instead of the mask test.
    std::vector<CChannel*> GetListedChannelsOfGroup(int group) const;
    // Every channel but the AUDIO ones, of both panes: those made by the user, or else those of the
    // types that the user can make.
    std::vector<CChannel*> GetShownChannels(bool madeByUser) const;

    IChannelTypes* GetChannelTypes() const { return m_channelTypes; }
    IEventTypes* GetEventTypes() const { return m_eventTypes; }
    IViewClasses* GetViewClasses() const { return m_viewClasses; }
    IVdb* GetVdb() const { return m_vdb; }
    IZennorith* GetRoot() const { return m_player; }
    CDispatcher* GetDispatcher() const { return m_dispatcher; }

private:
    // To every channel that takes broadcasts, or to those of them among `only`.
    void DeliverAmong(const std::vector<const ISourceChannel*>* only, CEvent* event);
    // The system's own channel types, in the order of m_special.
    enum Special
    {
        kStatic,
        kError,
        kLog,
        kExpUnsup,
        kExpNmea,
        kSpecialCount
    };

    static void SetExportDefaults(CChannel& channel, Special special);
    static bool IsPage(int page) { return page >= 0 && page < PAGE_VIEW_DATA::kPageCount; }
    // The main frame's active pane: 1 while the right column is active, else 0.
    static int ActivePane();
    void ResetPageRecord(PAGE_VIEW_DATA& record) const;
    bool IsListed(const CChannel& channel) const;
    // The configuration file with bare "\n" line ends.
    std::string Text();
    // Builds the list from a file that has been read whole.
    void Apply(ChannelsFile& file);
    static void KeepTypeNames(CChannel& channel,
                              const std::vector<std::pair<CSourceAddress, std::string>>& names);
    void WriteChannel(std::string& out, CChannel& channel);
    void WritePage(std::string& out, CChannel& channel, int page) const;
    // Shows a page on pane 0 with the channel's window opened there, and notes in the record whether
    // it could be opened; the window is closed again.
    void ProbeDefaultWindow(CChannel& channel, int page);

    std::array<CChannel*, kSpecialCount> m_special{};
    std::vector<std::unique_ptr<CChannel>> m_channels;
    IZennorith* m_player;
    IVdb* m_vdb;
    IChannelTypes* m_channelTypes;
    IEventTypes* m_eventTypes;
    IViewClasses* m_viewClasses;
    CDispatcher* m_dispatcher;
    std::array<int, 2> m_activePage{0, 1};
    std::array<bool, PAGE_VIEW_DATA::kPageCount> m_pageUsed{};
    std::array<std::string, PAGE_VIEW_DATA::kPageCount> m_pageCaption;
    std::string m_errorText;
    int m_errorLine = 0;
    bool m_loading = false;
};
