#include "shell/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace {

std::optional<SYSTEM_METRICS> g_metrics;

SYSTEM_METRICS DesktopMetrics()
{
    SYSTEM_METRICS metrics;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        metrics.screenWidth = screen->geometry().width();
        metrics.screenHeight = screen->geometry().height();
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

bool IsSpannedDualMonitor()
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    return IsSpannedDualMonitor(metrics.screenWidth, metrics.screenHeight);
}

bool IsSpannedDualMonitor(int screenWidth, int screenHeight)
{
    return screenWidth > 2 * screenHeight;
}
