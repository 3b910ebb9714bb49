#pragma once

class IViewClasses;

// Registers the AIS windows with the view-class registry under the keys of the AIS module's rows:
// "AIS" (text), "AIST" (table), "AISM" (map) and "AISMT" (map and table).
void RegisterAisWindows(IViewClasses& viewClasses);
