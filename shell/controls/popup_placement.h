#pragma once

#include <QRect>
#include <QSize>

// A picker's popup opens at the picker's lower-left corner and stays on a screen of `screen`
// size: moved left or right into it, and above the picker (`pickerHeight` high) when it would
// pass the bottom.
QRect KeepPopupOnScreen(QRect window, QSize screen, int pickerHeight);
