/*
 * Converts a dialog template's font and unit rectangles to pixels; the base units measured from
 * the font are the scale for every rectangle.
 */
#include "shell/dialog_units.h"

#include "shell/app_font.h"

#include <QFontMetrics>
#include <cmath>

namespace {

int MulDiv(int value, int numerator, int denominator)
{
    return int(std::lround(double(value) * numerator / denominator));
}

} // namespace

QSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Averages over 52 letters, rounded: a total of 364 gives (14 + 1) / 2 = 7.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const QRect& units, QSize baseUnits)
{
    return {MulDiv(units.x(), baseUnits.width(), 4), MulDiv(units.y(), baseUnits.height(), 8),
            MulDiv(units.width(), baseUnits.width(), 4), MulDiv(units.height(), baseUnits.height(), 8)};
}

QFont DialogFont(const QString& faceName, int pointSize)
{
    QFont font;
    // At 96 pixels to the inch, 12 points become -16.
    CreateAppFont(font, faceName, -MulDiv(pointSize, 96, 72), false);
    return font;
}
