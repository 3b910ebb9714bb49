#pragma once

#include "instruments/ui/indicator.h"

#include <array>

class QImage;

// A cell showing a picture, one per size index of its window (entry = size index - 1), drawn with
// cyan see-through. The pictures belong to the window; an empty entry takes no room and draws
// nothing.
class CBitmapIndicator : public CIndicator
{
public:
    static constexpr int kSizes = 7;
    using Bitmaps = std::array<const QImage*, kSizes>;

    using CIndicator::CIndicator;

    int GetKind() const override { return 3; }
    QSize Measure(CDC& dc, int index) override;
    void DrawContent(CDC& dc, int index) override;
    // The picture copied as it is, cyan included.
    void DrawNoValue(CDC& dc, int index) override;

    void SetBitmaps(const Bitmaps& bitmaps);

private:
    const QImage* Picture(int index) const;

    Bitmaps m_bitmaps{};
};
