/*
 * Builds the page that chooses the transducer kinds to simulate, with two bounded numbers and a
 * check box per kind tied to its own flag in the caller's structure.
 */
#include "dialogs/simulator/prop_simul_xdrg.h"

#include "simulator/simulator_settings.h"

CPropSimulXDRG::CPropSimulXDRG(SimXdrgPage& page) : CSimulatorPage(kResourceId, "XDRG")
{
    AddEdit(1090, "Channels Number", page.channels, 1, 2);
    AddEdit(1089, "Sub Number", page.subChannels, 1, 4);
    AddCheck(1175, "- - XDR, G, x.x, a, c - - c", page.generic);
    AddCheck(1101, "- - XDR, A, x.x, a, c - - c", page.angle);
    AddCheck(1102, "- - XDR, C, x.x, a, c - - c", page.temperature);
    AddCheck(1103, "- - XDR, D, x.x, a, c - - c", page.displacement);
    AddCheck(1104, "- - XDR, F, x.x, a, c - - c", page.freq);
    AddCheck(1105, "- - XDR, H, x.x, a, c - - c", page.hum);
    AddCheck(1106, "- - XDR, I, x.x, a, c - - c", page.current);
    AddCheck(1107, "- - XDR, N, x.x, a, c - - c", page.force);
    AddCheck(1108, "- - XDR, P, x.x, a, c - - c", page.pressure);
    AddCheck(1109, "- - XDR, R, x.x, a, c - - c", page.xdrr);
    AddCheck(1110, "- - XDR, T, x.x, a, c - - c", page.tacho);
    // After the generic kind G the boxes follow the alphabet of their letters, not their
    // identifiers, which is why 1112 comes before 1111.
    AddCheck(1112, "- - XDR, U, x.x, a, c - - c", page.xdru);
    AddCheck(1111, "- - XDR, V, x.x, a, c - - c", page.voltage);
    AddCheck(1177, "multi XDR", page.multiXdr);
}
