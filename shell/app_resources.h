#pragma once

#include <QPixmap>

// The program's own pictures by their resource number: a toolbar's strip of 17 x 17 buttons, one
// per button in the toolbar's order, or a bitmap. A null picture for an unknown number.
QPixmap LoadToolBarStrip(int resourceId);
QPixmap LoadAppBitmap(int resourceId);
// The program's icon of that number at its own size: 16 x 16 for the frames, 32 x 32 for the about box.
QPixmap LoadAppIcon(int resourceId);
