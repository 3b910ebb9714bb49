/*
 * Shifts a popup's rectangle into the screen without resizing it.
 */
#include "shell/controls/popup_placement.h"

QRect KeepPopupOnScreen(QRect window, QSize screen, int pickerHeight)
{
    const int right = window.x() + window.width();
    if (right > screen.width()) {
        window.translate(screen.width() - right, 0);
    }
    // Tested last, so a popup wider than the screen keeps its left edge visible.
    if (window.x() < 0) {
        window.moveLeft(0);
    }
    if (window.y() + window.height() > screen.height()) {
        window.translate(0, -(pickerHeight + window.height()));
    }
    return window;
}
