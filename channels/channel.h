#pragma once

#include "channels/events.h"
#include "core/page_view_data.h"
#include "core/source_address.h"
#include "core/time_value.h"
#include "events/isource_channel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CChannelsList;
class IChannelPropertyPage;
class IChannelTypes;
class IChildFrame;
class IViewClasses;
class QWidget;

// The texts of a channel's row in the channel list views.
struct ChannelListRow
{
    std::string shown;
    std::string name;
    std::string info;
    std::string source;
    std::string type;
    std::string view;
};

// One displayed data stream of the open VDB: bound to event sources, with its window state on each
// of the ten pages of its pane, and the one road by which events and commands reach its window. The
// base class is a complete channel; channel kinds override its virtual operations.
class CChannel : public ISourceChannel
{
public:
    CChannel();
    virtual ~CChannel();
    CChannel(const CChannel&) = delete;
    CChannel& operator=(const CChannel&) = delete;

    // The maker that the channel-type registry uses for the types without a class of their own.
    static CChannel* Create();

    // Stores the frame's placement into the active page; the frame calls it while it is destroyed.
    virtual void SaveViewState();
    // A data window calls these when it is created and while it is destroyed.
    virtual void AttachView(QWidget* window);
    virtual void DetachView(QWidget* window);
    virtual const char* GetSourceText(int index) const;
    virtual void* GetPrivateObject();
    // True opens the window on the active page with the page's view kind, false closes it; false
    // when the type has no window kind at all.
    virtual bool ShowWindow(bool show);
    void DeliverEvent(CEvent* event) override;
    virtual void PostCommand(int command);
    void ProcessEvent(CEvent* event) override;
    virtual void JumpTo(CTimeValue time);
    void PreloadEvent(CEvent* event) override;
    // An open window of any kind but a text one.
    bool ShowsLastValue() override;
    // Called once the channel is made and configured; false makes the channel list drop it.
    virtual bool Initialize();
    // Called once before Initialize with the channel's parameter text.
    virtual void SetParameterText(const std::string& text);
    // Called before the channel is written to the configuration file, to refresh its extra block.
    virtual void StoreSettings();
    // The kind's own page of the channel properties sheet, or null; each call counts one user of it.
    virtual IChannelPropertyPage* GetPropertyPage();
    // The sheet asks with store false once the page is added, with true when the user confirms.
    virtual bool TestPropertyPage(IChannelPropertyPage* page, bool store);
    // One user of the page less; true when the channel keeps no page afterwards.
    virtual bool ReleasePropertyPage();

    // Shows the channel properties sheet for the channel; true when an Apply or OK of it passed. False,
    // showing nothing, when the program has no sheet.
    bool EditProperties();
    bool CanEditProperties() const;

    // Opens the window with the view kind (-1: the type's default); false when one is open, when a
    // STATIC channel has no sources, or when the shell gives no frame.
    bool OpenWindow(int viewKind);
    bool CloseWindow();
    // Forgets the frame without destroying it; the frame calls it when it is destroyed by other means.
    void CloseWindowRef();
    bool HasWindow() const { return m_frame != nullptr; }
    bool IsWindowOpen() const;
    IChildFrame* GetFrame() const { return m_frame; }

    // The record of the page that the channel's pane shows now.
    PAGE_VIEW_DATA& GetPageState();
    // The record of a page 0 to 9.
    PAGE_VIEW_DATA& GetPage(int page) { return m_pages.at(std::size_t(page)); }
    const PAGE_VIEW_DATA& GetPage(int page) const { return m_pages.at(std::size_t(page)); }
    bool GetCaptionFlag() { return GetPageState().captionShown; }
    // The active page's view kind; -1 is first replaced by the type's default view.
    int& GetViewKind();

    int GetTypeKey() const { return m_typeKey; }
    const std::string& GetTypeName() const { return m_typeName; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetDefaultName() const { return m_defaultName; }
    void SetDefaultName(const std::string& name) { m_defaultName = name; }
    int GetPane() const { return m_pane; }
    std::uint32_t GetGroupBits() const { return m_groupBits; }
    void SetGroupBits(std::uint32_t bits) { m_groupBits = bits; }
    // Page k of the pane lists the channel when bit k of 1, 4, 16, 256, 512 ... 16384 is set.
    bool MatchesCategory(std::uint32_t mask) const { return mask == 0 || (mask & m_groupBits) != 0; }
    void SetCategoryBits(std::uint32_t mask) { m_groupBits |= mask; }
    void ClearCategoryBits(std::uint32_t mask) { m_groupBits &= ~mask; }
    bool IsHandmade() const { return m_handmade; }
    void SetHandmade(bool handmade = true) { m_handmade = handmade; }
    const std::vector<std::uint8_t>& GetExtra() const { return m_extra; }
    void SetExtra(std::vector<std::uint8_t> extra) { m_extra = std::move(extra); }
    // The parameter text the channel was made with, kept for the configuration file.
    const std::string& GetInitString() const { return m_initString; }

    // The bound event sources, in attach order.
    const EVENTS& GetEvents() const { return m_events; }
    // The channel is bound to these sources, in this order, and to no other.
    void SetEvents(const std::vector<CESrc*>& sources);
    // Addresses of the channel's configuration that have no event source (any more): kept, so that
    // saving loses none of them, and shown as not in the configuration.
    const std::vector<CSourceAddress>& GetUnboundSources() const { return m_unboundSources; }
    // The event type name the configuration gave an unbound source whose type this program does not
    // register; empty for the others.
    const std::string& GetUnboundTypeName(std::size_t index) const;
    void AddEventSource(CESrc* source) override;
    void RemoveEventSource(const CESrc* source) override;
    void OnSourceDeleted(const CESrc* source) override;

    // "No sources", "[main,sub]" or "n:[main,sub], ..." of the distinct main and sub sources.
    std::string GetSourcesText() const;
    // The channel's line in the selection lists: its name, a blank and its sources text.
    std::string FormatSources() const;
    ChannelListRow GetListRow() const;

protected:
    // The list the channel belongs to; null before it is placed.
    CChannelsList* GetList() const { return m_list; }

private:
    friend class CChannelsList;

    // Made by the channel list: type, owner, pane and the pages' window settings.
    void Place(CChannelsList* list, int typeKey, int pane);
    int ActivePage() const;
    IChannelTypes* ChannelTypes() const;

    CChannelsList* m_list = nullptr;
    int m_typeKey = 0;
    std::string m_typeName;
    std::string m_name;
    std::string m_defaultName;
    int m_pane = 0;
    std::uint32_t m_groupBits = 0;
    bool m_busy = false;
    EVENTS m_events;
    std::vector<CSourceAddress> m_unboundSources;
    // Beside m_unboundSources, as far as names were kept.
    std::vector<std::string> m_unboundTypeNames;
    std::vector<std::uint8_t> m_extra;
    std::string m_initString;
    bool m_handmade = false;
    IChildFrame* m_frame = nullptr;
    std::array<PAGE_VIEW_DATA, PAGE_VIEW_DATA::kPageCount> m_pages;
};
