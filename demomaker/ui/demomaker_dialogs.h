#pragma once

class IModuleDialogs;

// Registers the demo maker's dialogs under "DEMOMAKER": the configurations dialog 338 over the active
// window, and the one-page sheet "Demo Maker" of dialog 320 without a parent.
void RegisterDemoMakerDialogs(IModuleDialogs& dialogs);
