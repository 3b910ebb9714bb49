#include "shell/channel_page_factories.h"

#include "modules/cpt/ui/cpt_pages.h"

// One call per module's register function.
void RegisterChannelPages(CChannelProperties& properties)
{
    RegisterCptPages(properties);
}
