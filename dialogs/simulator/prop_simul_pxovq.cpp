/*
 * Builds a page whose single use flag and pair of channel counts serve two record kinds, each
 * shown by a label with its layout.
 */
#include "dialogs/simulator/prop_simul_pxovq.h"

#include "simulator/simulator_settings.h"

CPropSimulPXOVQ::CPropSimulPXOVQ(SimProprietaryPage& page) : CSimulatorPage(kResourceId, "PXOVQ, PABB")
{
    AddCheck(1099, "Use It", page.use);
    AddEdit(1090, "Number of channels", page.channels, 1, 2);
    AddEdit(1089, "Number of sub channels", page.subChannels, 1, 2);
    AddLabel("PXOVQ, hhmmss.ss, xxx, A, A, c-c");
    AddLabel("PABB[A-Z], hhmmss.ss, c-c");
}
