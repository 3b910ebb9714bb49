/*
 * Assembles a fake root, a source tree and a channel list, with helpers that turn plain numbers
 * and type names into addresses, sources, channels and events. Construction order matters: module
 * types first, then the extra type, then the sources that look types up by name, and last the
 * list. The helpers all rely on those registered types or on that list.
 */
#include "support/channel_world.h"

#include "channels/channel.h"
#include "core/sources.h"
#include "events/event.h"
#include "modules/vdr_base/vdr_base.h"

ChannelWorld::ChannelWorld() : module(new CModuleVdrBaseMessages)
{
    root.userInterface = &ui;
    module->Init(&root);
    CEventTypeRecord heading;
    heading.name = "HDG_TH";
    heading.description = "True heading";
    heading.valueKind = 2;
    // Found by name, so the module's Init has to have registered the channel type already.
    heading.channelType = root.channelTypes.FindType("GENERIC");
    root.eventTypes.Register(heading, false);
    root.eventTypes.Finalise();
    root.channelTypes.Finalise();

    for (const CSourceAddress& address :
         {Address(1, 0, 0, "HDG_TH"), Address(1, 0, 0, "NMEA"), Address(1, 1, 0, "TEXT"),
          Address(1, 1, 4, "HDG_TH"), Address(2, 0, 0, "PICTURE"),
          Address(CSourceAddress::kRecorder, 0, 0, "AUDIO")}) {
        root.dispatcher.GetOrCreateEventSource(address);
    }
    // The list is owned here; the VDB only gets a plain pointer to it.
    vdb.channels = (list = std::make_unique<CChannelsList>(&root, &vdb)).get();
}

ChannelWorld::~ChannelWorld()
{
    // The list goes first, while the module, root and VDB it was built on still exist.
    list.reset();
    module->Destroy();
}

CSourceAddress ChannelWorld::Address(int main, int sub, int index, const char* eventType) const
{
    return {main, sub, index, root.eventTypes.FindByName(eventType)};
}

CESrc* ChannelWorld::Source(int main, int sub, int index, const char* eventType) const
{
    return root.dispatcher.FindEventSource(Address(main, sub, index, eventType));
}

CChannel* ChannelWorld::Make(const std::string& type, std::vector<CSourceAddress> addresses,
                             const std::string& name, int pane)
{
    SOURCES sources;
    for (const CSourceAddress& address : addresses) {
        sources.AddTail(address);
    }
    return list->CreateChannel(type, sources, name, {}, {}, {}, nullptr, pane, -1);
}

std::unique_ptr<CEvent> ChannelWorld::Event(CESrc* source, const char* text, int command) const
{
    // Only the source and command are set; address, time and value stay as the constructor leaves
    // them.
    auto event = std::make_unique<CEvent>(text);
    event->source = source;
    event->command = command;
    return event;
}
