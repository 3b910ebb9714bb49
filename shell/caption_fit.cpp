#include "shell/caption_fit.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace {

// The icon, the caption's buttons and the space around the title, as the common window managers draw
// them.
constexpr int kCaptionDecoration = 128;

} // namespace

void FitCaptionToTitle(QWidget& window)
{
    if (window.windowTitle().isEmpty()) {
        return;
    }
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int width = metrics.horizontalAdvance(window.windowTitle()) + kCaptionDecoration;
    if (window.minimumWidth() < width) {
        window.setMinimumWidth(std::min(width, window.maximumWidth()));
    }
    if (window.width() < window.minimumWidth()) {
        window.resize(window.minimumWidth(), window.height());
    }
}
