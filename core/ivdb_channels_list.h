#pragma once

#include "core/page_view_data.h"
#include "core/time_value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CChannel;
class CEvent;
class ISourceChannel;
class SOURCES;

// Positions of the channel walk: 0 is the end, otherwise one past the channel's place in the list.
using ChannelPosition = std::size_t;
using PageViews = std::array<PAGE_VIEW_DATA, PAGE_VIEW_DATA::kPageCount>;

// A VDB's channels, the ten pages of the main view and the page each pane shows. Whoever sits below
// the channels (the VDB, the playback clock, the search) reaches them through this.
class IVdbChannelsList
{
public:
    virtual ~IVdbChannelsList() = default;

    // A channel of the named type bound to the addresses (the list is emptied); null when the type
    // makes no channel or the channel refuses its settings. Group bits -1 take the type's groups.
    virtual CChannel* CreateChannel(const std::string& typeName, SOURCES& addresses, const std::string& name,
                                    const std::string& defaultName, const std::vector<std::uint8_t>& extra,
                                    const std::string& parameterText, const PageViews* pages, int pane,
                                    int groupBits) = 0;
    virtual void RemoveChannel(CChannel* channel) = 0;
    // The channel configuration file. A file that does not read leaves the list as it was; the
    // reason is in GetErrorText and GetErrorLine.
    virtual bool Load(const std::string& path) = 0;
    virtual bool Save(const std::string& path) = 0;
    virtual bool RemoveAll() = 0;
    virtual const std::string& GetErrorText() const = 0;
    virtual int GetErrorLine() const = 0;

    // Commands and events for every channel that takes broadcasts; the event stays the caller's.
    virtual void SendCommand(int command) = 0;
    virtual void DeliverEvent(CEvent* event) = 0;
    // The event to those of the channels that take broadcasts that are among `channels` (compared only,
    // sorted by address): a channel gone since it was named is never reached.
    virtual void DeliverTo(const std::vector<const ISourceChannel*>& channels, CEvent* event) = 0;
    virtual void SendJump(CTimeValue time) = 0;
    // An error line for the errors channel, as the recorder's own errors reach it; nothing without one.
    virtual void SendError(const std::string& text, CTimeValue time) = 0;
    // Whether the errors channel still holds a line of the text.
    virtual bool ShowsError(const std::string& text) const = 0;
    virtual void OpenDefaultWindows() = 0;

    // The first channel of each of the system's own types, or null.
    virtual CChannel* GetErrorChannel() const = 0;
    virtual CChannel* GetStaticChannel() const = 0;
    virtual CChannel* GetLogChannel() const = 0;
    virtual CChannel* GetExpUnsupChannel() const = 0;
    virtual CChannel* GetExpNmeaChannel() const = 0;

    virtual int GetCount() const = 0;
    virtual ChannelPosition GetHeadPosition() const = 0;
    virtual CChannel* GetNext(ChannelPosition& position) const = 0;

    // Pages are numbered 0 to 9 and panes 0 (left) and 1 (right); other numbers are refused.
    virtual int GetPageCount() const = 0;
    virtual int GetActivePage(int pane) const = 0;
    virtual void ResetPageChannels(int page) = 0;
    virtual bool SetPage(int page, const std::string& caption) = 0;
    virtual int AddPage(const std::string& caption) = 0;
    virtual bool RemovePage(int page) = 0;
    virtual bool IsPageUsed(int page) const = 0;
    virtual std::string GetPageCaption(int page) const = 0;
    virtual void RebuildPages() = 0;
    virtual void ActivatePage() = 0;
};
