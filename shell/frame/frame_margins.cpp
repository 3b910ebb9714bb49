/*
 * Measures a window's frame as the difference between its outer and inner rectangles, and falls
 * back on the system metrics while the two are equal.
 */
#include "shell/frame/frame_margins.h"

#include "shell/system_metrics.h"

#include <QWidget>

QMargins FrameMargins(const QWidget& window)
{
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    if (frame != inside) {
        // An outer left of 100 and an inner left of 108 give a left margin of 8.
        return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                frame.bottom() - inside.bottom()};
    }
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    return {metrics.frameWidth, metrics.frameHeight + metrics.captionHeight, metrics.frameWidth,
            metrics.frameHeight};
}
