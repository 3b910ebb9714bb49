/*
 * Keeps a list of event types copied from registered ones and moves event sources to them. Init
 * must come first, as it sets the root that leads to the other services. Start reads the
 * configuration through CRetyperReader, and each block goes by AddRetypedEvent to RegisterEvent;
 * the create command reaches RegisterEvent too, then adds a filter rule and moves the source.
 * RegisterEvent puts the ids in m_types, from which FileText writes the configuration back.
 */
#include "modules/retyper/module_retyper.h"

#include "core/cmd_ui.h"
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/module_dialogs.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/message_filter.h"
#include "events/src_text.h"
#include "modules/retyper/retyper_dialog_data.h"
#include "modules/retyper/retyper_reader.h"
#include "platform/crlf_text_file.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* kFolder = "retyper";
constexpr const char* kFileName = "config.znr";

struct FileCloser
{
    // unique_ptr calls this for a non-null pointer only, so fclose does not see a file that failed
    // to open.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

const char* TextOr(const char* text)
{
    return text ? text : "";
}

} // namespace

bool CModuleRetyper::Init(IZennorith* root)
{
    m_root = root;
    root->RegisterModule(GetName(), this);
    return true;
}

bool CModuleRetyper::Start()
{
    const std::string path = ConfigPath({});
    const std::unique_ptr<std::FILE, FileCloser> file(path.empty() ? nullptr
                                                                   : std::fopen(path.c_str(), "rb"));
    // No configuration file is the normal state before any type has been made, so it counts as
    // success.
    if (!file) {
        return true;
    }
    // The id that AddRetypedEvent returns is dropped: a block with an unknown base or unit is
    // skipped, and the reading goes on.
    CRetyperReader reader(
        [this](const std::string& base, const std::string& description, const std::string& unit,
               const std::string& name) { AddRetypedEvent(base, description, unit, name); });
    if (reader.Read(file.get())) {
        return true;
    }
    // Remembered so that WriteConfiguration copies the file aside before replacing it; the list
    // now holds just the types from before the error.
    m_unreadFile = path;
    AppMessageBox("RETYPER MODULE configuration parser failed", MessageIcon::Error);
    return false;
}

bool CModuleRetyper::SaveSettings()
{
    return WriteConfiguration({});
}

bool CModuleRetyper::StoreConfiguration(const std::string& folder)
{
    if (folder.empty()) {
        return WriteConfiguration({});
    }
    // A given folder must first pass WritablePlace; without a result nothing is written and the
    // call fails.
    const std::optional<std::string> place = m_root ? WritablePlace(*m_root, folder) : std::nullopt;
    return place && WriteConfiguration(*place);
}

void CModuleRetyper::OnCommand(int id)
{
    // The commands change the filter and the sources of the open VDB, so they are refused here too
    // and do not rely on the disabled menu state.
    if (!m_root || !IsVdbOpen()) {
        return;
    }
    if (id == kCreateCommand) {
        DlgRetyperCreateData choice;
        if (RunModuleDialog(*m_root, *this, kDlgRetyperCreate, choice) == IDOK) {
            CreateRetypedSource(choice);
        }
    } else if (id == kUndoCommand) {
        DlgRetyperDeleteData choice;
        if (RunModuleDialog(*m_root, *this, kDlgRetyperDelete, choice) == IDOK) {
            UndoRetypedSource(choice);
        }
    }
}

void CModuleRetyper::OnUpdateCommandUI(int id, CCmdUI& state)
{
    if (id == kCreateCommand || id == kUndoCommand) {
        state.Enable(IsVdbOpen());
    }
}

int CModuleRetyper::AddRetypedEvent(const std::string& baseName, const std::string& description,
                                    const std::string& unitCode, const std::string& name)
{
    IEventTypes* types = m_root ? m_root->GetEventTypes() : nullptr;
    if (!types) {
        return 0;
    }
    const int base = types->FindByName(baseName);
    const int unit = types->FindUnit(unitCode);
    // Zero means "not found" for the type and for the unit alike.
    return base == 0 || unit == 0 ? 0 : RegisterEvent(base, description, unit, name);
}

int CModuleRetyper::RegisterEvent(int baseType, const std::string& description, int unit,
                                  const std::string& name)
{
    IEventTypes* types = m_root ? m_root->GetEventTypes() : nullptr;
    // The index range is tested before the name is asked for, and both before the record is
    // dereferenced below. Type 0 and unit 0 are refused because zero stands for "none".
    if (!types || baseType <= 0 || baseType >= types->GetCount() || !types->GetName(baseType) || unit <= 0 ||
        unit >= CEventUnits::Count) {
        return 0;
    }
    // What is not set below is taken over from the base type; the index is reset so that the copy
    // does not carry the base's own.
    CEventTypeRecord record = *types->GetRecord(baseType);
    record.index = 0;
    record.baseType = baseType;
    record.unit = unit;
    record.description = description;
    record.name = name;
    // Types made by the command come without a name. The generated one is written to the file, so
    // the next Start registers the type under the same name again.
    if (record.name.empty()) {
        std::string guid;
        IZnrCommon* common = m_root->GetCommon();
        if (!common || !common->MakeGuidText(guid)) {
            return 0;
        }
        record.name = "RT_" + guid;
    }
    const int id = types->Register(record, false);
    if (id != 0) {
        m_types.push_back(id);
    }
    return id;
}

bool CModuleRetyper::IsRetypedType(int eventType) const
{
    return std::find(m_types.begin(), m_types.end(), eventType) != m_types.end();
}

bool CModuleRetyper::CreateRetypedSource(const DlgRetyperCreateData& choice)
{
    CMessageFilter* filter = m_root->GetMessageFilter();
    CDispatcher* dispatcher = m_root->GetDispatcher();
    CEventGroups* groups = m_root->GetEventGroups();
    // A mapped source would keep its mapping: its events would never reach a new type.
    if (!filter || !dispatcher || !groups || filter->FindSource(choice.source)) {
        return false;
    }
    // Registration comes before any change to the filter or the dispatcher, so a failure leaves
    // both as they were.
    const int type = RegisterEvent(choice.source.eventType, choice.description, choice.unit, {});
    if (type == 0) {
        return false;
    }
    // The target differs from the source in its event type alone.
    CSourceAddress target = choice.source;
    target.eventType = type;
    // The rule maps the source's address to the target, and the move takes the existing source
    // there. The groups are rebuilt last, when the source has its new address.
    filter->Add(choice.source, {}, target, {});
    dispatcher->MoveEventSource(choice.source, target);
    groups->Rebuild();
    return true;
}

bool CModuleRetyper::UndoRetypedSource(const DlgRetyperDeleteData& choice)
{
    CMessageFilter* filter = m_root->GetMessageFilter();
    CDispatcher* dispatcher = m_root->GetDispatcher();
    CEventGroups* groups = m_root->GetEventGroups();
    if (!filter || !dispatcher || !groups) {
        return false;
    }
    // The rule goes first, then the source moves back from target to source. The type itself stays
    // registered and listed, so it is still saved.
    filter->Remove(choice.source);
    dispatcher->MoveEventSource(choice.target, choice.source);
    groups->Rebuild();
    return true;
}

std::string CModuleRetyper::ConfigPath(const std::string& folder) const
{
    const std::string directory = folder.empty() && m_root ? m_root->GetConfigDirectory() : folder;
    // Without a folder and without a configuration directory there is no path; callers take the
    // empty text as "no file".
    if (directory.empty()) {
        return {};
    }
    return (std::filesystem::path(directory) / kFolder / kFileName).string();
}

bool CModuleRetyper::WriteConfiguration(const std::string& folder)
{
    const std::string path = ConfigPath(folder);
    std::error_code error;
    // Nothing to keep makes no file and no folder; a file that is there is emptied.
    if (!path.empty() && m_types.empty() && !std::filesystem::exists(path, error)) {
        return true;
    }
    IZnrCommon* common = m_root ? m_root->GetCommon() : nullptr;
    if (path.empty() || !common ||
        !common->CreateDirectoryTree(std::filesystem::path(path).parent_path().string())) {
        return false;
    }
    // Storing to another folder does not touch the unread file, so it needs no copy and stays
    // marked. If the copy fails, nothing is written and the original remains.
    if (!m_unreadFile.empty() && std::filesystem::path(path) == std::filesystem::path(m_unreadFile)) {
        // The blocks after the error were never read: the file goes aside before it is written over.
        if (!std::filesystem::copy_file(path, path + ".bak",
                                        std::filesystem::copy_options::overwrite_existing, error)) {
            return false;
        }
        // Cleared after one copy; otherwise the next save would replace the backup with the file
        // written below.
        m_unreadFile.clear();
    }
    return SaveTextFile(path, FileText());
}

std::string CModuleRetyper::FileText() const
{
    IEventTypes* types = m_root->GetEventTypes();
    std::string text;
    // The list is in order of registration, so a type based on another retyped type comes after
    // it, and Start can find the base by name when it reads the blocks in turn.
    for (const int id : m_types) {
        AppendFormat(text, "EVENT \"%s\" {\n", QuoteSafe(TextOr(types->GetName(id))).c_str());
        AppendFormat(text, "   BASE = \"%s\"\n",
                     QuoteSafe(TextOr(types->GetName(types->GetBaseType(id)))).c_str());
        AppendFormat(text, "   DESCRIPTION = \"%s\"\n", QuoteSafe(TextOr(types->GetDescription(id))).c_str());
        AppendFormat(text, "   UNIT = \"%s\"\n", QuoteSafe(TextOr(types->GetUnitCodeOf(id))).c_str());
        text += "}\n\n";
    }
    return text;
}

bool CModuleRetyper::IsVdbOpen() const
{
    const IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    return vdb && vdb->IsOpen();
}
