#pragma once

#include "support/fake_channel_windows.h"
#include "support/fake_clock.h"

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

class CChannel;
class CESrc;
class CModuleAzipod;
class CZennorith;
class TestRoot;

// The real root and modules with a recording of one Azipod unit imported and open, and every data
// window recording what reaches it. In its one minute the unit, main source 1200, sub source 1,
// reports its angle every second as two generic transducer readings, "Pod sin" and "Pod cos" (two
// "XDRG" sources), written with six decimals.
class AzipodWorld
{
public:
    AzipodWorld();
    ~AzipodWorld();
    AzipodWorld(const AzipodWorld&) = delete;
    AzipodWorld& operator=(const AzipodWorld&) = delete;

    // The root is there and the sources are found.
    bool IsReady() const { return root && module && sine && cosine; }
    // The "XDRG" source of the reading ("Pod sin" or "Pod cos") in the open VDB; null when none.
    static CESrc* Reading(CZennorith& root, const std::string& name);
    // The records of the open VDB's message filter.
    int RuleCount() const;
    // Plays the whole recording with the channel's window open; the updates that reached it.
    std::vector<FakeChannelWindows::Delivery> Play(CChannel& channel);

    // The recorded texts of the readings, in time order.
    std::vector<std::string> sines;
    std::vector<std::string> cosines;
    FakeChannelWindows windows;
    FakeClock clock;
    QTemporaryDir directory;
    std::unique_ptr<TestRoot> test;
    CZennorith* root = nullptr;
    CModuleAzipod* module = nullptr;
    CESrc* sine = nullptr;
    CESrc* cosine = nullptr;
};
