#include "dialogs/app_dialogs.h"

#include "dialogs/simulator/simulate_vdr_files.h"

// Built without a parent, as the command that runs it has no window of its own.
int CAppDialogs::SimulateVdrFiles()
{
    CSimulateVDRFiles dialog;
    return dialog.DoModal();
}
