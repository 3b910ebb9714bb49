/*
 * Keeps one cached set of desktop sizes and tells from it which work area a window rectangle
 * belongs to. GetSystemMetrics fills the cache on first use, and DesktopChanged empties it so that
 * the next call reads the screens anew. SetSystemMetrics pins given values until
 * ResetSystemMetrics.
 */
#include "shell/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <optional>

namespace {

// GetSystemMetrics returns a reference into this value, so such a reference must not be kept
// across a reset.
std::optional<SYSTEM_METRICS> g_metrics;
// Set by SetSystemMetrics: the desktop's changes leave them alone.
bool g_metricsGiven = false;

SYSTEM_METRICS DesktopMetrics()
{
    SYSTEM_METRICS metrics;
    // Without a screen the sizes stay 0 and the list empty; WorkAreas then returns one rectangle
    // of 0 by 0.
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
    g_metricsGiven = true;
}

void ResetSystemMetrics()
{
    g_metrics.reset();
    g_metricsGiven = false;
}

void DesktopChanged()
{
    if (!g_metricsGiven) {
        g_metrics.reset();
    }
}

std::vector<QRect> WorkAreas()
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    if (metrics.workAreas.empty()) {
        return {QRect(0, 0, metrics.screenWidth, metrics.screenHeight)};
    }
    return metrics.workAreas;
}

std::optional<QRect> WorkAreaHolding(const QRect& rect)
{
    const auto overlap = [&rect](const QRect& area) {
        const QRect common = area.intersected(rect);
        // Widened before multiplying so that a large area can't overflow an int. Rectangles that
        // don't meet give 0.
        return qint64(common.width()) * common.height();
    };
    const std::vector<QRect> areas = WorkAreas();
    // On a tie the first area wins. WorkAreas returns at least one entry, so the iterator can be
    // dereferenced.
    const auto most =
        std::max_element(areas.begin(), areas.end(),
                         [&overlap](const QRect& a, const QRect& b) { return overlap(a) < overlap(b); });
    return overlap(*most) > 0 ? std::optional<QRect>(*most) : std::nullopt;
}

QRect WorkAreaFor(const QRect& rect)
{
    return WorkAreaHolding(rect).value_or(WorkAreas().front());
}

bool IsSpannedDualMonitor()
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    return IsSpannedDualMonitor(metrics.screenWidth, metrics.screenHeight);
}

bool IsSpannedDualMonitor(int screenWidth, int screenHeight)
{
    // 3840 by 1080 counts as spanned; exactly 2160 by 1080 does not.
    return screenWidth > 2 * screenHeight;
}
