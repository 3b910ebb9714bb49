#pragma once

#include <QFont>
#include <QString>

// Replaces `font` with the program's font of that face: a positive height is the cell height
// (QFontMetrics::height() at most that, as large as the face allows), a negative one the
// character height, 0 the face's usual size. Bold or normal weight, never italic, underlined or
// struck out, antialiased. False when no font of the face can be had.
bool CreateAppFont(QFont& font, const QString& faceName, int height, bool bold);
