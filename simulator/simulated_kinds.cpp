/*
 * Describes each record kind to the recording writer: its channel numbers and name, whether the
 * settings switch it on, and how many records make up one cycle. The writer goes through the table
 * at every time step and through the description order once per generation, asking the two switch
 * functions about the kinds it meets. Nothing here keeps state, so the functions can be called in
 * any order.
 */
#include "simulator/simulated_kinds.h"

#include "simulator/simulator_settings.h"

namespace {

using K = SimKind;

// A record's channel is channelBase plus an index from 0, so bases must stay further apart than
// the channel counts: RPM with 9 channels uses 200 to 208. Row order follows the enum, not the
// base, which is why 1300 stands before 1100.
constexpr std::array<SimKindInfo, kSimKindCount> kKinds = {{
    {K::Alr, 100, "Alarm", 0},
    {K::Rpm, 200, "Revolutions", 0},
    {K::Gns, 300, "GNS Coordinates", 0},
    {K::Gll, 310, "GLL Coordinates", 0},
    {K::Gga, 320, "GGA Coordinates", 0},
    {K::Hdg, 400, "HDG Heading", 0},
    {K::Hdt, 410, "HDT Heading", 0},
    {K::Rsa, 500, "RSA Rudder", 0},
    {K::Htc, 510, "HTC Rudder", 0},
    {K::Htd, 520, "HTD Rudder", 0},
    {K::Zda, 600, "Time", 0},
    {K::Vtg, 700, "Hading", 0},
    {K::Vbw, 800, "Speed", 0},
    {K::Mwv, 900, "Wind", 0},
    {K::Dpt, 1000, "Depth", 0},
    {K::Dbk, 1010, "Depth", 0},
    {K::Dbs, 1020, "Depth", 0},
    {K::Dbt, 1030, "Depth", 0},
    {K::XdrSwitch, 1300, "Switch", 0},
    {K::XdrAngle, 1100, "Angle", 0},
    {K::XdrGeneric, 1200, "Generic", 0},
    {K::XdrT, 1400, "Tacho", 'T'},
    {K::XdrC, 1500, "Temperature", 'C'},
    {K::XdrD, 1600, "Displacement", 'D'},
    {K::XdrH, 1700, "Hum", 'H'},
    {K::XdrI, 1800, "Current", 'I'},
    {K::XdrF, 1900, "Freq", 'F'},
    {K::XdrN, 2000, "Force", 'N'},
    {K::XdrP, 2100, "Pressure", 'P'},
    {K::XdrR, 2200, "XDRR", 'R'},
    {K::XdrU, 2300, "XDRU", 'U'},
    {K::XdrV, 2400, "Voltage", 'V'},
    {K::Pxovq, 2500, "PXOVQ", 0},
    {K::Pabb, 2600, "PABB", 0},
}};

// A kind left out here would still be recorded but not described. The array size does not catch
// that, because missing entries become Alr.
constexpr std::array<SimKind, kSimKindCount> kDescriptionOrder = {
    K::Dbk,       K::Dbs,        K::Dbt,      K::Gns,  K::Gll,  K::Gga,   K::Hdg,  K::Hdt,  K::Rsa,
    K::Htc,       K::Htd,        K::Zda,      K::Vtg,  K::Vbw,  K::Mwv,   K::Dpt,  K::Alr,  K::Rpm,
    K::XdrSwitch, K::XdrGeneric, K::XdrAngle, K::XdrT, K::XdrC, K::XdrD,  K::XdrH, K::XdrI, K::XdrF,
    K::XdrN,      K::XdrP,       K::XdrR,     K::XdrU, K::XdrV, K::Pxovq, K::Pabb,
};

// Lookups use the kind's number as index, so a misplaced row would give one kind another's
// channels. A short table fails too: its empty rows hold Alr, number 0.
constexpr bool TableIsInStepOrder()
{
    for (int i = 0; i < kSimKindCount; ++i) {
        if (static_cast<int>(kKinds[static_cast<std::size_t>(i)].kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(TableIsInStepOrder());

} // namespace

const std::array<SimKindInfo, kSimKindCount>& SimKindTable()
{
    return kKinds;
}

const std::array<SimKind, kSimKindCount>& SimDescriptionOrder()
{
    return kDescriptionOrder;
}

bool IsSimKindEnabled(const SimulatorSettings& s, SimKind kind)
{
    const SimNavigationPage& n = s.navigation;
    const SimXdrgPage& g = s.xdrg;
    switch (kind) {
    case K::Alr:
        return s.alarms.use;
    case K::Rpm:
        return s.rpm.use;
    case K::Gns:
        return n.gns;
    case K::Gll:
        return n.gll;
    case K::Gga:
        return n.gga;
    case K::Hdg:
        return n.hdg;
    case K::Hdt:
        return n.hdt;
    case K::Rsa:
        return n.rsa;
    case K::Htc:
        return n.htc;
    case K::Htd:
        return n.htd;
    case K::Zda:
        return n.zda;
    case K::Vtg:
        return n.vtg;
    case K::Vbw:
        return n.vbw;
    case K::Mwv:
        return n.mwv;
    case K::Dpt:
        return n.dpt;
    case K::Dbk:
        return n.dbk;
    case K::Dbs:
        return n.dbs;
    case K::Dbt:
        return n.dbt;
    case K::XdrSwitch:
        return s.xdrs.use;
    case K::XdrAngle:
        return g.angle;
    case K::XdrGeneric:
        return g.generic;
    case K::XdrT:
        return g.tacho;
    case K::XdrC:
        return g.temperature;
    case K::XdrD:
        return g.displacement;
    case K::XdrH:
        return g.hum;
    case K::XdrI:
        return g.current;
    case K::XdrF:
        return g.freq;
    case K::XdrN:
        return g.force;
    case K::XdrP:
        return g.pressure;
    case K::XdrR:
        return g.xdrr;
    case K::XdrU:
        return g.xdru;
    case K::XdrV:
        return g.voltage;
    case K::Pxovq:
    case K::Pabb:
        return s.proprietary.use;
    }
    // Reached only by a value that is no enumerator.
    return false;
}

SimKindCounts SimKindCountsOf(const SimulatorSettings& s, SimKind kind)
{
    switch (kind) {
    case K::Alr:
        // Innermost count first. With 4 identifiers, 2 sub channels and 2 channels a cycle takes
        // 16 steps, as a step writes one record per enabled kind.
        return {s.alarms.identifiers, s.alarms.subChannels, s.alarms.channels};
    case K::Rpm:
        return {s.rpm.engines, s.rpm.subChannels, s.rpm.channels};
    case K::XdrSwitch:
        return {1, s.xdrs.subChannels, s.xdrs.channels};
    case K::Pxovq:
    case K::Pabb:
        return {1, s.proprietary.subChannels, s.proprietary.channels};
    default:
        break;
    }
    // Relies on enum order: the kinds from XdrAngle to XdrV share the XDRG counts, while Pxovq and
    // Pabb, which also compare greater, have already returned.
    if (kind >= K::XdrAngle) {
        return {1, s.xdrg.subChannels, s.xdrg.channels};
    }
    return {1, s.navigation.subChannels, s.navigation.channels};
}
