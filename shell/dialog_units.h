#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// A dialog's layout is given in dialog units: a quarter of the average character width of the
// dialog's font across, an eighth of its height down.
QSize DialogBaseUnits(const QFont& font);
// Rounded to the nearest pixel, halves away from zero.
QRect MapDialogRect(const QRect& units, QSize baseUnits);
// The font a dialog names by face and point size, at the desktop's 96 pixels to the inch.
QFont DialogFont(const QString& faceName, int pointSize);
