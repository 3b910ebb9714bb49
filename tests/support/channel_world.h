#pragma once

#include "channels/channels_list.h"
#include "support/fake_channel_windows.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"

#include <memory>
#include <string>
#include <vector>

class CModuleVdrBaseMessages;

// What the channel tests stand on: a root with the recorder base module's channel and event types
// (and "HDG_TH", a real of the GENERIC channel type), a small source tree, an open VDB, the channels'
// fake main frame, the scripted user interface and the list under test.
//
// Source tree: 1/0/0 HDG_TH and NMEA, 1/1/0 TEXT, 1/1/4 HDG_TH, 2/0/0 PICTURE, 999999999/0/0 AUDIO.
class ChannelWorld
{
public:
    ChannelWorld();
    ~ChannelWorld();
    ChannelWorld(const ChannelWorld&) = delete;
    ChannelWorld& operator=(const ChannelWorld&) = delete;

    CSourceAddress Address(int main, int sub, int index, const char* eventType) const;
    CESrc* Source(int main, int sub, int index, const char* eventType) const;
    // A channel of the type bound to the addresses, on pane 0 unless given.
    CChannel* Make(const std::string& type, std::vector<CSourceAddress> addresses,
                   const std::string& name = {}, int pane = 0);
    // A data event of the source with the text as its raw line.
    std::unique_ptr<CEvent> Event(CESrc* source, const char* text, int command = 0) const;

    FakeUserInterface ui;
    FakeChannelWindows windows;
    FakeRoot root;
    CModuleVdrBaseMessages* module;
    FakeVdb vdb{&root.dispatcher};
    std::unique_ptr<CChannelsList> list;
};
