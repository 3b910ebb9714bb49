/*
 * Builds the switch record page: a use flag, counts of up to 2 channels and 32 sub channels, and
 * the record's layout.
 */
#include "dialogs/simulator/prop_simul_xdrs.h"

#include "simulator/simulator_settings.h"

CPropSimulXDRS::CPropSimulXDRS(SimXdrsPage& page) : CSimulatorPage(kResourceId, "XDRS")
{
    AddEdit(1090, "Number of channels", page.channels, 1, 2);
    AddCheck(1099, "Use It", page.use);
    AddEdit(1089, "Number of sub channels", page.subChannels, 1, 32);
    AddLabel("- - XDR, S, x.x, a, c - - c");
}
