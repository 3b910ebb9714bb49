#pragma once

class IViewClasses;

// Registers the windows of the data-window framework with the view-class registry: "NULL" and
// "TEXT" (text window), "MESSAGES" (message window) and "PXOVQ" (alarm-central text window), and lets
// the channels reach a text window's lines.
void RegisterDataWindows(IViewClasses& viewClasses);
