/*
 * Builds the text of a new VDB's first channel configuration. A walk over the source tree drops
 * each event source's address into one list per channel type, and the lists are flushed at the
 * level their placement class names: after each source, index element, sub source or main source,
 * or once at the end. Flushing turns a list into CHANNEL blocks and empties it, so whatever is not
 * flushed carries over to the next level. The text is reached through m_defaultConfig, which is
 * set only during the walk, so modules can add their own blocks then and at no other time.
 */
#include "events/dispatcher.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"
#include "platform/crlf_text_file.h"

#include <utility>

namespace {

// Placement classes of the channel types: one channel per event source, index element, sub source,
// main source, or for the whole tree (kind 5 even without sources).
enum PlacementKind
{
    // These numbers are compared directly with what IChannelTypes::GetKind returns, so they must
    // stay equal to the kinds the channel types report.
    kPerSource = 0,
    kPerIndex = 1,
    kPerSub = 2,
    kPerMain = 3,
    kWholeTree = 4,
    kAlways = 5
};

std::string Bracketed(const std::string& label)
{
    // An empty label stays empty, so a nameless source adds no bare brackets to the channel name:
    // "Bow" gives " (Bow)", "" gives "".
    return label.empty() ? label : " (" + label + ")";
}

} // namespace

// Modes 1 to 3 give a single name, modes 4 to 9 the first name with the second in brackets. With
// main "Ship" and sub "Bow", mode 6 gives "Ship (Bow)" and mode 9 "Bow (Ship)".
std::string CDispatcher::FormatDefaultChannelName(int mode, const std::string& display,
                                                  const std::string& main, const std::string& sub,
                                                  const std::string& channel)
{
    const auto pair = [](const std::string& a, const std::string& b) { return a + " (" + b + ")"; };
    switch (mode) {
    case 1:
        return main;
    case 2:
        return sub;
    case 3:
        return display;
    case 4:
        return pair(sub, display);
    case 5:
        return pair(main, display);
    case 6:
        return pair(main, sub);
    case 7:
        return pair(display, sub);
    case 8:
        return pair(display, main);
    case 9:
        return pair(sub, main);
    // Any other mode keeps the name the caller passed in, which is the only use of that argument.
    default:
        return channel;
    }
}

void CDispatcher::WriteDefaultChannel(SOURCES& list, int channelType, const std::string& channelName,
                                      bool force, const char* parameter, const std::string& mainName,
                                      const std::string& subName)
{
    IChannelTypes* channelTypes = m_player ? m_player->GetChannelTypes() : nullptr;
    if (!m_defaultConfig || !channelTypes || channelType <= 0 || channelType >= channelTypes->GetCount()) {
        // The list is emptied even when nothing can be written; otherwise its addresses would turn
        // up in a later channel of this type.
        list.RemoveAll();
        return;
    }
    // Without force an empty list writes nothing. With force the block comes out without SOURCE
    // lines, which is how a kAlways channel appears in a tree that has no sources for it.
    if (list.IsEmpty() && !force) {
        return;
    }
    std::string sources;
    // Draining the list here is what lets the caller go on filling the same list for the next
    // channel.
    while (!list.IsEmpty()) {
        const CSourceAddress address = list.RemoveHead();
        const char* typeName = m_eventTypes ? m_eventTypes->GetName(address.eventType) : nullptr;
        AppendFormat(sources, "  SOURCE = %d,%d,%d,\"%s\"\n", address.mainSource, address.subSource,
                     address.index, QuoteSafe(typeName ? typeName : "").c_str());
    }
    const std::string typeName = channelTypes->GetName(channelType);
    const std::string defaultName =
        FormatDefaultChannelName(channelTypes->GetExtraValue(channelType),
                                 channelTypes->GetDisplayName(channelType), mainName, subName, channelName);
    int groups = 0;
    channelTypes->GetGroups(channelType, groups);

    std::string block;
    AppendFormat(block, "CHANNEL (\"%s\") = {\n  DEFAULT NAME = \"%s\"\n%s", QuoteSafe(typeName).c_str(),
                 QuoteSafe(defaultName).c_str(), sources.c_str());
    // A null parameter leaves the INITSTRING line out, while an empty one writes it with empty
    // quotes.
    if (parameter) {
        AppendFormat(block, "  INITSTRING = \"%s\"\n", QuoteSafe(parameter).c_str());
    }
    const int panes = typeName == "AUDIO" ? 1 : 2;
    // The block is still open at this point: each pass appends a copy and closes it with its own
    // PANE and GROUP lines, so two panes give two complete CHANNEL blocks that differ only in the
    // pane number, 0 and 1.
    for (int pane = 0; pane < panes; ++pane) {
        *m_defaultConfig += block;
        AppendFormat(*m_defaultConfig, "  PANE = %d\n  GROUP = %u\n}\n", pane, unsigned(groups));
    }
}

// Called at the end of each tree level with the kind of that level. Lists of other kinds stay
// untouched and go on collecting until their own level ends. Needs a player with channel types,
// which the caller has checked.
void CDispatcher::FlushDefaultChannels(std::vector<SOURCES>& lists, int kind, const std::string& label,
                                       const std::string& mainName, const std::string& subName)
{
    IChannelTypes* channelTypes = m_player->GetChannelTypes();
    // Type 0 stands for an event type without a channel, so list 0 is never filled and the loops
    // start at 1.
    for (int type = 1; type < int(lists.size()); ++type) {
        SOURCES& list = lists[std::size_t(type)];
        if (channelTypes->GetKind(type) != kind || list.IsEmpty()) {
            continue;
        }
        // A source alone at index 0 waits for the next index element of its type.
        if (kind == kPerIndex && list.GetCount() == 1 && list.GetHead().index == 0) {
            continue;
        }
        WriteDefaultChannel(list, type, channelTypes->GetDisplayName(type) + label, false, nullptr, mainName,
                            subName);
    }
}

std::string CDispatcher::DefaultConfigurationText()
{
    std::string text;
    // Without channel types only the header is returned: version, splitter and the four page
    // names. Without a player the version is 0.
    IChannelTypes* channelTypes = m_player ? m_player->GetChannelTypes() : nullptr;
    AppendFormat(text, "VERSION = %d\n\nSPLITTER = %d\n", m_player ? m_player->GetVersion() : 0, 0);
    text += "PAGE(0) = \"Video\"\nPAGE(1) = \"Navigation\"\nPAGE(2) = \"Indication/Alarms\"\n"
            "PAGE(3) = \"Composite\"\n";
    if (!channelTypes) {
        return text;
    }
    std::vector<SOURCES> lists(std::size_t(channelTypes->GetCount()));
    // The modules write into the text through WriteDefaultChannel while it is being made.
    struct Writing
    {
        // Holds a reference to m_defaultConfig itself and clears it on every way out, exceptions
        // included, so that the member never points to the local text after this function has
        // ended.
        std::string*& target;
        ~Writing() { target = nullptr; }
    } writing{m_defaultConfig = &text};
    for (const auto& main : m_mains) {
        const std::string mainName = main->GetName(false, true);
        for (const auto& sub : main->Subs()) {
            const std::string subLabel = Bracketed(sub->GetFullName(false, true, true));
            const std::string subName = sub->GetFullName(false, true, false);
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    const CEventTypeRecord* record =
                        m_eventTypes ? m_eventTypes->GetRecord(source->GetEventType()) : nullptr;
                    const int type = record ? record->channelType : 0;
                    // Sources whose type has no record, no channel type or one outside the lists
                    // are left out of the configuration.
                    if (type > 0 && type < int(lists.size())) {
                        lists[std::size_t(type)].AddTail(source->GetAddress());
                    }
                    FlushDefaultChannels(lists, kPerSource, subLabel, mainName, subName);
                }
                FlushDefaultChannels(lists, kPerIndex, subLabel, mainName, subName);
            }
            FlushDefaultChannels(lists, kPerSub, subLabel, mainName, subName);
        }
        FlushDefaultChannels(lists, kPerMain, Bracketed(mainName), mainName, {});
    }
    // Runs after the walk and before the whole-tree channels are written, so addresses the modules
    // add to those lists still get into them.
    m_player->CollectDefaultChannels(lists.data());
    for (int type = 1; type < int(lists.size()); ++type) {
        const int kind = channelTypes->GetKind(type);
        if (kind == kWholeTree || kind == kAlways) {
            WriteDefaultChannel(lists[std::size_t(type)], type, channelTypes->GetDisplayName(type),
                                kind == kAlways, nullptr, {}, {});
        }
    }
    // A per-index source held back at index 0 with nothing of its type after it still gets its channel,
    // named after the sub source it came from.
    for (int type = 1; type < int(lists.size()); ++type) {
        if (channelTypes->GetKind(type) == kPerIndex && !lists[std::size_t(type)].IsEmpty()) {
            // The head is copied before the write, which empties the list.
            const CSourceAddress held = lists[std::size_t(type)].GetHead();
            const CSSrc* sub = FindSub(held.mainSource, held.subSource);
            const CMSrc* main = FindMain(held.mainSource);
            WriteDefaultChannel(lists[std::size_t(type)], type,
                                channelTypes->GetDisplayName(type) +
                                    Bracketed(sub ? sub->GetFullName(false, true, true) : std::string()),
                                false, nullptr, main ? main->GetName(false, true) : std::string(),
                                sub ? sub->GetFullName(false, true, false) : std::string());
        }
    }
    return text;
}

bool CDispatcher::WriteDefaultConfiguration(const std::string& path)
{
    return SaveTextFile(path, DefaultConfigurationText());
}
