#include "shell/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <optional>

namespace {

std::optional<SYSTEM_METRICS> g_metrics;

SYSTEM_METRICS DesktopMetrics()
{
    SYSTEM_METRICS metrics;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        metrics.screenWidth = screen->geometry().width();
        metrics.screenHeight = screen->geometry().height();
        metrics.workAreas.push_back(screen->availableGeometry());
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            metrics.workAreas.push_back(screen->availableGeometry());
        }
    }
    return metrics;
}

} // namespace

const SYSTEM_METRICS& GetSystemMetrics()
{
    if (!g_metrics) {
        g_metrics = DesktopMetrics();
    }
    return *g_metrics;
}

void SetSystemMetrics(const SYSTEM_METRICS& metrics)
{
    g_metrics = metrics;
}

void ResetSystemMetrics()
{
    g_metrics.reset();
}

QRect WorkAreaFor(const QRect& rect)
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    if (metrics.workAreas.empty()) {
        return {0, 0, metrics.screenWidth, metrics.screenHeight};
    }
    const auto overlap = [&rect](const QRect& area) {
        const QRect common = area.intersected(rect);
        return qint64(common.width()) * common.height();
    };
    return *std::max_element(metrics.workAreas.begin(), metrics.workAreas.end(),
                             [&overlap](const QRect& a, const QRect& b) { return overlap(a) < overlap(b); });
}

bool IsSpannedDualMonitor()
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    return IsSpannedDualMonitor(metrics.screenWidth, metrics.screenHeight);
}

bool IsSpannedDualMonitor(int screenWidth, int screenHeight)
{
    return screenWidth > 2 * screenHeight;
}
