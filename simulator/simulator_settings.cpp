/*
 * Supplies the default output folder, switches all kinds and events on or off together, and checks
 * the numeric settings. The recording writer runs the check before creating anything and shows a
 * non-empty result to the user as the reason for stopping.
 */
#include "simulator/simulator_settings.h"

#include <cstdlib>
#include <initializer_list>

std::string SimulatorSettings::DefaultSimulatorLocation()
{
    // An unset HOME gives null, which std::string must not receive; unset or empty, the result
    // starts at the file system root.
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "") + "/ZennorithData/";
}

void SetAllKindFlags(SimulatorSettings& s, bool use)
{
    s.alarms.use = use;
    s.rpm.use = use;
    s.xdrs.use = use;
    s.proprietary.use = use;
    SimErrorEventPage& e = s.errors;
    e.alarmEvents = e.use = e.errorEvents = e.systemEvents = use;
    SimNavigationPage& n = s.navigation;
    // Pointers let the loop set the page's own fields rather than copies. A new flag must be added
    // to the list by hand.
    for (bool* flag : {&n.dbk, &n.dbs, &n.dbt, &n.dpt, &n.gga, &n.gll, &n.gns, &n.hdg, &n.hdt, &n.htc, &n.htd,
                       &n.mwv, &n.rsa, &n.vbw, &n.vtg, &n.zda}) {
        *flag = use;
    }
    SimXdrgPage& g = s.xdrg;
    for (bool* flag : {&g.generic, &g.angle, &g.temperature, &g.displacement, &g.freq, &g.hum, &g.current,
                       &g.force, &g.pressure, &g.xdrr, &g.tacho, &g.xdru, &g.voltage}) {
        *flag = use;
    }
}

namespace {

struct RangeCheck
{
    const char* name;
    int value;
    int low;
    int high;
};

} // namespace

std::string ValidateSimulatorSettings(const SimulatorSettings& s)
{
    // Both bounds are allowed, and pages are checked even when switched off. The time step's
    // minimum of 1 matters because the writer divides by it and advances its loop by it.
    const RangeCheck checks[] = {
        {"Time interval, msec", s.timeStep, 1, 100000},
        {"Start VDB dir Number", s.firstFolder, 0, 99999999},
        {"ALR: Number of channels", s.alarms.channels, 1, 2},
        {"ALR: Number of sub channels", s.alarms.subChannels, 1, 2},
        {"ALR: Number of IDs", s.alarms.identifiers, 1, 4},
        {"RPM: Number of channels", s.rpm.channels, 1, 9},
        {"RPM: Number of engines/shafts", s.rpm.engines, 1, 10},
        {"RPM: Number of sub channels", s.rpm.subChannels, 1, 99},
        {"XDRG: Channels Number", s.xdrg.channels, 1, 2},
        {"XDRG: Sub Number", s.xdrg.subChannels, 1, 4},
        {"XDRS: Number of channels", s.xdrs.channels, 1, 2},
        {"XDRS: Number of sub channels", s.xdrs.subChannels, 1, 32},
        {"DBK - ZDA: Channels Number", s.navigation.channels, 1, 2},
        {"DBK - ZDA: Sub Number", s.navigation.subChannels, 1, 4},
        {"PXOVQ, PABB: Number of channels", s.proprietary.channels, 1, 2},
        {"PXOVQ, PABB: Number of sub channels", s.proprietary.subChannels, 1, 2},
    };
    // Stops at the first failure, so table order decides which one is reported. A step of 0 gives
    // "Time interval, msec must be from 1 to 100000."
    for (const RangeCheck& c : checks) {
        if (c.value < c.low || c.value > c.high) {
            return std::string(c.name) + " must be from " + std::to_string(c.low) + " to " +
                   std::to_string(c.high) + ".";
        }
    }
    return {};
}
