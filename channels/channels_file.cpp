/*
 * Loads and saves the channel configuration as text. On load, the parser fills a ChannelsFile
 * record through the reader's methods, and the channel list replaces its channels from that record
 * only after the whole file has parsed, so a failed read leaves them as they were. Within a file
 * the version has to come before the channels, BeginChannel before a channel's values and
 * BeginPage before a page's. On save, the list writes its pages and channels block by block and
 * leaves out view settings that equal the defaults, which the reader fills in again.
 */
#include "channels/channels_file.h"

#include "channels/channel.h"
#include "channels/channels_list.h"
#include "channels/channels_parser.h"
#include "channels/ichannel_windows.h"
#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "core/view_classes.h"
#include "events/src_event.h"
#include "events/src_text.h"
#include "platform/crlf_text_file.h"
#include "platform/flex_input.h"
#include "platform/message_box.h"
#include "platform/rect.h"

// after the parser, whose value type it names
#include "channels/channels_lex.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

const char* const kOldVersion = "Old configuration file version.\n You need to re-import databse.";
const char* const kBadVersion = "Invalid configuration file version.\n You need to re-import databse.";
const char* const kParserFailed = "Configuration parser failed";

// Names, captions, keys and type names keep their first bytes; the parameter text is a path.
std::string Name(const char* text)
{
    return std::string(text).substr(0, std::size_t(kStoredNameLength));
}

char Flag(bool value)
{
    return value ? 'T' : 'F';
}

void AppendColour(std::string& out, std::uint32_t colour)
{
    // Red is the low byte: 0x00FF8000 is written as RGB(0,128,255).
    AppendFormat(out, "RGB(%d,%d,%d)", int(colour & 0xFF), int((colour >> 8) & 0xFF),
                 int((colour >> 16) & 0xFF));
}

// Each group is compared and written as a whole, so one changed field writes all fields of its
// group. A group left out comes back as the default that BeginChannel puts in each page, so it
// follows the defaults of the program that loads the file.
void AppendSettings(std::string& out, const ViewSettings& settings, const ViewSettings& defaults)
{
    if (!(settings.graph == defaults.graph)) {
        const GraphViewSettings& g = settings.graph;
        out += "  GRAPH VIEW SETTINGS = \n    (";
        out += FixedText(g.low, 6) + ", " + FixedText(g.high, 6);
        AppendFormat(out, ", %d, %d, %d, %c, \n    ", g.bufferSize, g.lineWidth, g.fontIndex,
                     Flag(g.hatchStale));
        const std::uint32_t colours[] = {g.background, g.grid,  g.label, g.plotBackground,
                                         g.trace,      g.stale, g.fill};
        for (int i = 0; i < 7; ++i) {
            AppendColour(out, colours[i]);
            // The line breaks after the third and the seventh colour; the seventh still needs its
            // comma because five integers follow.
            out += i == 2 || i == 6 ? ", \n    " : ", ";
        }
        AppendFormat(out, "%d, %d, %d, %d, %d)\n", g.field, g.reserved[0], g.reserved[1], g.reserved[2],
                     g.reserved[3]);
    }
    if (!(settings.digit == defaults.digit)) {
        out += "  DIGIT VIEW SETTINGS = (";
        AppendColour(out, settings.digit.background);
        out += ", ";
        AppendColour(out, settings.digit.text);
        AppendFormat(out, ", %d, %c)\n", settings.digit.fontFaceIndex, Flag(settings.digit.bold));
    }
    if (settings.switchHideTitles != defaults.switchHideTitles) {
        AppendFormat(out, "  SWITCH VIEW SETTINGS = (%c)\n", Flag(settings.switchHideTitles));
    }
    if (!(settings.text == defaults.text)) {
        AppendFormat(out, "  TEXT VIEW SETTINGS = (%d, ", settings.text.maxLines);
        AppendColour(out, settings.text.background);
        out += ", ";
        AppendColour(out, settings.text.text);
        AppendFormat(out, ", %d, %d)\n", settings.text.fontHeightIndex, settings.text.fontFaceIndex);
    }
    if (settings.digitEx != defaults.digitEx) {
        AppendFormat(out, "  DIGIT_EX VIEW SETTINGS = (%c)\n", Flag(settings.digitEx));
    }
    if (settings.conning != defaults.conning) {
        AppendFormat(out, "  CONNING VIEW SETTINGS = (%c)\n", Flag(settings.conning != 0));
    }
    if (settings.map != defaults.map) {
        AppendFormat(out, "  MAP VIEW SETTINGS = (%d)\n", settings.map);
    }
}

void AppendExtra(std::string& out, const std::vector<std::uint8_t>& extra)
{
    // The count goes first so that EndExtra can check the bytes against it. Sixteen bytes fill a
    // line: 18 bytes give one full line and one of two.
    AppendFormat(out, "  EXTRA (%d) = { \n    ", int(extra.size()));
    for (std::size_t i = 0; i < extra.size(); ++i) {
        AppendFormat(out, i % 16 == 15 ? "0x%02X\n    " : "0x%02X ", unsigned(extra[i]));
    }
    out += "\n  }\n";
}

} // namespace

CChannelsFileReader::CChannelsFileReader(int version, IChannelTypes* channelTypes, IEventTypes* eventTypes,
                                         const IViewClasses* viewClasses)
    : m_version(version), m_channelTypes(channelTypes), m_eventTypes(eventTypes), m_viewClasses(viewClasses)
{}

bool CChannelsFileReader::Read(std::FILE* file)
{
    CFlexInput input(file);
    yyscan_t scanner = nullptr;
    // No scanner exists when this fails, so there is nothing to destroy before returning.
    if (channels_lex_init_extra(&input, &scanner) != 0) {
        Fail(std::strerror(errno), 0);
        return false;
    }
    int result = 1;
    try {
        result = channels_parse(*this, scanner);
    } catch (const std::exception&) {
        // An exception out of the parser counts as a syntax error at the line the scanner had
        // reached, and the scanner is still destroyed below.
        SyntaxError(channels_get_lineno(scanner));
        result = 1;
    }
    // The line is kept in the scanner, so it has to be fetched before the scanner is destroyed.
    const int line = channels_get_lineno(scanner);
    channels_lex_destroy(scanner);
    // A file that could not be read to its end is no file that parsed, whatever its tokens said.
    if (input.GetError() != 0) {
        Fail(std::strerror(input.GetError()), line);
        return false;
    }
    return result == 0;
}

void CChannelsFileReader::Fail(const std::string& message, int line)
{
    // The last failure wins: a read error reported after the parse replaces the message and line
    // of a syntax error.
    m_message = message;
    m_line = line;
}

void CChannelsFileReader::SyntaxError(int line)
{
    // The stored message stays empty: the user gets the text in the box, and the caller of Read
    // finds only the line.
    Fail({}, line);
    ErrorBox(std::string(kParserFailed) + "\nLine " + std::to_string(line));
}

bool CChannelsFileReader::SetVersion(int version, int line)
{
    // Stored even when it does not match, since BeginChannel compares it again.
    m_versionRead = version;
    if (version != m_version) {
        Fail(kBadVersion, line);
        return false;
    }
    return true;
}

void CChannelsFileReader::SetSplitter(int width)
{
    m_file.splitter = width;
}

bool CChannelsFileReader::SetPage(int page, const char* caption, int line)
{
    // The range is checked before the number is used as an index. A second line for the same page
    // replaces the caption of the first.
    if (page < 0 || page >= PAGE_VIEW_DATA::kPageCount) {
        SyntaxError(line);
        return false;
    }
    m_file.pageUsed[std::size_t(page)] = true;
    m_file.pageCaption[std::size_t(page)] = Name(caption);
    return true;
}

bool CChannelsFileReader::SetActivePages(int left, int right, int line)
{
    // Both numbers are checked before either is stored, so a bad right page does not leave a new
    // left one behind.
    for (const int page : {left, right}) {
        if (page < 0 || page >= PAGE_VIEW_DATA::kPageCount) {
            SyntaxError(line);
            return false;
        }
    }
    m_file.hasActivePages = true;
    m_file.activePage = {left, right};
    return true;
}

bool CChannelsFileReader::BeginChannel(const char* typeName, int line)
{
    // Nothing of a channel is read until SetVersion has stored the program's own version.
    if (m_versionRead != m_version) {
        Fail(kOldVersion, line);
        return false;
    }
    m_block = ChannelBlock();
    m_block.typeName = Name(typeName);
    // Starting values for whatever the file does not mention. They have to agree with what
    // WritePage leaves out: a shown caption, size 1 of a PICTURE channel and default settings.
    PAGE_VIEW_DATA page;
    page.captionShown = true;
    page.sizeIndex = m_block.typeName == "PICTURE" ? 1 : 3;
    page.viewKind = 0;
    if (m_channelTypes) {
        page.settings = m_channelTypes->GetDefaultSettings();
    }
    m_block.pages.fill(page);
    return true;
}

void CChannelsFileReader::EndChannel()
{
    m_file.channels.push_back(std::move(m_block));
    // A moved-from block has no defined content, so a fresh one takes its place.
    m_block = ChannelBlock();
}

void CChannelsFileReader::AddSource(int main, int sub, int index, const char* typeName)
{
    const std::string name = Name(typeName);
    // An unknown type gives 0, and the source is added all the same, so its address is not lost.
    // Its name is kept beside it, except for "NULL", which is what WriteChannel writes when it has
    // no name to give.
    const int eventType = m_eventTypes ? m_eventTypes->FindByName(name) : 0;
    m_block.sources.AddTail({main, sub, index, eventType});
    if (eventType == 0 && name != "NULL") {
        m_block.unregisteredTypes.push_back({{main, sub, index, 0}, name});
    }
}

void CChannelsFileReader::SetName(const char* name)
{
    m_block.name = Name(name);
}

void CChannelsFileReader::SetDefaultName(const char* name)
{
    m_block.defaultName = Name(name);
}

void CChannelsFileReader::BeginExtra(int count, int line)
{
    // The count is only noted here and checked in EndExtra; the line is noted too, so that a wrong
    // count is reported where it stands rather than at the closing brace.
    m_extraCount = count;
    m_extraLine = line;
    m_block.extra.clear();
}

void CChannelsFileReader::AddByte(int value)
{
    // Only the low eight bits are kept: 0x1FF becomes 0xFF.
    m_block.extra.push_back(std::uint8_t(value & 0xFF));
}

bool CChannelsFileReader::EndExtra()
{
    // A count of 4 followed by three bytes fails the whole file.
    if (int(m_block.extra.size()) != m_extraCount) {
        SyntaxError(m_extraLine);
        return false;
    }
    return true;
}

void CChannelsFileReader::SetInitString(const char* text)
{
    m_block.parameterText = text;
}

void CChannelsFileReader::SetHandmade(bool handmade)
{
    m_block.handmade = handmade;
}

void CChannelsFileReader::SetPane(int pane)
{
    m_block.pane = pane == 1 ? 1 : 0;
}

void CChannelsFileReader::SetGroup(int groupBits)
{
    m_block.groupBits = groupBits;
}

bool CChannelsFileReader::BeginPage(int page, int line)
{
    if (page < 0 || page >= PAGE_VIEW_DATA::kPageCount) {
        SyntaxError(line);
        return false;
    }
    m_page = page;
    return true;
}

void CChannelsFileReader::SetView(const char* key)
{
    // Without view classes the kind is 0, which WritePage writes as OFF.
    Page().viewKind = m_viewClasses ? m_viewClasses->FindByKey(Name(key)) : 0;
}

void CChannelsFileReader::SetPlacement(const WindowPlacement& placement)
{
    WindowPlacement& stored = Page().placement;
    // The whole record is copied first to take over length, flags and show command; then the
    // minimum and maximum points are clamped one number at a time and the normal rectangle as a
    // unit.
    stored = placement;
    for (std::int32_t* coordinate : {&stored.minX, &stored.minY, &stored.maxX, &stored.maxY}) {
        *coordinate = ClampStoredCoordinate(*coordinate);
    }
    const RECT normal = ClampStoredRect({placement.left, placement.top, placement.right, placement.bottom});
    stored.left = normal.left;
    stored.top = normal.top;
    stored.right = normal.right;
    stored.bottom = normal.bottom;
    // Makes OpenWindow use this placement instead of fitting the frame to its view.
    Page().placementValid = true;
}

bool CChannelsList::Load(const std::string& path)
{
    // A call made while another load is running is refused and leaves that load's error text
    // alone.
    if (m_loading) {
        return false;
    }
    // The assignment in the initializer yields m_loading itself, so it sets the flag and binds the
    // reference in one step. The destructor clears the flag on every way out, exceptions included.
    struct Loading
    {
        bool& flag;
        ~Loading() { flag = false; }
    } loading{m_loading = true};

    m_errorText.clear();
    m_errorLine = 0;
    // Binary mode hands over the bytes as they are, line ends included.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        m_errorText = path + "\n" + std::strerror(errno);
        RebuildPages();
        return false;
    }
    CChannelsFileReader reader(m_player->GetVersion(), m_channelTypes, m_eventTypes, m_viewClasses);
    const bool ok = reader.Read(file);
    std::fclose(file);
    if (ok) {
        Apply(reader.File());
    } else {
        m_errorText = reader.GetMessage();
        m_errorLine = reader.GetLine();
    }
    // The pages are rebuilt after a failure too, here as well as when the file cannot be opened.
    RebuildPages();
    return ok;
}

void CChannelsList::Apply(ChannelsFile& file)
{
    RemoveAll();
    // The set of used pages is replaced as a whole, but a page the file does not name keeps its
    // old caption. Likewise the active pages stay as they are when the file gives none.
    m_pageUsed = file.pageUsed;
    for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
        if (m_pageUsed[std::size_t(page)]) {
            m_pageCaption[std::size_t(page)] = file.pageCaption[std::size_t(page)];
        }
    }
    if (file.hasActivePages) {
        m_activePage = file.activePage;
    }
    // Text writes a width of 0 when there are no windows to ask, so 0 leaves the split where it
    // is.
    if (IChannelWindows* windows = GetChannelWindows(); windows && file.splitter > 0) {
        windows->SplitAt(file.splitter);
    }
    for (ChannelBlock& block : file.channels) {
        // A block for which no channel is made is passed over, and the blocks after it still load.
        CChannel* channel =
            CreateChannel(block.typeName, block.sources, block.name, block.defaultName, block.extra,
                          block.parameterText, &block.pages, block.pane, block.groupBits);
        if (channel && block.handmade) {
            channel->SetHandmade();
        }
        if (channel) {
            KeepTypeNames(*channel, block.unregisteredTypes);
        }
    }
}

// A program without an event type keeps its name for the sources that have it, so that saving gives
// it back to a program that registers it; the unbound sources keep the file's order.
void CChannelsList::KeepTypeNames(CChannel& channel,
                                  const std::vector<std::pair<CSourceAddress, std::string>>& names)
{
    // One pass over both lists, which works because the names stand in the same order as the
    // unbound addresses. With unbound A, B, C and names for A and C, B matches nothing and stays
    // empty, and the next name waits for C.
    std::size_t next = 0;
    channel.m_unboundTypeNames.assign(channel.m_unboundSources.size(), {});
    for (std::size_t i = 0; i < channel.m_unboundSources.size() && next < names.size(); ++i) {
        if (channel.m_unboundSources[i] == names[next].first) {
            channel.m_unboundTypeNames[i] = names[next++].second;
        }
    }
}

bool CChannelsList::Save(const std::string& path)
{
    return SaveTextFile(path, Text());
}

std::string CChannelsList::Write()
{
    return ToCrLf(Text());
}

// Saving is not a pure read: StoreSettings can refresh a channel's extra bytes and SaveViewState
// changes the page record. The version is written first because BeginChannel refuses a channel
// without it.
std::string CChannelsList::Text()
{
    std::string out;
    const IChannelWindows* windows = GetChannelWindows();
    AppendFormat(out, "VERSION = %d\n\nSPLITTER = %d\n", m_player->GetVersion(),
                 windows ? windows->GetSplitWidth() : 0);
    for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
        if (m_pageUsed[std::size_t(page)]) {
            AppendFormat(out, "PAGE(%d) = \"%s\"\n", page,
                         QuoteSafe(m_pageCaption[std::size_t(page)]).c_str());
        }
    }
    AppendFormat(out, "ACTIVE PAGE = %d,%d\n\n", m_activePage[0], m_activePage[1]);
    for (const auto& channel : m_channels) {
        WriteChannel(out, *channel);
    }
    return out;
}

void CChannelsList::WriteChannel(std::string& out, CChannel& channel)
{
    // Has to come before the extra bytes are written below, or the file would get the old ones.
    channel.StoreSettings();
    AppendFormat(out, "CHANNEL (\"%s\") = {\n", QuoteSafe(channel.GetTypeName()).c_str());
    // A kept name goes before the registered one, because an unregistered type has key 0 and its
    // name cannot be found from that. "NULL" is written when neither exists.
    const auto appendSource = [&](const CSourceAddress& address, const std::string& kept) {
        const char* typeName = m_eventTypes ? m_eventTypes->GetName(address.eventType) : nullptr;
        AppendFormat(out, "  SOURCE = %d,%d,%d,\"%s\"\n", address.mainSource, address.subSource,
                     address.index,
                     QuoteSafe(!kept.empty() ? kept
                               : typeName    ? typeName
                                             : "NULL")
                         .c_str());
    };
    // Bound sources come first and unbound ones after them, so the order of the SOURCE lines can
    // differ from that of the file loaded.
    for (const CESrc* source : channel.GetEvents()) {
        appendSource(source->GetAddress(), {});
    }
    for (std::size_t i = 0; i < channel.GetUnboundSources().size(); ++i) {
        appendSource(channel.GetUnboundSources()[i], channel.GetUnboundTypeName(i));
    }
    // A name equal to the default is left out; the default name has its own line.
    if (!channel.GetName().empty() && channel.GetName() != channel.GetDefaultName()) {
        AppendFormat(out, "  NAME = \"%s\"\n", QuoteSafe(channel.GetName()).c_str());
    }
    if (!channel.GetDefaultName().empty()) {
        AppendFormat(out, "  DEFAULT NAME = \"%s\"\n", QuoteSafe(channel.GetDefaultName()).c_str());
    }
    if (!channel.GetInitString().empty()) {
        AppendFormat(out, "  INITSTRING = \"%s\"\n", QuoteSafe(channel.GetInitString()).c_str());
    }
    if (!channel.GetExtra().empty()) {
        AppendExtra(out, channel.GetExtra());
    }
    if (channel.IsHandmade()) {
        out += "  HANDMADE = T\n";
    }
    AppendFormat(out, "  PANE = %d\n  GROUP = %u\n", channel.GetPane(), unsigned(channel.GetGroupBits()));
    // Pages not in use are skipped, so what a channel holds for them is not saved.
    for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
        if (m_pageUsed[std::size_t(page)]) {
            WritePage(out, channel, page);
        }
    }
    out += "}\n";
}

void CChannelsList::WritePage(std::string& out, CChannel& channel, int page) const
{
    AppendFormat(out, "  PAGE (%d) = {\n", page);
    PAGE_VIEW_DATA& record = channel.GetPage(page);
    if (!record.captionShown) {
        out += "     CAPTION = F\n";
    }
    // The page shown now is described by the window itself.
    const bool shown = page == GetActivePage(channel.GetPane());
    const bool opened = shown ? channel.IsWindowOpen() : record.opened;
    // OpenWindow marks the stored placement as used up, so without this call an open window could
    // be saved with no POSITION line or with an outdated one.
    if (shown && opened) {
        channel.SaveViewState();
    }
    // A closed page gets 0 whatever kind its record holds, and so ends as OFF below. A page not
    // shown now can still hold -1, which is replaced by the type's default without changing the
    // record.
    int viewKind = !opened ? 0 : shown ? channel.GetViewKind() : record.viewKind;
    if (viewKind == -1) {
        viewKind = m_channelTypes->GetDefaultView(channel.GetTypeKey());
    }
    AppendFormat(out, "     OPENED = %c\n", Flag(opened));
    // Kind 0 never gets a key here, even on an opened page, and a kind past the end of the table
    // is written as OFF too.
    if (opened && m_viewClasses && viewKind > 0 && viewKind < m_viewClasses->GetCount()) {
        AppendFormat(out, "     VIEW = \"%s\"\n", QuoteSafe(m_viewClasses->GetKey(viewKind)).c_str());
    } else {
        out += "     VIEW = OFF\n";
    }
    // This does not depend on the window being open: a closed page with an unused placement keeps
    // it in the file.
    if (record.placementValid) {
        const WindowPlacement& p = record.placement;
        AppendFormat(out, "     POSITION = (%d,%d,%d,PT(%d,%d),PT(%d,%d),RT(%d,%d,%d,%d))\n", p.length,
                     p.flags, p.showCmd, p.minX, p.minY, p.maxX, p.maxY, p.left, p.top, p.right, p.bottom);
    }
    // The reader takes a missing size as 1 for pictures and 3 for the rest, so a 1 is written unless
    // the channel shows pictures.
    if (record.sizeIndex != 1 || channel.GetTypeName() != "PICTURE") {
        AppendFormat(out, "     SIZE = %d\n", record.sizeIndex);
    }
    AppendSettings(out, record.settings, m_channelTypes->GetDefaultSettings());
    out += "  }\n";
}
