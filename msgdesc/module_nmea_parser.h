#pragma once

#include "core/channel_types.h"
#include "core/vdr_module.h"

#include <map>
#include <memory>
#include <string>

class CMP_Struct;
class CMP_Message;
class IChannelTypes;
class IEventTypes;
class IModuleNmeaMessages;

// The module "NMEA-PARSER": sentences described in the files "nmea-parser/*.znr" of the configuration
// directory become event types decoded by their descriptions. It reads the files at its first
// initialisation (the stock ones are put there first when the folder is missing), waits until every
// name they require is registered by other modules, then compiles one expression per message and
// registers the described channel types, event types and sentence names. The dump of what it read,
// "msg-templates.out.txt", goes into the configuration directory.
class CModuleNmeaParser : public CVdrModule
{
public:
    CModuleNmeaParser();
    ~CModuleNmeaParser() override;

    // False while a required name is missing (the root tries again after the others).
    bool Init(IZennorith* root) override;
    // Copies the description files into the folder's "nmea-parser"; false when there are none or a
    // copy fails. Without a folder the files stay as they are.
    bool StoreConfiguration(const std::string& folder) override;
    const char* GetName() const override { return "NMEA-PARSER"; }
    std::string GetConfigFiles() const override { return {}; }
    // The description files whose required names are still missing, each with those names.
    std::string GetWaitingFor() const override;

    CMP_Struct& GetCatalogue() { return *m_catalogue; }
    // Registers the channel descriptions, then every message that has an expression.
    bool RegisterAllDescriptions();
    // The message's event type, its sentence name and its fields' event types; false when there is no
    // event type "NMEA".
    bool RegisterDescribedTypes(CMP_Message& message);

private:
    void ReadDescriptionFiles();
    // Drops the required names that are registered now; true when none is left.
    bool PruneRequiredNames();
    std::string DescriptionFolder() const;
    // The maker of the channels of the class registered under the name; null for the base class.
    ChannelFactory ClassFactory(const std::string& className) const;

    IZennorith* m_root = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IChannelTypes* m_channelTypes = nullptr;
    IModuleNmeaMessages* m_nmea = nullptr;
    std::unique_ptr<CMP_Struct> m_catalogue;
    // The file that required each name first.
    std::map<std::string, std::string> m_requiredBy;
    bool m_read = false;
    bool m_registered = false;
};
