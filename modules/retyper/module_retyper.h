#pragma once

#include "core/vdr_module.h"

#include <string>
#include <vector>

struct DlgRetyperCreateData;
struct DlgRetyperDeleteData;

// The module "RETYPER": event types of the user's making, each a copy of a recorded type under its
// own name, description and unit, kept in "retyper/config.znr" of the configuration directory. Its
// commands give one event source of the open VDB such a type (32700), through a rule of the VDB's
// message filter, and undo that (32701); their dialogs come through the module-dialog seam.
class CModuleRetyper : public CVdrModule
{
public:
    static constexpr int kCreateCommand = 32700;
    static constexpr int kUndoCommand = 32701;

    bool Init(IZennorith* root) override;
    // Registers the types of the configuration file; false only when the file is there and does not
    // parse, after the blocks before the error have been registered.
    bool Start() override;
    // Writes the listed types; with none listed and no file there, writes nothing.
    bool SaveSettings() override;
    // The same under the folder; an empty folder means the configuration directory.
    bool StoreConfiguration(const std::string& folder) override;
    void OnCommand(int id) override;
    void OnUpdateCommandUI(int id, CCmdUI& state) override;
    const char* GetName() const override { return "RETYPER"; }
    std::string GetConfigFiles() const override { return {}; }

    // Registers a type by the names of its base type and unit code; 0, registering nothing, when either
    // is unknown.
    int AddRetypedEvent(const std::string& baseName, const std::string& description,
                        const std::string& unitCode, const std::string& name);
    // A copy of the base type with the unit and description, named "RT_" and a new GUID text when the
    // name is empty. A name that is registered already gives that type, unchanged, and lists it again.
    // 0 when the base type or the unit is not valid.
    int RegisterEvent(int baseType, const std::string& description, int unit, const std::string& name);
    bool IsRetypedType(int eventType) const;
    // The retyped types in the order of their registration, as the file lists them.
    const std::vector<int>& GetRetypedTypes() const { return m_types; }

    // What the commands do after their dialogs' OK. The source gets a type of its own unless the
    // message filter maps it already; false then, with nothing registered or moved.
    bool CreateRetypedSource(const DlgRetyperCreateData& choice);
    bool UndoRetypedSource(const DlgRetyperDeleteData& choice);

private:
    std::string ConfigPath(const std::string& folder) const;
    bool WriteConfiguration(const std::string& folder);
    std::string FileText() const;
    bool IsVdbOpen() const;

    IZennorith* m_root = nullptr;
    std::vector<int> m_types;
    // The file that did not parse at Start; kept as ".bak" before it is first written over.
    std::string m_unreadFile;
};
