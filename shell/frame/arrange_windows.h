#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

// Where the window after one at `position` goes when windows step diagonally by `step` pixels: down
// and right, and back to (0, 0) once x passes 300.
QPoint NextCascadePosition(QPoint position, int step);

// Among the windows neither placed nor tried, the widest; of equal widths the taller, then the first.
// -1 when none is left.
int PickWidestWindow(const std::vector<bool>& placed, const std::vector<QRect>& rects,
                     const std::vector<bool>& tried);
// The greatest right edge among the placed windows that reach into the band of the candidate's
// height below y (0 when there is none).
int TileLeftBelow(const std::vector<bool>& placed, const std::vector<QRect>& rects, int y, int candidate);
// The same for the band above y.
int TileLeftAbove(const std::vector<bool>& placed, const std::vector<QRect>& rects, int y, int candidate);

// The windows a tile run packs, as the run sees them.
class ITileTarget
{
public:
    virtual int GetCount() const = 0;
    // The window's rectangle on the desktop.
    virtual QRect GetRect(int window) const = 0;
    virtual int GetZoomLevel(int window) const = 0;
    // Sets the zoom level and fits the window to its data window.
    virtual void SetZoomLevel(int window, int level) = 0;
    virtual bool IsSizable(int window) const = 0;
    virtual void MoveTo(int window, QPoint position) = 0;
    // Gives a sizable window a new size on the desktop.
    virtual void Resize(int window, QSize size) = 0;

protected:
    ~ITileTarget() = default;
};

// Packs the windows into the desktop's client rectangle (at 0, 0): columns filled from the top down,
// then the next from the bottom up, and so on, widest first; a window that does not fit lowers its
// zoom level and the run starts again. A sizable window that still reaches out of the desktop at
// the end is moved and sized into it.
void TileWindows(ITileTarget& target, const QRect& client);
