/*
 * Draws a progress bar from pictures while keeping QProgressBar's own range and value in step, so
 * the plain look can take over when there is no bar picture. SetPos clamps and stores the
 * position, FilledWidth scales it to pixels, and paintEvent cuts the tiled bar at that width.
 */
#include "demomaker/ui/progress_st.h"

#include "shell/app_resources.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

CProgressST::CProgressST(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    QProgressBar::setRange(m_lower, m_upper);
}

bool CProgressST::SetBitmap(int resourceId, bool redraw)
{
    m_bar = resourceId != 0 ? LoadAppBitmap(resourceId) : QPixmap();
    if (redraw) {
        update();
    }
    return !m_bar.isNull();
}

bool CProgressST::SetBkBitmap(int resourceId, bool redraw)
{
    m_background = resourceId != 0 ? LoadAppBitmap(resourceId) : QPixmap();
    if (!m_background.isNull()) {
        setFixedSize(m_background.width() + 2, m_background.height() + 2);
    }
    if (redraw) {
        update();
    }
    return !m_background.isNull();
}

void CProgressST::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // FilledWidth divides by the span, so an empty range counts as 1. Reversed bounds are kept as
    // given but sorted for QProgressBar.
    m_span = std::abs(upper - lower);
    if (m_span == 0) {
        m_span = 1;
    }
    QProgressBar::setRange(std::min(lower, upper), std::max(lower, upper));
}

void CProgressST::SetPos(int position)
{
    m_position = std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    setValue(m_position);
    update();
}

void CProgressST::StepIt()
{
    // With range 0 to 100 and step 10, position 95 gives 105 and wraps to 5. The sum is 64 bits
    // wide so that it cannot overflow before the check.
    std::int64_t position = std::int64_t(m_position) + m_step;
    if (position > m_upper) {
        position += std::int64_t(m_lower) - m_upper;
    }
    SetPos(int(position));
}

int CProgressST::FilledWidth() const
{
    // Measured from the lower bound, which for the gauges' ranges (lower <= 0) is |lower| + position.
    const std::int64_t filled = (std::int64_t(m_position) - m_lower) * width() / m_span;
    // For range 0 to 100 and width 202, position 50 fills 101 pixels, and position 100 is held to
    // 201.
    return int(std::clamp<std::int64_t>(filled, 0, std::max(width() - 1, 0)));
}

void CProgressST::paintEvent(QPaintEvent* event)
{
    if (m_bar.isNull()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (!m_background.isNull()) {
        painter.drawPixmap(0, 0, m_background);
    }
    const int filled = FilledWidth();
    const QSize tile = m_background.isNull() ? m_bar.size() : m_background.size();
    // An empty tile would leave the loops below without a step forward.
    if (filled <= 0 || tile.isEmpty()) {
        return;
    }
    // Tiled off screen first, so that the cut can fall in the middle of a tile.
    QPixmap tiled(size());
    tiled.fill(Qt::transparent);
    QPainter tiler(&tiled);
    for (int y = 0; y < height(); y += tile.height()) {
        for (int x = 0; x < width(); x += tile.width()) {
            tiler.drawPixmap(x, y, m_bar, 0, 0, tile.width(), tile.height());
        }
    }
    tiler.end();
    painter.drawPixmap(1, 1, tiled, 0, 0, filled, tile.height());
}
