/*
 * Registers the module and its channel type, and keeps the one link that the CPT channels share,
 * with m_linkOpen making repeated opening or closing a success that leaves the link untouched.
 */
#include "modules/cpt/module_cpt.h"

#include "core/channel_types.h"
#include "core/izennorith.h"
#include "modules/cpt/ch_cpt.h"

namespace {

CChannel* MakeCptChannel()
{
    return new CChCpt;
}

} // namespace

CModuleCpt::CModuleCpt()
{
    // These replace the record's own defaults of port -1, 19200 baud and one stop bit.
    m_settings.portNumber = 5;
    m_settings.baudRate = 115200;
    m_settings.stopBitsCode = 1;
}

bool CModuleCpt::Init(IZennorith* root)
{
    m_root = root;
    RegisterTypes();
    return true;
}

void CModuleCpt::RegisterTypes()
{
    m_root->RegisterModule(GetName(), this);
    IChannelTypes* types = m_root->GetChannelTypes();
    if (!types) {
        return;
    }
    const int type = RegisterChannelType(
        *types, {"CPT", "CPT", {"PROP", "OTHE"}, 2, {"DIGITEX", "VALUES", "TEXT"}, 0, 0, &MakeCptChannel});
    // The class is known by the type that makes it.
    types->AddNamedValue("CPT", type);
}

bool CModuleCpt::OpenLink()
{
    // CComPort::Open fails with kAlreadyOpen on an open link, so a second request is answered
    // here.
    if (m_linkOpen) {
        return true;
    }
    m_linkOpen = m_link.Open(m_settings, kClassName);
    return m_linkOpen;
}

bool CModuleCpt::CloseLink()
{
    if (!m_linkOpen) {
        return true;
    }
    if (!m_link.Close()) {
        return false;
    }
    m_linkOpen = false;
    return true;
}

bool CModuleCpt::Send(const std::uint8_t* bytes, std::size_t count)
{
    return !m_linkOpen || m_link.Send(bytes, count);
}
