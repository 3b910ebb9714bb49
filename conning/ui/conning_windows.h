#pragma once

class IViewClasses;

// Registers the composite display's window ("CONNING") with the view-class registry, installs the
// maker of the conning channels' displays and the creators of the indicator kinds.
void RegisterConningWindows(IViewClasses& viewClasses);
