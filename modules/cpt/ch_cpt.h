#pragma once

#include "channels/channel.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class IModuleCpt;
struct CPT_LINK_SETTINGS;

// A channel of the type "CPT": shows its events like any channel and, while it is enabled, hands the
// raw text of each (its own line, or its parent's) to the CPT module's link. Its page of the channel
// properties sheet starts and stops the link and sets the enabled flag.
class CChCpt : public CChannel
{
public:
    CChCpt();
    ~CChCpt() override;

    // Finds the module "CPT".
    bool Initialize() override;
    void ProcessEvent(CEvent* event) override;
    // Made on first use by the program's channel properties; every call counts one user.
    IChannelPropertyPage* GetPropertyPage() override;
    bool ReleasePropertyPage() override;

    // The module's link operations; false, null or nothing without the module.
    bool OpenLink();
    bool CloseLink();
    bool IsLinkOpen() const;
    CPT_LINK_SETTINGS* GetSettings();
    bool Send(const std::uint8_t* bytes, std::size_t count);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    std::unique_ptr<IChannelPropertyPage> m_page;
    int m_pageUsers = 0;
    bool m_enabled = true;
    IModuleCpt* m_module = nullptr;
};
