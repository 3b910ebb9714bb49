/*
 * Gives the channel properties sheet a factory that builds the CPT page around a CChCpt channel.
 */
#include "modules/cpt/ui/cpt_pages.h"

#include "dialogs/properties/channel_properties.h"
#include "modules/cpt/ch_cpt.h"
#include "modules/cpt/ui/cpt_prop_page.h"

void RegisterCptPages(CChannelProperties& properties)
{
    properties.SetPageFactory("CPT", [](CChannel& channel) -> std::unique_ptr<IChannelPropertyPage> {
        // A channel of another class casts to null and gets no page.
        auto* cpt = dynamic_cast<CChCpt*>(&channel);
        return cpt ? std::make_unique<CCptPropPage>(*cpt) : nullptr;
    });
}
