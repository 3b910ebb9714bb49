#pragma once

#include "conning/ch_conning.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"

// The open VDB's first composite channel; null when it has none.
inline CChConning* FirstConningChannel(IZennorith& root)
{
    IVdbChannelsList* list = root.GetChannelsList();
    for (ChannelPosition position = list->GetHeadPosition(); position != 0;) {
        if (auto* channel = dynamic_cast<CChConning*>(list->GetNext(position))) {
            return channel;
        }
    }
    return nullptr;
}
