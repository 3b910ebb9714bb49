#pragma once

#include "modules/vdr_base/vdr_base.h"

class IZennorith;

// The module-wide values of "VDRBASE": written once by its initialisation, read by the callbacks.
struct VdrBaseState
{
    IZennorith* root = nullptr;
    int recordTypes[RECORD_CODE_COUNT] = {};
    LogDirectoryFn logDirectory = nullptr;
};

VdrBaseState& VdrBase();
