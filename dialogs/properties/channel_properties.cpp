/*
 * Opens the properties sheet for a channel through IDialogs and makes its page with the factory
 * registered for its type; Edit answers IDCANCEL when the sheet cannot be shown.
 */
#include "dialogs/properties/channel_properties.h"

#include "channels/channel.h"
#include "dialogs/idialogs.h"
#include "platform/user_interface.h"

bool CChannelProperties::CanEdit() const
{
    return HasDialog(kSheetDialog);
}

int CChannelProperties::Edit(CChannel& channel)
{
    IDialogs* dialogs = GetDialogs();
    return CanEdit() && dialogs ? dialogs->ChannelProperties(&channel) : int(IDCANCEL);
}

// A missing factory and an empty one both give null, since calling an empty std::function throws.
std::unique_ptr<IChannelPropertyPage> CChannelProperties::CreatePage(CChannel& channel)
{
    const auto it = m_factories.find(channel.GetTypeName());
    return it == m_factories.end() || !it->second ? nullptr : it->second(channel);
}

void CChannelProperties::SetPageFactory(const std::string& channelType, ChannelPageFactory factory)
{
    m_factories[channelType] = std::move(factory);
}
