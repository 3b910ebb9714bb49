#pragma once

class QWidget;

// Widens the window, and keeps it from being narrowed, so that the window manager's caption shows its
// whole title beside the caption's icon and buttons.
void FitCaptionToTitle(QWidget& window);
