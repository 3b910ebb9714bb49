#pragma once

class IModuleDialogs;

// Registers the Azipod module's dialog 242 under "AZIPOD", over the active window.
void RegisterAzipodDialogs(IModuleDialogs& dialogs);
