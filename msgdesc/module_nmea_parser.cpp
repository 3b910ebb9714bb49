/*
 * Turns description files into registered channel types, event types and sentence names. Init
 * works in two stages kept apart by m_read and m_registered: the files are read into the catalogue
 * once, and the rest waits until the lists of required names are empty. Registration then runs
 * from channels to messages to their fields, since the later ones look up or build on the types of
 * the earlier. The catalogue links the new event type numbers back to the descriptions, which is
 * where the decode and name callbacks find them.
 */
#include "msgdesc/module_nmea_parser.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "events/event_groups.h"
#include "modules/nmea/nmea_module.h"
#include "msgdesc/described_decode.h"
#include "msgdesc/mp_struct.h"
#include "msgdesc/stock_descriptions.h"
#include "platform/directory_listing.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolder = "nmea-parser";
constexpr const char* kDumpName = "msg-templates.out.txt";
constexpr std::array<int, 3> kGroups = {GROUP_OTHER_EVENTS, GROUP_OTHER_EVENTS, GROUP_OTHER_EVENTS};

std::vector<fs::path> DescriptionFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const DirectoryEntry& entry :
         ListDirectory(folder, [](const std::string& name) { return name.ends_with(".znr"); })) {
        // The name filter lets a directory such as "old.znr" through, so entries are checked again
        // for being files.
        if (!entry.directory) {
            files.push_back(folder / entry.name);
        }
    }
    return files;
}

} // namespace

CModuleNmeaParser::CModuleNmeaParser() : m_catalogue(std::make_unique<CMP_Struct>()) {}

CModuleNmeaParser::~CModuleNmeaParser() = default;

bool CModuleNmeaParser::Init(IZennorith* root)
{
    // A retry after a false result skips this block, and so goes on with the required lists as the
    // last pruning left them.
    if (!m_read) {
        m_root = root;
        m_eventTypes = root->GetEventTypes();
        m_channelTypes = root->GetChannelTypes();
        m_nmea = dynamic_cast<IModuleNmeaMessages*>(root->FindModule("NMEA"));
        root->RegisterModule(GetName(), this);
        m_catalogue->SetRoot(root);
        ReadDescriptionFiles();
        m_read = true;
    }
    if (m_registered) {
        return true;
    }
    if (!PruneRequiredNames()) {
        return false;
    }
    m_catalogue->CompileAllPatterns();
    RegisterAllDescriptions();
    m_registered = true;
    const std::string& directory = root->GetConfigDirectory();
    if (!directory.empty()) {
        m_catalogue->WriteMessageDescriptions((fs::path(directory) / kDumpName).string());
    }
    return true;
}

std::string CModuleNmeaParser::DescriptionFolder() const
{
    // The two branches yield a temporary string, a copy of the directory when there is a root;
    // binding it to the reference keeps it alive to the end of the method.
    const std::string& directory = m_root ? m_root->GetConfigDirectory() : std::string();
    return directory.empty() ? std::string() : (fs::path(directory) / kFolder).string();
}

void CModuleNmeaParser::ReadDescriptionFiles()
{
    const std::string& directory = m_root->GetConfigDirectory();
    if (directory.empty()) {
        return;
    }
    InstallStockDescriptions(directory);
    for (const fs::path& file : DescriptionFiles(DescriptionFolder())) {
        // The lists grow with the files, so the sizes before a read tell which names the file
        // added: with 4 names before and 6 after, entries 4 and 5 are its own. This holds because
        // pruning starts after the last file is read.
        std::array<std::size_t, REQUIRED_KINDS> before{};
        for (int kind = 0; kind < REQUIRED_KINDS; ++kind) {
            before[std::size_t(kind)] = m_catalogue->GetRequired(RequiredKind(kind)).size();
        }
        m_catalogue->ReadMessageDescriptions(file.string());
        for (int kind = 0; kind < REQUIRED_KINDS; ++kind) {
            const std::vector<std::string>& names = m_catalogue->GetRequired(RequiredKind(kind));
            for (std::size_t i = before[std::size_t(kind)]; i < names.size(); ++i) {
                m_requiredBy.emplace(names[i], file.string());
            }
        }
    }
}

std::string CModuleNmeaParser::GetWaitingFor() const
{
    // Grouping by file gives a text such as "a.znr" requires X, Y; "b.znr" requires Z, with the
    // stored paths in sorted order. A name without a known file falls under the empty path.
    std::map<std::string, std::string> namesByFile;
    for (int kind = 0; kind < REQUIRED_KINDS; ++kind) {
        for (const std::string& name : m_catalogue->GetRequired(RequiredKind(kind))) {
            const auto file = m_requiredBy.find(name);
            std::string& names = namesByFile[file != m_requiredBy.end() ? file->second : std::string()];
            names += (names.empty() ? "" : ", ") + name;
        }
    }
    std::string text;
    for (const auto& [file, names] : namesByFile) {
        text += (text.empty() ? "\"" : "; \"") + file + "\" requires " + names;
    }
    return text;
}

bool CModuleNmeaParser::PruneRequiredNames()
{
    // Each kind of name is looked up in its own way, and these four lists are pruned before the
    // check below, so that GetWaitingFor does not report found names from a later list when an
    // earlier one still has gaps.
    std::erase_if(m_catalogue->GetRequired(REQUIRED_CLASS),
                  [&](const std::string& name) { return m_channelTypes->LookupNamedValue(name) != 0; });
    std::erase_if(m_catalogue->GetRequired(REQUIRED_CHANNEL),
                  [&](const std::string& name) { return m_channelTypes->FindType(name) != 0; });
    std::erase_if(m_catalogue->GetRequired(REQUIRED_PROCFUNC),
                  [&](const std::string& name) { return m_eventTypes->FindHandler(name) != nullptr; });
    std::erase_if(m_catalogue->GetRequired(REQUIRED_MESSAGE),
                  [&](const std::string& name) { return m_eventTypes->FindByName(name) != 0; });
    for (int kind = 0; kind < REQUIRED_KINDS; ++kind) {
        if (!m_catalogue->GetRequired(RequiredKind(kind)).empty()) {
            return false;
        }
    }
    return true;
}

// A class is registered under its name with the type whose channels are of that class.
ChannelFactory CModuleNmeaParser::ClassFactory(const std::string& className) const
{
    const int type = className.empty() ? 0 : m_channelTypes->LookupNamedValue(className);
    // Type 0 stands for an empty or unregistered name, and the upper bound keeps GetRecord within
    // the registered types; both cases end in a null factory.
    return type > 0 && type < m_channelTypes->GetCount() ? m_channelTypes->GetRecord(type)->factory : nullptr;
}

bool CModuleNmeaParser::RegisterAllDescriptions()
{
    // Channels go first because the messages and fields below resolve their channel names with
    // FindType, which must find the ones described here. Names past 5 groups or 8 views are
    // dropped, and unused slots stay 0.
    for (const auto& channel : m_catalogue->GetChannels()) {
        std::array<int, 5> groups{};
        for (std::size_t i = 0; i < channel->GetGroups().size() && i < groups.size(); ++i) {
            groups[i] = m_channelTypes->FindGroup(channel->GetGroups()[i]);
        }
        std::array<int, 8> views{};
        for (std::size_t i = 0; i < channel->GetViews().size() && i < views.size(); ++i) {
            views[i] = m_channelTypes->FindViewClass(channel->GetViews()[i]);
        }
        m_channelTypes->Register(groups, channel->GetGroupingMode(), views, channel->GetName(),
                                 channel->GetDescription(), ClassFactory(channel->GetClassName()), 0,
                                 channel->GetTitleMode());
    }
    for (const auto& message : m_catalogue->GetMessages()) {
        if (message->HasPattern()) {
            RegisterDescribedTypes(*message);
        }
    }
    return true;
}

bool CModuleNmeaParser::RegisterDescribedTypes(CMP_Message& message)
{
    // Checked before anything is registered, so a false result leaves the message and the registry
    // as they were.
    const int nmeaType = m_eventTypes->FindByName("NMEA");
    if (nmeaType == 0) {
        return false;
    }
    message.SetBaseEventType(nmeaType);
    const auto channelType = [&](const std::string& name) {
        return name.empty() ? 0 : m_channelTypes->FindType(name);
    };
    // Without an id the NMEA id "ABC" gives "DP-NMEA-ABC"; with the id "ABC1" the message becomes
    // "DP-NMEAX-ABC1" and its field "SPEED" becomes "DP-NMEAX-SPEED".
    const std::string prefix = message.GetId().empty() ? "DP-NMEA-" : "DP-NMEAX-";

    CEventTypeRecord record;
    record.baseType = nmeaType;
    record.decode = DecodeDescribedMessage;
    record.groups = kGroups;
    record.name = prefix + (message.GetId().empty() ? message.GetNmeaId() : message.GetId());
    record.description = message.GetDescription();
    record.channelType = channelType(message.GetChannel());
    const int messageType = m_eventTypes->Register(record, true);
    message.SetEventType(messageType);

    // The module may have been absent when Init first looked for it, so the lookup is repeated
    // here. If it is still absent, the event types are registered all the same, without a sentence
    // name.
    if (m_nmea == nullptr) {
        m_nmea = dynamic_cast<IModuleNmeaMessages*>(m_root->FindModule("NMEA"));
    }
    if (m_nmea != nullptr) {
        const char* name = message.GetNmeaId().c_str();
        switch (message.GetNmeaClass()) {
        case NMEA_CLASS_EXCLAM:
            m_nmea->RegisterExclamationSentence(name, messageType);
            break;
        case NMEA_CLASS_PROPRIETARY:
            m_nmea->RegisterProprietarySentence(name, messageType);
            break;
        default:
            m_nmea->RegisterStandardSentence(name, messageType);
            break;
        }
    }
    // DecodeDescribedMessage finds the message through this entry, as SourceSubName finds a field
    // through the SetFieldType entry below.
    m_catalogue->RegisterMessageType(messageType, &message);

    for (const auto& field : message.GetFields()) {
        CEventTypeRecord fieldRecord;
        fieldRecord.baseType = messageType;
        fieldRecord.decode =
            field->GetProcFunc().empty() ? nullptr : m_eventTypes->FindHandler(field->GetProcFunc());
        fieldRecord.subName = SourceSubName;
        fieldRecord.valueKind = field->GetValueKind();
        fieldRecord.displayWidth = field->GetDisplayLength();
        fieldRecord.decimals =
            field->GetTypeCode() == FieldTypeCode(FORM_FLOAT, FORM_FLOAT) ? field->GetDisplayFractals() : 0;
        fieldRecord.groups = kGroups;
        fieldRecord.unit = field->GetUnitIndex();
        fieldRecord.name = prefix + field->GetName();
        fieldRecord.description = field->GetDescription();
        fieldRecord.channelType = channelType(field->GetChannel());
        fieldRecord.valueFormat = field->GetDisplayFormat();
        fieldRecord.displayMask = field->GetDisplayUndefined();
        const int fieldType = m_eventTypes->Register(fieldRecord, true);
        field->SetEventType(fieldType);
        m_catalogue->SetFieldType(fieldType, field.get());
    }
    return true;
}

bool CModuleNmeaParser::StoreConfiguration(const std::string& folder)
{
    const std::string source = DescriptionFolder();
    if (source.empty()) {
        return false;
    }
    const std::vector<fs::path> files = DescriptionFiles(source);
    if (files.empty()) {
        return false;
    }
    // Without a folder the files are their own copies; a dump written over them would lose what it
    // leaves out.
    if (folder.empty()) {
        return true;
    }
    const std::optional<std::string> place = WritablePlace(*m_root, folder);
    if (!place) {
        return false;
    }
    const fs::path target = fs::path(*place) / kFolder;
    IZnrCommon* common = m_root->GetCommon();
    if (common == nullptr || !common->CreateDirectoryTree(target.string())) {
        return false;
    }
    std::error_code same;
    // Copying a file onto itself is an error for copy_file, so a target that is the source folder
    // counts as done. If the comparison itself fails, it yields false and the copying goes ahead.
    if (fs::equivalent(source, target, same)) {
        return true;
    }
    for (const fs::path& file : files) {
        std::error_code error;
        // The first failure ends the copying; files copied before it stay in the target.
        if (!fs::copy_file(file, target / file.filename(), fs::copy_options::overwrite_existing, error)) {
            return false;
        }
    }
    return true;
}
