/*
 * Shows one of seven borrowed pictures, picked by the size index: measuring hands the picture's
 * size to the base class, and both drawing forms start at the cell's position.
 */
#include "instruments/ui/bitmap_indicator.h"

#include <QImage>

namespace {

constexpr QRgb kTransparent = qRgb(0, 255, 255);

} // namespace

const QImage* CBitmapIndicator::Picture(int index) const
{
    // An index outside 0 to 6 gives null just as an empty entry does, so callers test one case.
    return index >= 0 && index < kSizes ? m_bitmaps[std::size_t(index)] : nullptr;
}

QSize CBitmapIndicator::Measure(CDC&, int index)
{
    const QImage* picture = Picture(index);
    return StoreSize(picture ? picture->size() : QSize(0, 0));
}

void CBitmapIndicator::DrawContent(CDC& dc, int index)
{
    Erase(dc);
    if (const QImage* picture = Picture(index)) {
        DrawTransparentBitmap(dc, *picture, GetPosition().x(), GetPosition().y(), kTransparent);
    }
}

void CBitmapIndicator::DrawNoValue(CDC& dc, int index)
{
    if (const QImage* picture = Picture(index)) {
        dc.DrawImage(GetPosition(), picture->copy(QRect(QPoint(0, 0), GetSize())));
    }
}

void CBitmapIndicator::SetBitmaps(const Bitmaps& bitmaps)
{
    m_bitmaps = bitmaps;
    ClearMarks();
}
