#pragma once

#include <QRect>
#include <optional>
#include <vector>

// The desktop's sizes that window geometry is computed from. Tests set their own so that
// geometry comes out the same on every machine.
struct SYSTEM_METRICS
{
    int captionHeight = 18; // a frame's caption bar
    int menuHeight = 19;    // one menu bar line
    int frameWidth = 4;     // a sizing border
    int frameHeight = 4;
    int dialogFrameWidth = 3; // a fixed border
    int dialogFrameHeight = 3;
    int edgeWidth = 2; // a 3D edge
    int edgeHeight = 2;
    int borderWidth = 1; // a thin border
    int borderHeight = 1;
    int vScrollWidth = 16; // a vertical scroll bar
    int cursorHeight = 32;
    int screenWidth = 0; // the primary screen
    int screenHeight = 0;
    // What each screen leaves to windows (without panels), the primary one first; none: the whole
    // primary screen.
    std::vector<QRect> workAreas;
};

// The metrics in force: those set last, else the defaults above with the primary screen's size.
const SYSTEM_METRICS& GetSystemMetrics();
void SetSystemMetrics(const SYSTEM_METRICS& metrics);
// Back to the desktop's own.
void ResetSystemMetrics();
// A screen came, went or changed its size or work area: the desktop's own metrics are read anew, those
// set last stay.
void DesktopChanged();

// What each screen leaves to windows, the primary one first.
std::vector<QRect> WorkAreas();
// The work area of the screen that holds most of `rect`; nothing when `rect` lies on no screen.
std::optional<QRect> WorkAreaHolding(const QRect& rect);
// The work area of the screen a window at `rect` opens on: the one it overlaps most, else the primary.
QRect WorkAreaFor(const QRect& rect);

// A desktop more than twice as wide as high is two monitors spanned into one.
bool IsSpannedDualMonitor();
bool IsSpannedDualMonitor(int screenWidth, int screenHeight);
