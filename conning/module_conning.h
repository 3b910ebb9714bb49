#pragma once

#include "conning/imodule_conning.h"
#include "conning/indicator_properties.h"

#include <memory>
#include <string>

class IChannelTypes;
class IEventTypes;
class IConfigPage;

// The built-in module "CONNING": the channel type of the composite displays, the conning directory
// ("KOLT\Global" ConningDirectory), the layouts saved with the VDB configuration and copied into a
// configuration store, one default composite window per layout template, the event-type list
// "Event.znr" for layout authors, and the composite views' wizard page.
class CModuleConning final : public IModuleConning
{
public:
    static constexpr const char* kSection = "KOLT\\Global";
    static constexpr const char* kKey = "ConningDirectory";
    static constexpr const char* kTypeName = "CONNING";
    static constexpr const char* kEventList = "Event.znr";

    CModuleConning();
    ~CModuleConning() override;

    bool Init(IZennorith* root) override;
    bool LoadSettings() override;
    bool SaveSettings() override;
    // Every composite window's layout saved into the folder; false, with nothing written, where the
    // folder is no absolute path or the root's gate refuses it (IZennorith::MayWriteAt).
    bool SaveVdbConfiguration(const std::string& folder) override;
    bool StoreConfiguration(const std::string& folder) override;
    // Writes the event-type list into the conning directory where the root's gate lets it
    // (IZennorith::MayWriteAt), and adds one window per layout there.
    void FillDefaultConfiguration(SOURCES* lists) override;
    IConfigPage* CreateConfigPage() override;
    void ConfigPageClosed(bool ok) override;
    const char* GetName() const override { return kName; }
    std::string GetConfigFiles() const override { return {}; }

    const std::string& GetDirectory() const override { return m_directory; }
    void SetDirectory(const std::string& directory) override;
    int GetChannelType() const { return m_channelType; }

    // Adds the default window of one layout template, unless its vessel numbers disagree with the
    // vessel's (numbers of 0 agree with any).
    void AddDefaultWindow(const std::string& fileName, const ConningWindowInterface& vessel, SOURCES* lists);
    // The name, caption and vessel numbers of a stored (scrambled) layout, each as its first line
    // gives it; the thruster numbers stay as they are when their lines are missing.
    static void ReadVesselDescription(const std::string& path, ConningWindowInterface& window,
                                      std::string& caption);

private:
    IZennorith* m_root = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IChannelTypes* m_channelTypes = nullptr;
    int m_channelType = 0;
    std::string m_directory;
    std::unique_ptr<IConfigPage> m_page;
};
