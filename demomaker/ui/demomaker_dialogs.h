#pragma once

class IModuleDialogs;

// Registers the demo maker's configurations dialog 338 under "DEMOMAKER", over the active window.
void RegisterDemoMakerDialogs(IModuleDialogs& dialogs);
