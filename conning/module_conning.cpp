/*
 * Registers the conning display as a channel type and looks after the folder that holds its
 * layouts. The folder comes from the profile, from SetDirectory or from the closed config page.
 * Filling the defaults goes through the folder's .cdc files, unscrambles each one to read its
 * caption and vessel numbers, and offers it as a default channel. Saving, copying and dumping the
 * event list first ask WritablePlace for the folder and write nothing without its answer. Init has
 * to run first, because it stores the root and the type key the later steps use.
 */
#include "conning/module_conning.h"

#include "conning/ch_conning.h"
#include "conning/iconning_display.h"
#include "conning/layout_scramble.h"
#include "core/channel_types.h"
#include "core/config_pages.h"
#include "core/directory_text.h"
#include "core/event_types.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "platform/directory_listing.h"
#include "platform/profile.h"
#include "platform/whole_file.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace {

const ChannelTypeRow kChannelType = {
    CModuleConning::kTypeName, "Composite Display", {"CMPST"}, 6, {"CONNING", "TEXT"}, 0, 0,
    &CChConning::Create};

// The keys of a vessel description, as lines of the layout begin.
enum VesselKey
{
    kKeyCaption,
    kKeyName,
    kKeyShafts,
    kKeyRudders,
    kKeyBowThrusters,
    kKeySternThrusters,
    kVesselKeyCount
};

// The order must follow VesselKey, whose values index this table. A key added there without a text
// here would leave a null pointer, which starts_with can't take.
constexpr const char* kVesselKeys[kVesselKeyCount] = {
    "CAPTION", "NAME", "SHAFTS NUMBER", "RUDDERS NUMBER", "BOWTHRUST NUMBER", "STERNTHRUST NUMBER"};

std::string TextBetweenQuotes(const std::string& line)
{
    const std::size_t open = line.find('"');
    // A missing first quote is passed on as npos, so one test below covers both quotes; a line
    // with fewer than two gives an empty text.
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

int NumberAfterEquals(const std::string& line)
{
    std::size_t at = line.find('=');
    int value = 0;
    if (at == std::string::npos) {
        return value;
    }
    at = line.find_first_not_of(" \t", at + 1);
    if (at != std::string::npos) {
        // std::from_chars doesn't accept a leading plus, so it is stepped over. When no number
        // follows or it doesn't fit an int, value stays 0; "= 2 // x" gives 2.
        const char* first = line.data() + at + (line[at] == '+' ? 1 : 0);
        std::from_chars(first, line.data() + line.size(), value);
    }
    return value;
}

// The lines of a text, whatever their ends.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // CR LF counts as one break, so the LF is skipped here; otherwise each such line would
            // be followed by an empty one.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// Two numbers disagree only when both are given and differ.
bool Disagree(int layout, int vessel)
{
    // Zero means not given: 2 against 0 passes, 2 against 1 disagrees.
    return layout != 0 && vessel != 0 && layout != vessel;
}

} // namespace

CModuleConning::CModuleConning() = default;

CModuleConning::~CModuleConning() = default;

bool CModuleConning::Init(IZennorith* root)
{
    m_root = root;
    m_eventTypes = root->GetEventTypes();
    m_channelTypes = root->GetChannelTypes();
    root->RegisterModule(kName, this);
    // This needs m_channelTypes from above. The key it returns later picks out this module's
    // channels and its entry in the source lists.
    m_channelType = RegisterChannelType(*m_channelTypes, kChannelType);
    return true;
}

bool CModuleConning::LoadSettings()
{
    m_directory = CProfile::GetPath(kSection, kKey);
    // An unset or vanished folder is replaced by the one under the configuration directory, and
    // the choice is stored at once.
    if (m_directory.empty() || !m_root->GetCommon()->DirectoryExists(m_directory)) {
        m_directory = WithTrailingSeparator(m_root->GetConfigDirectory()) + "conning/";
        CProfile::WritePath(kSection, kKey, m_directory);
    }
    return true;
}

bool CModuleConning::SaveSettings()
{
    CProfile::WritePath(kSection, kKey, m_directory);
    return true;
}

void CModuleConning::SetDirectory(const std::string& directory)
{
    // The default from LoadSettings ends in a separator and this folder doesn't; joining through
    // std::filesystem::path gives the same file path for both.
    m_directory = RemoveTrailingSeparators(directory);
}

bool CModuleConning::SaveVdbConfiguration(const std::string& folder)
{
    // Every layout goes to the text the gate passed; a refused place gets none.
    const std::optional<std::string> place = WritablePlace(*m_root, folder);
    if (!place) {
        return false;
    }
    IVdbChannelsList* channels = m_root->GetChannelsList();
    if (!channels) {
        return true;
    }
    bool saved = true;
    // GetNext moves the position on, so the loop has no step of its own.
    for (ChannelPosition position = channels->GetHeadPosition(); position != 0;) {
        CChannel* channel = channels->GetNext(position);
        auto* conning = dynamic_cast<CChConning*>(channel);
        if (conning && channel->GetTypeKey() == m_channelType && conning->GetDisplay()) {
            // Save stands before "&& saved" so that the remaining layouts are still saved after
            // one has failed.
            saved = conning->GetDisplay()->Save(*place) && saved;
        }
    }
    return saved;
}

bool CModuleConning::StoreConfiguration(const std::string& folder)
{
    // Without a store folder the templates are already where they belong.
    if (folder.empty()) {
        return false;
    }
    if (const std::optional<std::string> place = WritablePlace(*m_root, folder)) {
        // The copy goes into the subfolder name that LoadSettings falls back to.
        m_root->GetCommon()->CopyTree(m_directory, WithTrailingSeparator(*place) + "conning/", {}, nullptr);
    }
    return false;
}

void CModuleConning::FillDefaultConfiguration(SOURCES* lists)
{
    const std::filesystem::path directory(m_directory);
    // The list is the program's own file: a store that the gate refuses gets none.
    if (const std::optional<std::string> place = WritablePlace(*m_root, m_directory)) {
        m_eventTypes->Dump(std::filesystem::path(*place) / kEventList);
    }
    const auto layouts =
        ListDirectory(directory, [](const std::string& name) { return name.ends_with(".cdc"); });
    for (const DirectoryEntry& entry : layouts) {
        if (!entry.directory) {
            AddDefaultWindow(entry.name, ConningWindowInterface{}, lists);
        }
    }
}

void CModuleConning::AddDefaultWindow(const std::string& fileName, const ConningWindowInterface& vessel,
                                      SOURCES* lists)
{
    ConningWindowInterface layout;
    std::string caption;
    ReadVesselDescription((std::filesystem::path(m_directory) / fileName).string(), layout, caption);
    // An unreadable layout also ends up here, since its caption stays empty, and is then named
    // after the channel type and the file.
    if (caption.empty()) {
        caption = std::string(m_channelTypes->GetDisplayName(m_channelType)) + " - " + fileName;
    }
    if (Disagree(layout.shafts, vessel.shafts) || Disagree(layout.rudders, vessel.rudders) ||
        Disagree(layout.bowThrusters, vessel.bowThrusters) ||
        Disagree(layout.sternThrusters, vessel.sternThrusters)) {
        return;
    }
    SOURCES sources = lists[m_channelType];
    if (CDispatcher* dispatcher = m_root->GetDispatcher()) {
        dispatcher->WriteDefaultChannel(sources, m_channelType, caption, true, fileName.c_str(), {}, {});
    }
}

void CModuleConning::ReadVesselDescription(const std::string& path, ConningWindowInterface& window,
                                           std::string& caption)
{
    std::string bytes;
    int error = 0;
    caption.clear();
    window.name.clear();
    window.shafts = 0;
    window.rudders = 0;
    if (!ReadWholeFile(path, bytes, error)) {
        return;
    }
    bool found[kVesselKeyCount] = {};
    int count = 0;
    for (std::string line : Lines(UnscrambleLayout(std::move(bytes)))) {
        TrimLeft(line);
        for (int key = 0; key < kVesselKeyCount && count < kVesselKeyCount; ++key) {
            // The first line with a key wins. NAME TEXT LABEL in an indicator block begins with
            // NAME as well, but by then the vessel's own NAME from the head has taken the key.
            if (found[key] || !line.starts_with(kVesselKeys[key])) {
                continue;
            }
            found[key] = true;
            ++count;
            const int number = NumberAfterEquals(line);
            switch (key) {
            case kKeyCaption:
                caption = TextBetweenQuotes(line);
                break;
            case kKeyName:
                window.name = TextBetweenQuotes(line);
                break;
            case kKeyShafts:
                window.shafts = number;
                break;
            case kKeyRudders:
                window.rudders = number;
                break;
            case kKeyBowThrusters:
                window.bowThrusters = number;
                break;
            default:
                window.sternThrusters = number;
                break;
            }
            // A line fills one key at most; this leaves the loop over the keys and goes on with
            // the next line.
            break;
        }
        // Once all six keys are found, the indicator blocks needn't be searched.
        if (count == kVesselKeyCount) {
            return;
        }
    }
}

IConfigPage* CModuleConning::CreateConfigPage()
{
    if (IConfigPages* pages = m_root->GetConfigPages()) {
        m_page = pages->CreatePage(m_root, this);
    }
    // The module keeps the page; the pointer handed out is valid until ConfigPageClosed or the
    // next page created here.
    return m_page.get();
}

void CModuleConning::ConfigPageClosed(bool ok)
{
    // The page stores its folder in the profile when the wizard finishes.
    if (ok && m_page) {
        // The current folder is the fallback for a missing entry. SetDirectory trims the ending,
        // and the trimmed form is then written back to the profile.
        SetDirectory(CProfile::GetPath(kSection, kKey, m_directory));
        CProfile::WritePath(kSection, kKey, m_directory);
    }
    m_page.reset();
}
