/*
 * Lays out and paints a button split into a face at the left and an arrow at the right, both
 * inside the edge. The constructor fixes the arrow's side from the desktop metrics, and sizeHint,
 * ArrowRect and FaceRect are derived from it. paintEvent asks the derived class for the face's
 * text, font and colours, so a change to these shows at the next paint.
 */
#include "shell/controls/drop_down_button.h"

#include "shell/colors.h"
#include "shell/frame_drawing.h"
#include "shell/system_metrics.h"

#include <QPainter>
#include <algorithm>

CDropDownButton::CDropDownButton(int minArrowSide, QWidget* parent) : QPushButton(parent)
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    m_arrowSide = std::max({metrics.menuHeight, 5 * metrics.edgeWidth, 5 * metrics.edgeHeight, minArrowSide});
    // paintEvent fills the whole client area first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetWindowSize();
}

// The button keeps its place and width (if wide enough) and is as high as the arrow and its margins.
void CDropDownButton::SetWindowSize()
{
    const QSize least = sizeHint();
    setMinimumWidth(least.width());
    setFixedHeight(least.height());
    resize(std::max(width(), least.width()), least.height());
}

// The face takes the caption with a little room either side, and is never narrower than the arrow.
QSize CDropDownButton::sizeHint() const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    const int face =
        std::max(m_arrowSide, fontMetrics().horizontalAdvance(text()) + 2 * metrics.edgeWidth + 4);
    // With edges of 2, an arrow of 20 and a caption 50 wide the face is 50 + 4 + 4 = 58, the width
    // 4 + 20 + 58 = 82 and the height 20 + 4 = 24.
    return {2 * metrics.edgeWidth + m_arrowSide + face, m_arrowSide + 2 * metrics.edgeHeight};
}

QRect CDropDownButton::ArrowRect() const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    return QRect(width() - m_arrowSide - metrics.edgeWidth, metrics.edgeHeight, m_arrowSide,
                 height() - 2 * metrics.edgeHeight);
}

QRect CDropDownButton::FaceRect() const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    // The face takes what the arrow leaves: with those edges and that arrow, a width of 82 puts it
    // from 2 to 60, just where ArrowRect begins.
    return QRect(metrics.edgeWidth, metrics.edgeHeight, width() - 2 * metrics.edgeWidth - m_arrowSide,
                 height() - 2 * metrics.edgeHeight);
}

void CDropDownButton::SetActive(bool active)
{
    m_active = active;
    update();
}

QPoint CDropDownButton::PopupOrigin() const
{
    return mapToGlobal(QPoint(0, height()));
}

void CDropDownButton::paintEvent(QPaintEvent*)
{
    const QPalette& colours = palette();
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.fillRect(rect(), GetSysColor(COLOR_BTNFACE, colours));
    DrawScrollDownArrow(painter, ArrowRect(), m_active || isDown(), !enabled, colours);
    DrawEdge(painter, rect(), kEdgeSunken, colours);
    const QRect face = FaceRect();
    painter.fillRect(face, enabled ? FaceColor() : GetSysColor(COLOR_BTNFACE, colours));
    const QString text = FaceText();
    if (!text.isEmpty()) {
        painter.setFont(FaceFont());
        const int flags = Qt::AlignCenter | Qt::TextSingleLine;
        if (enabled) {
            painter.setPen(TextColor());
        } else {
            // Disabled text looks engraved: a highlight copy one pixel down and right, then the
            // shadow copy, which must come second to lie on top.
            painter.setPen(GetSysColor(COLOR_BTNHIGHLIGHT, colours));
            painter.drawText(face.translated(1, 1), flags, text);
            painter.setPen(GetSysColor(COLOR_BTNSHADOW, colours));
        }
        painter.drawText(face, flags, text);
    }
    if (hasFocus()) {
        DrawFocusRect(painter, face.adjusted(1, 1, -1, -1));
    }
}
