#pragma once

#include "core/vdr_module.h"
#include "modules/cpt/com_port.h"
#include "modules/cpt/cpt_link_settings.h"

#include <cstddef>
#include <cstdint>

// What the CPT channels and their page ask of the module "CPT": its one serial link to the port
// simulator and the link's settings.
class IModuleCpt
{
public:
    // True at once when the link is open; otherwise opens it with the module's settings.
    virtual bool OpenLink() = 0;
    virtual bool IsLinkOpen() const = 0;
    // True when the link was not open or closed now.
    virtual bool CloseLink() = 0;
    // True without sending while the link is closed; else whether the link took the bytes.
    virtual bool Send(const std::uint8_t* bytes, std::size_t count) = 0;
    // The module's own record; callers change it in place, and the next opening uses it.
    virtual CPT_LINK_SETTINGS* GetSettings() = 0;

protected:
    ~IModuleCpt() = default;
};

// The module "CPT" ("Com Port Translator"): forwards played recorder lines through a port of the
// port simulator. It registers the channel type "CPT", whose channels (CChCpt) send the raw text of
// every event they get; their page starts and stops the link. The link is closed at start.
class CModuleCpt : public CVdrModule, public IModuleCpt
{
public:
    static constexpr const char* kClassName = "Zennorith";

    CModuleCpt();

    bool Init(IZennorith* root) override;
    const char* GetName() const override { return "CPT"; }
    std::string GetConfigFiles() const override { return {}; }

    bool OpenLink() override;
    bool IsLinkOpen() const override { return m_linkOpen; }
    bool CloseLink() override;
    bool Send(const std::uint8_t* bytes, std::size_t count) override;
    CPT_LINK_SETTINGS* GetSettings() override { return &m_settings; }

    // The link, for its error code.
    CComPort& GetLink() { return m_link; }

private:
    void RegisterTypes();

    IZennorith* m_root = nullptr;
    CComPort m_link;
    bool m_linkOpen = false;
    CPT_LINK_SETTINGS m_settings;
};
