#pragma once

#include <QPainter>
#include <QPoint>

// A pen position as the window system kept one: a line to a point draws every pixel but the last, so
// that joined lines meet once. A slanting line keeps its last pixel, which the next line of a trace
// starts on anyway.
class CPenPosition
{
public:
    explicit CPenPosition(QPainter& painter) : m_painter(painter) {}

    void MoveTo(QPoint at) { m_at = at; }
    void LineTo(QPoint to)
    {
        QPoint last = to;
        if (m_at.x() == to.x()) {
            last.ry() -= Sign(to.y() - m_at.y());
        } else if (m_at.y() == to.y()) {
            last.rx() -= Sign(to.x() - m_at.x());
        }
        if (to != m_at) {
            m_painter.drawLine(m_at, last);
        }
        m_at = to;
    }

private:
    static int Sign(int value) { return (value > 0) - (value < 0); }

    QPainter& m_painter;
    QPoint m_at;
};
