#include "shell/frame/arrange_windows.h"

#include <algorithm>

namespace {

constexpr int kCascadeLimit = 300;
constexpr int kMaxZoomLevel = 7;

// Right edges as the window system kept them: one past the last column.
int RightEdge(const QRect& rect)
{
    return rect.x() + rect.width();
}

int BottomEdge(const QRect& rect)
{
    return rect.y() + rect.height();
}

bool Within(int value, int from, int to)
{
    return value >= from && value < to;
}

int GreatestRight(const std::vector<bool>& placed, const std::vector<QRect>& rects, int from, int to)
{
    int right = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (placed[i] &&
            (Within(rects[i].y(), from, to) || Within(from, rects[i].y(), BottomEdge(rects[i])))) {
            right = std::max(right, RightEdge(rects[i]));
        }
    }
    return right;
}

// A sizable window that reaches out of the desktop is made no larger than the desktop and moved
// into it; one without a sizing border stays as the run left it.
void FitIntoClient(ITileTarget& target, int window, const QRect& client)
{
    const QRect rect = target.GetRect(window);
    if (!target.IsSizable(window) || client.contains(rect)) {
        return;
    }
    const QSize size = rect.size().boundedTo(client.size());
    if (size != rect.size()) {
        target.Resize(window, size);
    }
    const QSize taken = target.GetRect(window).size();
    const QPoint place(std::clamp(rect.x(), 0, std::max(0, client.width() - taken.width())),
                       std::clamp(rect.y(), 0, std::max(0, client.height() - taken.height())));
    if (place != rect.topLeft()) {
        target.MoveTo(window, place);
    }
}

class TileRun
{
public:
    TileRun(ITileTarget& target, const QRect& client) : m_target(target), m_client(client) {}

    // False when the run has to start again.
    bool Place();
    // True when no window reaches beyond the right edge any more, or none can be made narrower.
    bool FixOverflow();

private:
    enum class Outcome
    {
        Placed,
        Restart,
        Done
    };
    Outcome PlaceOne(int& limit);
    bool LowerZoom(int window);

    ITileTarget& m_target;
    QRect m_client;
    std::vector<QRect> m_rects;
    std::vector<bool> m_placed;
    std::vector<bool> m_tried;
    std::vector<bool> m_sizable;
    int m_y = 0;
    bool m_down = true;

    friend void ::TileWindows(ITileTarget& target, const QRect& client);
};

bool TileRun::LowerZoom(int window)
{
    const int level = m_target.GetZoomLevel(window);
    if (level <= 1) {
        return false;
    }
    m_target.SetZoomLevel(window, level - 1);
    return true;
}

TileRun::Outcome TileRun::PlaceOne(int& limit)
{
    const int n = m_target.GetCount();
    std::fill(m_tried.begin(), m_tried.end(), false);
    int attempts = 0;
    int first = -1;
    bool downMark = true;
    bool upMark = true;
    int candidate = -1;
    // Each pass tries one more candidate or turns once: 2 n + 2 passes cover every way.
    for (int pass = 0; pass < 2 * n + 2; ++pass) {
        candidate = PickWidestWindow(m_placed, m_rects, m_tried);
        if (candidate < 0) {
            break;
        }
        const int height = m_rects[std::size_t(candidate)].height();
        bool fits = false;
        if (m_down) {
            const int x = TileLeftBelow(m_placed, m_rects, m_y, candidate);
            if (m_y + height < m_client.height()) {
                m_target.MoveTo(candidate, QPoint(x, m_y));
                m_y += height;
                fits = true;
            }
        } else {
            const int x = TileLeftAbove(m_placed, m_rects, m_y, candidate);
            if (m_y - height > 0) {
                m_target.MoveTo(candidate, QPoint(x, m_y - height));
                m_y -= height;
                fits = true;
            }
        }
        if (fits) {
            m_rects[std::size_t(candidate)] = m_target.GetRect(candidate);
            m_placed[std::size_t(candidate)] = true;
            return Outcome::Placed;
        }
        if (attempts + 1 < limit) {
            if (attempts == 0 && (m_down ? downMark : upMark)) {
                first = candidate;
            }
            ++attempts;
            m_tried[std::size_t(candidate)] = true;
            continue;
        }
        // Every candidate failed this way: the other direction, once.
        if (m_down) {
            m_down = false;
            m_y = m_client.height() - 1;
            upMark = false;
            if (downMark) {
                continue;
            }
        } else {
            m_down = true;
            m_y = 0;
            downMark = false;
            if (upMark) {
                continue;
            }
        }
        break;
    }
    // No room: the window in question gets smaller, or goes to the corner unplaced.
    const int window = attempts > 0 && first >= 0 ? first : candidate;
    if (window < 0 || window >= n) {
        return Outcome::Done;
    }
    if (LowerZoom(window)) {
        return Outcome::Restart;
    }
    m_target.MoveTo(window, QPoint(0, 0));
    m_rects[std::size_t(window)] = m_target.GetRect(window);
    return Outcome::Done;
}

bool TileRun::Place()
{
    const int n = m_target.GetCount();
    m_rects.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        m_rects[std::size_t(i)] = m_target.GetRect(i);
    }
    m_placed.assign(std::size_t(n), false);
    m_tried.assign(std::size_t(n), false);
    m_y = 0;
    m_down = true;
    int limit = n;
    for (int place = 0; place < n; ++place) {
        if (PlaceOne(limit) == Outcome::Restart) {
            return false;
        }
        limit = std::max(limit - 1, 0);
    }
    return true;
}

bool TileRun::FixOverflow()
{
    const bool overflow = std::any_of(m_rects.begin(), m_rects.end(),
                                      [this](const QRect& r) { return RightEdge(r) > m_client.width(); });
    std::fill(m_tried.begin(), m_tried.end(), false);
    std::fill(m_placed.begin(), m_placed.end(), false);
    if (!overflow) {
        return true;
    }
    // Each pass returns or marks one window tried.
    for (std::size_t pass = 0; pass <= m_rects.size(); ++pass) {
        const int c = PickWidestWindow(m_placed, m_rects, m_tried);
        if (c < 0) {
            break;
        }
        if (LowerZoom(c)) {
            return false;
        }
        if (m_sizable[std::size_t(c)]) {
            // The window takes the size of level 1 again.
            m_target.SetZoomLevel(c, 2);
            m_target.SetZoomLevel(c, 1);
            m_sizable[std::size_t(c)] = false;
            return false;
        }
        m_tried[std::size_t(c)] = true;
    }
    return true;
}

} // namespace

QPoint NextCascadePosition(QPoint position, int step)
{
    const QPoint next = position + QPoint(step, step);
    return next.x() > kCascadeLimit ? QPoint(0, 0) : next;
}

int PickWidestWindow(const std::vector<bool>& placed, const std::vector<QRect>& rects,
                     const std::vector<bool>& tried)
{
    int best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (placed[i] || tried[i]) {
            continue;
        }
        if (best < 0) {
            best = int(i);
            continue;
        }
        const QRect& b = rects[std::size_t(best)];
        if (rects[i].width() > b.width() ||
            (rects[i].width() == b.width() && rects[i].height() > b.height())) {
            best = int(i);
        }
    }
    return best;
}

int TileLeftBelow(const std::vector<bool>& placed, const std::vector<QRect>& rects, int y, int candidate)
{
    return GreatestRight(placed, rects, y, y + rects[std::size_t(candidate)].height());
}

int TileLeftAbove(const std::vector<bool>& placed, const std::vector<QRect>& rects, int y, int candidate)
{
    return GreatestRight(placed, rects, y - rects[std::size_t(candidate)].height(), y);
}

void TileWindows(ITileTarget& target, const QRect& client)
{
    const int n = target.GetCount();
    TileRun run(target, client);
    run.m_sizable.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        run.m_sizable[std::size_t(i)] = target.IsSizable(i);
        // Bounded: a window that does not take the level it is given must not hold the run.
        for (int step = 0;
             step < kMaxZoomLevel && target.GetRect(i).width() > client.width() && target.GetZoomLevel(i) > 1;
             ++step) {
            target.SetZoomLevel(i, target.GetZoomLevel(i) - 1);
        }
    }
    // Every new start lowers one zoom level or clears one sizable mark, so the run ends; the bound
    // holds even against a window that does not take the level it is given.
    const int starts = n * (kMaxZoomLevel + 1) + 1;
    for (int start = 0; start < starts && !(run.Place() && run.FixOverflow()); ++start) {
    }
    for (int i = 0; i < n; ++i) {
        FitIntoClient(target, i, client);
    }
}
