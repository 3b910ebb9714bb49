#pragma once

class IViewClasses;

// Registers the windows that show a channel's fields without a sentence layout: the switch window
// ("SWITCH"), the strings, value and extra-fields windows ("STRINGS", "VALUES", "EXTRA") and the
// digital data window ("DIGITEX", and the NMEA module's transducer keys "XDRA" to "XDRV").
void RegisterFieldWindows(IViewClasses& viewClasses);
