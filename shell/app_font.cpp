/*
 * Builds a QFont from a face name and a signed height, turning a cell height into a pixel size by
 * measuring trial fonts, and hands it over only when it resolves to a family.
 */
#include "shell/app_font.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

// The largest pixel size whose cell height does not pass `height` (at least 1).
int PixelSizeForCellHeight(QFont font, int height)
{
    font.setPixelSize(height);
    const int measured = QFontMetrics(font).height();
    // Scales by the measured ratio to start near the answer: a height of 20 that measures 24
    // starts at 400 / 24 = 16.
    int size = measured > 0 ? std::max(1, height * height / measured) : height;
    for (;;) {
        font.setPixelSize(size + 1);
        if (QFontMetrics(font).height() > height) {
            break;
        }
        ++size;
    }
    for (font.setPixelSize(size); size > 1 && QFontMetrics(font).height() > height;) {
        font.setPixelSize(--size);
    }
    return size;
}

} // namespace

bool CreateAppFont(QFont& font, const QString& faceName, int height, bool bold)
{
    QFont made(faceName);
    made.setWeight(bold ? QFont::Bold : QFont::Normal);
    made.setItalic(false);
    made.setUnderline(false);
    made.setStrikeOut(false);
    made.setStyleStrategy(QFont::PreferAntialias);
    if (height < 0) {
        made.setPixelSize(-height);
    } else if (height > 0) {
        made.setPixelSize(PixelSizeForCellHeight(made, height));
    }
    if (QFontInfo(made).family().isEmpty()) {
        return false;
    }
    font = made;
    return true;
}
