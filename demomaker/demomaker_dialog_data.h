#pragma once

#include <string>

// The demo maker's dialogs, run through the module-dialog seam under the name "DEMOMAKER". The wizard
// and the configurations dialog work on the module itself (their record is the CModuleDemoMaker).
inline constexpr int kDlgDemoMakerWizard = 0; // the wizard sheet "Demo Maker", no number of its own
inline constexpr int kDlgDemoMakerSaveConfiguration = 320; // "Save current database configuration"
inline constexpr int kDlgDemomakerConfigs = 338;           // "Configurations"

// Dialog 320 after IDOK: the name the open VDB's configuration is stored under.
struct DemoMakerSaveConfigurationData
{
    std::string name;
};
