#pragma once

#include "channels/ichannel_properties.h"

#include <functional>
#include <map>
#include <string>

// Makes a channel kind's page of the channel properties sheet, bound to the channel.
using ChannelPageFactory = std::function<std::unique_ptr<IChannelPropertyPage>(CChannel& channel)>;

// The program's channel properties: the sheet is the program's dialog 187 (IDialogs), shown while the
// program has it; the pages come from the factories registered under channel-type names.
class CChannelProperties final : public IChannelProperties
{
public:
    static constexpr int kSheetDialog = 187;

    bool CanEdit() const override;
    int Edit(CChannel& channel) override;
    std::unique_ptr<IChannelPropertyPage> CreatePage(CChannel& channel) override;

    void SetPageFactory(const std::string& channelType, ChannelPageFactory factory);

private:
    std::map<std::string, ChannelPageFactory> m_factories;
};
