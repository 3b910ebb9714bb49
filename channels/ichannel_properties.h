#pragma once

#include <memory>

class CChannel;

// A channel kind's page of the channel properties sheet, as the engine sees it. The user-interface
// layer's page classes implement it beside their widget base; the sheet finds the widget with a
// cross cast. The channel that hands a page out owns it, so the sheet hands it back unparented
// before it releases it.
class IChannelPropertyPage
{
public:
    virtual ~IChannelPropertyPage() = default;
};

// The channel properties sheet (dialog 187) and the pages of the channel kinds, as the channels
// reach them. The user-interface layer implements it and its main frame sets the program's as the
// target; without one no sheet is shown and no page is made.
class IChannelProperties
{
public:
    // The sheet can be shown.
    virtual bool CanEdit() const = 0;
    // Shows the sheet modally for the channel; IDOK when an Apply or OK of it passed, else IDCANCEL.
    virtual int Edit(CChannel& channel) = 0;
    // A new page for the channel, bound to it, made by the factory registered under its type's name;
    // null when there is none.
    virtual std::unique_ptr<IChannelPropertyPage> CreatePage(CChannel& channel) = 0;

protected:
    ~IChannelProperties() = default;
};

void SetChannelProperties(IChannelProperties* properties);
IChannelProperties* GetChannelProperties();
