/*
 * Builds the alarm page from a use box, a style list, three bounded numbers and a sample of the
 * record's layout, all editing the caller's structure.
 */
#include "dialogs/simulator/prop_simul_alarms.h"

#include "simulator/simulator_settings.h"

CPropSimulAlarms::CPropSimulAlarms(SimAlarmPage& page) : CSimulatorPage(kResourceId, "ALR")
{
    AddCheck(1047, "Use It", page.use);
    AddList(1049, "Data style", page.dataStyle, {"Random", "Run light", "Counter", "Grey"});
    AddEdit(1090, "Number of channels", page.channels, 1, 2);
    AddEdit(1089, "Number of sub channels", page.subChannels, 1, 2);
    AddEdit(1091, "Number of IDs", page.identifiers, 1, 4);
    AddLabel("- - ALR, hhmmss.ss, xxx, A, A, c-c");
}
