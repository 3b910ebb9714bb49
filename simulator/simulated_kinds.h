#pragma once

#include <array>

struct SimulatorSettings;

// The 34 record kinds of a simulated recording, in the order one time step writes them.
enum class SimKind
{
    Alr,
    Rpm,
    Gns,
    Gll,
    Gga,
    Hdg,
    Hdt,
    Rsa,
    Htc,
    Htd,
    Zda,
    Vtg,
    Vbw,
    Mwv,
    Dpt,
    Dbk,
    Dbs,
    Dbt,
    XdrSwitch,
    XdrAngle,
    XdrGeneric,
    XdrT,
    XdrC,
    XdrD,
    XdrH,
    XdrI,
    XdrF,
    XdrN,
    XdrP,
    XdrR,
    XdrU,
    XdrV,
    Pxovq,
    Pabb,
};

constexpr int kSimKindCount = 34;

struct SimKindInfo
{
    SimKind kind;
    int channelBase;
    const char* channelName;
    char xdrLetter; // transducer letter of the multi-value XDR kinds, else 0
};

// Rows in step order; index = static_cast<int>(kind).
const std::array<SimKindInfo, kSimKindCount>& SimKindTable();
// The order in which the description file lists the kinds.
const std::array<SimKind, kSimKindCount>& SimDescriptionOrder();

// Counts a kind walks, innermost first: identifiers (ALR) or engines (RPM), else 1; sub channels;
// channels.
struct SimKindCounts
{
    int inner;
    int subChannels;
    int channels;
};

bool IsSimKindEnabled(const SimulatorSettings& settings, SimKind kind);
SimKindCounts SimKindCountsOf(const SimulatorSettings& settings, SimKind kind);
inline bool IsProprietaryKind(SimKind kind)
{
    return kind == SimKind::Pxovq || kind == SimKind::Pabb;
}
