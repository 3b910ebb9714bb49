#pragma once

#include "platform/rect.h"

#include <QPoint>
#include <QRect>

// A RECT leaves out its right and bottom edge; a QRect built from two corners holds them.
inline QRect ToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

inline RECT ToRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

// `rect` made no larger than `area` and moved the least way that puts it within `area`.
QRect FittedWithin(QRect rect, const QRect& area);

// Alignment flags of AlignRect: vertical in the low four bits, horizontal in the next four.
enum AlignRectFlags : unsigned
{
    kAlignTop = 0x01,
    kAlignBottom = 0x02,
    kAlignVCentre = 0x03,
    kAlignLeft = 0x10,
    kAlignRight = 0x20,
    kAlignHCentre = 0x30,
};

// The offset that moves `rect` into alignment with `reference`; an axis without a known flag
// gets 0.
QPoint AlignRect(const QRect& rect, const QRect& reference, unsigned flags);
