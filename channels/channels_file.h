#pragma once

#include "core/ivdb_channels_list.h"
#include "core/page_view_data.h"
#include "core/sources.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class IChannelTypes;
class IEventTypes;
class IViewClasses;

// The channel configuration file keeps names, captions, keys and type names to this many bytes: a field
// that feeds one takes no more, so nothing is cut behind the user's back.
inline constexpr int kStoredNameLength = 63;

// One CHANNEL block of the channel configuration file.
struct ChannelBlock
{
    std::string typeName;
    SOURCES sources;
    // The SOURCE items whose event type this program does not register, with the name the file gave.
    std::vector<std::pair<CSourceAddress, std::string>> unregisteredTypes;
    std::string name;
    std::string defaultName;
    std::vector<std::uint8_t> extra;
    std::string parameterText;
    bool handmade = false;
    int pane = 0;
    int groupBits = -1; // the type's own groups
    PageViews pages;
};

// A channel configuration file as read, before it becomes a channel list.
struct ChannelsFile
{
    int splitter = 0;
    std::array<bool, PAGE_VIEW_DATA::kPageCount> pageUsed{};
    std::array<std::string, PAGE_VIEW_DATA::kPageCount> pageCaption;
    bool hasActivePages = false;
    std::array<int, 2> activePage{0, 1};
    std::vector<ChannelBlock> channels;
};

// One read of a channel configuration file: the generated parser's items land here. The reader stops
// at the first fault with its message and line; out-of-range pages and EXTRA blocks whose count does
// not match their values are faults of the file like any syntax error.
class CChannelsFileReader
{
public:
    // The page records of a channel block start with the registry's default window settings.
    CChannelsFileReader(int version, IChannelTypes* channelTypes, IEventTypes* eventTypes,
                        const IViewClasses* viewClasses);

    // Reads the file to its end, with CR LF, LF or lone CR line ends; a read error fails with its cause.
    bool Read(std::FILE* file);
    ChannelsFile& File() { return m_file; }
    // The version message after a refused version; empty after a syntax error, which is shown at once.
    const std::string& GetMessage() const { return m_message; }
    int GetLine() const { return m_line; }

    bool SetVersion(int version, int line);
    void SetSplitter(int width);
    bool SetPage(int page, const char* caption, int line);
    bool SetActivePages(int left, int right, int line);
    bool BeginChannel(const char* typeName, int line);
    void EndChannel();
    void AddSource(int main, int sub, int index, const char* typeName);
    void SetName(const char* name);
    void SetDefaultName(const char* name);
    void BeginExtra(int count, int line);
    void AddByte(int value);
    bool EndExtra();
    void SetInitString(const char* text);
    void SetHandmade(bool handmade);
    void SetPane(int pane);
    void SetGroup(int groupBits);
    bool BeginPage(int page, int line);
    PAGE_VIEW_DATA& Page() { return m_block.pages[std::size_t(m_page)]; }
    void SetView(const char* key);
    // Stored coordinates come in within the range of platform/rect.h.
    void SetPlacement(const WindowPlacement& placement);
    void SyntaxError(int line);

private:
    void Fail(const std::string& message, int line);

    int m_version;
    IChannelTypes* m_channelTypes;
    IEventTypes* m_eventTypes;
    const IViewClasses* m_viewClasses;
    ChannelsFile m_file;
    int m_versionRead = 0;
    ChannelBlock m_block;
    int m_page = 0;
    int m_extraCount = 0;
    int m_extraLine = 0;
    std::string m_message;
    int m_line = 0;
};
