#pragma once

#include "core/izennorith.h"
#include "support/channel_world.h"

// The channel tests' world as the program's root, so that dialogs find its channel list.
class DialogWorld : public ChannelWorld
{
public:
    DialogWorld() : m_previous(GetZennorith())
    {
        root.channelsList = list.get();
        root.vdb = &vdb;
        SetZennorith(&root);
    }
    ~DialogWorld() { SetZennorith(m_previous); }
    DialogWorld(const DialogWorld&) = delete;
    DialogWorld& operator=(const DialogWorld&) = delete;

private:
    IZennorith* m_previous;
};
