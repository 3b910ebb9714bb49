/*
 * Builds the revolution page: a use flag and counts of up to 9 channels, 10 engines or shafts and
 * 99 sub channels.
 */
#include "dialogs/simulator/prop_simul_rpm.h"

#include "simulator/simulator_settings.h"

CPropSimulRPM::CPropSimulRPM(SimRpmPage& page) : CSimulatorPage(kResourceId, "RPM")
{
    AddEdit(1090, "Number of channels", page.channels, 1, 9);
    AddCheck(1099, "Use It", page.use);
    AddEdit(1092, "Number of engines/shafts", page.engines, 1, 10);
    AddEdit(1089, "Number of sub channels", page.subChannels, 1, 99);
}
