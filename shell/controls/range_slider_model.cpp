/*
 * Keeps the selected range within its limits and converts between values and track pixels. Layout
 * derives the thumb size, the track length and the hit rectangles, which Press uses to choose what
 * is dragged. Move then turns pointer positions into values until Release, and Key steps the ends
 * by pixels. Changes are reported through the callback, synchronously.
 */
#include "shell/controls/range_slider_model.h"

#include "platform/rect.h"
#include "shell/geometry.h"

#include <Qt>
#include <cmath>
#include <utility>

namespace {

QPoint CentreOf(const QRect& rect)
{
    const RECT r = ToRect(rect);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The drawn thumb (left, 0, left + width, height) moved in by 1 at left and top, 2 at right and bottom.
QRect HitRect(int left, int width, int height)
{
    return ToQRect(RECT{left + 1, 1, left + width - 2, height - 2});
}

} // namespace

CRangeSliderModel::CRangeSliderModel(Notify notify) : m_notify(std::move(notify)) {}

void CRangeSliderModel::SetMinMax(double a, double b)
{
    if (a > b) {
        std::swap(a, b);
    }
    m_min = a;
    m_max = b;
    Normalize();
}

void CRangeSliderModel::SetRange(double left, double right)
{
    m_left = left;
    m_right = right;
    Normalize();
}

// Each end is reported as soon as it is clamped. With limits 0 to 1, the range 2 to 3 first brings
// the right end to 1, then pulls the left end down to 1 as well.
void CRangeSliderModel::Normalize()
{
    if (m_left < m_min) {
        m_left = m_min;
        m_notify(kLeftEnd);
        if (m_right < m_left) {
            m_right = m_left;
            m_notify(kRightEnd);
        }
    }
    if (m_right > m_max) {
        m_right = m_max;
        m_notify(kRightEnd);
        if (m_left > m_right) {
            m_left = m_right;
            m_notify(kLeftEnd);
        }
    }
}

void CRangeSliderModel::Layout(QSize client)
{
    m_clientHeight = client.height();
    m_thumbWidth = client.height() * 3 / 4;
    // ValueToPixel scales by the track length, so this must be set before the hit rectangles are
    // computed.
    m_trackLength = client.width() - 2 * m_thumbWidth;
    m_leftThumb = HitRect(ValueToPixel(m_left), m_thumbWidth, m_clientHeight);
    m_rightThumb = HitRect(m_thumbWidth + ValueToPixel(m_right), m_thumbWidth, m_clientHeight);
}

int CRangeSliderModel::ValueToPixel(double value) const
{
    // Equal limits would divide by zero below.
    if (m_max == m_min) {
        return 0;
    }
    return int(std::trunc((value - m_min) / (m_max - m_min) * m_trackLength + 0.5));
}

double CRangeSliderModel::Scale() const
{
    return m_trackLength > 0 ? (m_max - m_min) / m_trackLength : 0.0;
}

void CRangeSliderModel::Press(QPoint point)
{
    // A second press must not replace the mode and offset of a running drag.
    if (m_tracking) {
        return;
    }
    const QRect bar =
        ToQRect(RECT{ToRect(m_leftThumb).right + 1, 0, m_rightThumb.left() - 1, m_clientHeight});
    const std::pair<int, QRect> targets[] = {
        {kTrackLeft, m_leftThumb}, {kTrackRight, m_rightThumb}, {kTrackBar, bar}};
    // The thumbs come before the bar, so they win wherever the rectangles overlap.
    for (const auto& [mode, rect] : targets) {
        if (rect.contains(point)) {
            m_tracking = true;
            m_trackMode = mode;
            // Keeps the distance from the grabbed part's centre, so that the centre does not jump
            // to the pointer.
            m_clickOffset = point - CentreOf(rect);
            return;
        }
    }
}

// Without a track (a slider narrower than its thumbs) a drag has nothing to measure by.
void CRangeSliderModel::Move(QPoint point)
{
    if (!m_tracking || m_trackLength <= 0) {
        return;
    }
    const int p = point.x() - m_clickOffset.x();
    const int w = m_thumbWidth;
    const double scale = Scale();
    int code = kLeftEnd;
    if (m_trackMode == kTrackLeft) {
        // Takes half a thumb off the centre to get the track pixel. With thumb 30, track 170 and
        // limits 0 to 340, p = 65 gives (65 - 15) * 2 = 100. The right thumb sits one width
        // further on, hence its 3 * w / 2.
        m_left = m_min + (p - w / 2) * scale;
        if (m_left >= m_right) {
            m_left = m_right;
        }
        if (m_left <= m_min) {
            m_left = m_min;
        }
    } else if (m_trackMode == kTrackRight) {
        const double before = m_right;
        m_right = m_min + (p - 3 * w / 2) * scale;
        if (m_right <= m_left) {
            m_right = m_left;
        }
        if (m_right >= m_max) {
            m_right = m_max;
        }
        code = m_right != before ? kRightEnd : kLeftEnd;
    } else {
        const double width = m_right - m_left;
        const double centre = m_min + (p - w) * scale;
        m_left = centre - width / 2;
        m_right = centre + width / 2;
        // At a limit both ends shift together, so the width survives: 0.3 wide around centre 0.1
        // becomes 0 to 0.3, not a cut-off range.
        if (m_left <= m_min) {
            m_left = m_min;
            m_right = m_min + width;
        }
        if (m_right >= m_max) {
            m_right = m_max;
            m_left = m_max - width;
        }
        code = kBothEnds;
    }
    m_notify(code);
}

void CRangeSliderModel::Release()
{
    m_tracking = false;
}

void CRangeSliderModel::Key(int key, bool shift)
{
    const double s = Scale();
    // A zero scale means no track or equal limits, and the divisions below need it non-zero.
    if (s == 0.0 || (key != Qt::Key_Left && key != Qt::Key_Right)) {
        return;
    }
    // Steps start from the nearest whole pixel. At 2 units per pixel, a left end of 100 is pixel
    // 50, and Right moves it to 51, which is 102.
    int pl = int(std::trunc((m_left - m_min) / s + 0.5));
    int pr = int(std::trunc((m_right - m_min) / s + 0.5));
    const int step = key == Qt::Key_Left ? -1 : 1;
    pr += step;
    if (!shift) {
        pl += step;
    }
    // Both ends are accepted or refused together, so the range is not squeezed against the end of
    // the track.
    if (pl >= 0 && pr >= pl && pr <= m_trackLength) {
        m_left = m_min + pl * s;
        m_right = m_min + pr * s;
    }
    m_notify(shift ? kLeftEnd : kBothEnds);
}
