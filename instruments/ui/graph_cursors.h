#pragma once

#include <QCursor>

// The mouse cursors of the multi-layer graph window, drawn here: the measure cursor (245), fully
// transparent so that only the window's crosshair shows, and the magnifiers with a plus (246) and a
// minus sign (247), hot spot at the lens's centre.
QCursor MeasureCursor();
QCursor ZoomInCursor();
QCursor ZoomOutCursor();
