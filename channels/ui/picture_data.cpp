/*
 * Empties a picture record, or moves one into another without copying pixels.
 */
#include "channels/ui/picture_data.h"

#include <utility>

void PICTURE_DATA::Release()
{
    if (!HasBitmap()) {
        return;
    }
    bitmap = QImage();
    width = 0;
    height = 0;
    text.clear();
}

void PICTURE_DATA::TakeFrom(PICTURE_DATA& other)
{
    // Otherwise this record keeps its own picture and takes only the text.
    if (other.HasBitmap()) {
        bitmap = std::exchange(other.bitmap, QImage());
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
    }
    text = std::exchange(other.text, std::string());
}
