#pragma once

#include "core/event_types.h"
#include "core/event_units.h"
#include "modules/retyper/module_retyper.h"
#include "support/fake_root.h"
#include "support/file_bytes.h"

#include <filesystem>
#include <string>

// The retyper on a root whose registry knows two recorded transducer types, "XDRG" and "XDRV", and
// whose configuration directory is the given one.
class RetyperWorld
{
public:
    explicit RetyperWorld(const std::filesystem::path& configDirectory)
    {
        root.directory = configDirectory.string();
        RegisterBase("XDRG", "Generic data");
        RegisterBase("XDRV", "Volume data");
        module.Init(&root);
    }

    IEventTypes& Types() { return root.eventTypes; }
    std::filesystem::path ConfigFile() const
    {
        return std::filesystem::path(root.directory) / "retyper" / "config.znr";
    }
    void WriteConfig(const std::string& bytes) const
    {
        std::filesystem::create_directories(ConfigFile().parent_path());
        WriteFileBytes(ConfigFile(), bytes);
    }
    // Name, base name, description and unit code of each listed type, one text per type.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> listed;
        for (const int id : module.GetRetypedTypes()) {
            IEventTypes& types = Types();
            listed.push_back(std::string(types.GetName(id)) + "|" + types.GetName(types.GetBaseType(id)) +
                             "|" + types.GetDescription(id) + "|" + types.GetUnitCodeOf(id));
        }
        return listed;
    }

    FakeRoot root;
    CModuleRetyper module;

private:
    void RegisterBase(const char* name, const char* description)
    {
        CEventTypeRecord record;
        record.name = name;
        record.description = description;
        record.valueKind = 2;
        record.displayWidth = 8;
        record.decimals = 3;
        record.groups = {8, 10, 0};
        record.channelType = 7;
        record.valueFormat = "%.3f";
        root.eventTypes.Register(record, false);
    }
};
