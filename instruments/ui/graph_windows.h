#pragma once

class IViewClasses;

// Registers the graph windows with the view-class registry: "GRAPH" (one field against time) and
// "MULTY_G" (the static multi-layer graph).
void RegisterGraphWindows(IViewClasses& viewClasses);
