/*
 * Paints a text in a small tool-tip window that has no parent widget, so whoever creates it must
 * also delete it.
 */
#include "instruments/ui/measure_tip.h"

#include <QPainter>

CMeasureTip::CMeasureTip() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(157, 236, 65));
    setPalette(colours);
    setGeometry(100, 100, 100, 50);
}

void CMeasureTip::SetText(const QString& text, const QFont& font)
{
    m_text = text;
    m_font = font;
    // Paints at once instead of queuing an update, so the new text is visible before SetText
    // returns.
    repaint();
}

void CMeasureTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(2, 2, width() - 2, height() - 2), Qt::AlignLeft | Qt::AlignTop, m_text);
}
