#pragma once

class IModuleDialogs;

// Registers the retyper's dialogs 311 and 312 under "RETYPER", each over the active window.
void RegisterRetyperDialogs(IModuleDialogs& dialogs);
