#pragma once

#include "platform/colorref.h"

#include <QColor>
#include <QPalette>

// The one way between stored colours and Qt's.
QColor ToQColor(COLORREF colour);
COLORREF ToColorRef(const QColor& colour);

// The desktop's colours under the names the windows were drawn with; each is a role of the palette.
enum SysColorIndex : int
{
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_INACTIVEBORDER = 11,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
};

// From the application's palette unless one is given; black for an unknown index.
QColor GetSysColor(int index);
QColor GetSysColor(int index, const QPalette& palette);
COLORREF GetSysColorRef(int index);
