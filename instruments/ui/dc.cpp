/*
 * Carries the font and text colour itself and hands them to the painter at each text call, so they
 * can be selected without a picture. Without a painter the drawing calls do nothing, while
 * measuring and recording go on as usual.
 */
#include "instruments/ui/dc.h"

#include "platform/codepage.h"

#include <QPainter>
#include <algorithm>

CDC::CDC() = default;

CDC::CDC(QImage& target)
{
    if (!target.isNull()) {
        m_painter = std::make_unique<QPainter>(&target);
    }
}

CDC::~CDC() = default;

QFont CDC::SelectFont(const QFont& font)
{
    QFont previous = m_font;
    m_font = font;
    return previous;
}

QSize CDC::GetTextExtent(const std::string& text) const
{
    const QFontMetrics metrics(m_font);
    return {metrics.horizontalAdvance(FromCp1252(text)), metrics.height()};
}

void CDC::FillSolidRect(const QRect& rect, const QColor& colour)
{
    if (m_painter) {
        m_painter->fillRect(rect, colour);
    }
}

void CDC::TextOut(QPoint topLeft, const std::string& text)
{
    if (m_painter) {
        m_painter->setFont(m_font);
        m_painter->setPen(m_textColor);
        // drawText takes the baseline, so the top is moved down by the ascent: y = 20 with an
        // ascent of 12 gives a baseline at 32.
        m_painter->drawText(topLeft + QPoint(0, QFontMetrics(m_font).ascent()), FromCp1252(text));
    }
}

void CDC::DrawCentred(const QRect& rect, const std::string& text)
{
    if (m_painter) {
        m_painter->setFont(m_font);
        m_painter->setPen(m_textColor);
        m_painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, FromCp1252(text));
    }
}

void CDC::DrawImage(QPoint topLeft, const QImage& picture)
{
    if (m_painter) {
        m_painter->drawImage(topLeft, picture);
    }
}

void CDC::Record(const DrawnCell& drawn)
{
    if (!m_record) {
        return;
    }
    // Replacing in place keeps one entry for each cell, in the order of first drawing.
    const auto same = std::find_if(m_record->begin(), m_record->end(),
                                   [&](const DrawnCell& entry) { return entry.cell == drawn.cell; });
    if (same != m_record->end()) {
        *same = drawn;
    } else {
        m_record->push_back(drawn);
    }
}

void DrawTransparentBitmap(CDC& dc, const QImage& picture, int x, int y, QRgb transparent)
{
    // The mask is white where the picture shows and black where it is see-through.
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha takes part in the comparison, so the colour is made fully opaque to match the opaque
    // pixels of the picture.
    masked.setAlphaChannel(picture.createMaskFromColor(transparent | 0xFF000000u, Qt::MaskOutColor));
    dc.DrawImage(QPoint(x, y), masked);
}
