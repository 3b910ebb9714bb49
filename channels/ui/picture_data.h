#pragma once

#include <QImage>
#include <string>

// A loaded picture, or the message of a load that failed.
struct PICTURE_DATA
{
    QImage bitmap;
    int width = 0;
    int height = 0;
    std::string text;

    bool HasBitmap() const { return !bitmap.isNull(); }
    // Drops the picture and its text; a record without a picture keeps its text.
    void Release();
    // Takes the other's picture, when it has one, and always its text; the other is left empty.
    void TakeFrom(PICTURE_DATA& other);
};
