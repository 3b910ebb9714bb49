/*
 * Ties a channel to the CPT module's link: Initialize looks the module up by name, and each
 * event's raw text then goes to it as bytes without the closing zero. The link calls pass straight
 * through to the module and answer false or null while it is missing. The property page is shared
 * by its users under a count.
 */
#include "modules/cpt/ch_cpt.h"

#include "channels/ichannel_properties.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "modules/cpt/module_cpt.h"

#include <cstring>

CChCpt::CChCpt() = default;

CChCpt::~CChCpt() = default;

bool CChCpt::Initialize()
{
    CChannel::Initialize();
    IZennorith* root = GetZennorith();
    m_module = dynamic_cast<IModuleCpt*>(root ? root->FindModule("CPT") : nullptr);
    return true;
}

void CChCpt::ProcessEvent(CEvent* event)
{
    CChannel::ProcessEvent(event);
    const char* text = event ? event->GetRawText() : nullptr;
    if (m_enabled && m_module && text && *text) {
        m_module->Send(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
    }
}

IChannelPropertyPage* CChCpt::GetPropertyPage()
{
    if (!m_page) {
        if (IChannelProperties* properties = GetChannelProperties()) {
            m_page = properties->CreatePage(*this);
        }
    }
    // Only an existing page counts a user, so after a failed creation the count stays 0 and the
    // next call tries again.
    if (m_page) {
        ++m_pageUsers;
    }
    return m_page.get();
}

bool CChCpt::ReleasePropertyPage()
{
    if (m_pageUsers > 0 && --m_pageUsers == 0) {
        m_page.reset();
    }
    return !m_page;
}

bool CChCpt::OpenLink()
{
    return m_module && m_module->OpenLink();
}

bool CChCpt::CloseLink()
{
    return m_module && m_module->CloseLink();
}

bool CChCpt::IsLinkOpen() const
{
    return m_module && m_module->IsLinkOpen();
}

CPT_LINK_SETTINGS* CChCpt::GetSettings()
{
    return m_module ? m_module->GetSettings() : nullptr;
}

bool CChCpt::Send(const std::uint8_t* bytes, std::size_t count)
{
    return m_module && m_module->Send(bytes, count);
}
