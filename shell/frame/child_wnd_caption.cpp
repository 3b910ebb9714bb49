/*
 * Lays out, paints and hit-tests the caption and border of a data-window frame, and turns mouse
 * input into moving, sizing and caption commands. LayoutCaption fills m_captionRect, m_parts and
 * m_presentParts, which painting, HitTest and button tracking read, so it has to run again after a
 * change of size or style before they are used. A left press goes through HitTest to
 * OnNcLeftButtonDown, which brings the frame up and starts a move, a button press or a sizing.
 * Move and release events then continue whichever of m_moving, m_buttonTracking and m_sizing is
 * set. Caption and border colours depend on the desktop's active frame.
 */
#include "shell/frame/child_wnd.h"

#include "channels/channel.h"
#include "channels/ui/base_wnd.h"
#include "core/view_classes.h"
#include "shell/app_resources.h"
#include "shell/colors.h"
#include "shell/frame/arrange_windows.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sys_command.h"
#include "shell/frame_drawing.h"
#include "shell/system_metrics.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {

QColor SysColor(int index)
{
    return GetSysColor(index);
}

} // namespace

// Both ends are reached exactly: i = 0 gives a and i = n - 1 gives b. With n = 3, a channel going
// from 200 to 100 takes the values 200, 150, 100. An n of zero or less or a negative i gives a,
// and an i past the last ring gives b.
COLORREF BlendColor(COLORREF a, COLORREF b, int n, int i)
{
    if (n <= 0 || i < 0) {
        return a;
    }
    if (i >= n) {
        return b;
    }
    const auto blend = [n, i](unsigned x, unsigned y) {
        // A single ring has no steps to divide by, so it takes the mean of both colours; without
        // this case the division below would be by zero.
        if (n == 1) {
            return (x + y) / 2;
        }
        const auto steps = unsigned(n - 1);
        return x * (steps - unsigned(i)) / steps + y * unsigned(i) / steps;
    };
    return RGB(int(blend(unsigned(GetRValue(a)), unsigned(GetRValue(b)))),
               int(blend(unsigned(GetGValue(a)), unsigned(GetGValue(b)))),
               int(blend(unsigned(GetBValue(a)), unsigned(GetBValue(b)))));
}

// Works inwards from both ends: the icon takes the left, the buttons are stacked from the right,
// and the text gets what remains between textLeft and textRight. Everything is reset first, so a
// part that no longer fits loses both its rectangle and its bit.
void CChildWnd::LayoutCaption()
{
    const int fw = FrameWidth();
    const int fh = FrameHeight();
    const int caption = CaptionHeight();
    // Half-open edges, as the window system kept them.
    const int left = fw;
    // First column outside the caption, not the last one inside. With width() 108 and a frame
    // width of 4, the caption covers columns 4 to 103 and right is 104.
    const int right = width() - fw;
    const int top = fh;
    const int bottom = top + caption;
    m_captionRect = QRect(left, top, right - left, caption);
    m_presentParts = 0;
    m_parts.fill(QRect());
    // Below 16 pixels either way there are no parts at all, though m_captionRect stays set and
    // still answers as caption in HitTest. Passing this test also keeps button at 12 or more, so
    // the division for maxButtons has a positive divisor.
    if (bottom - top < 16 || right - left < 16) {
        return;
    }
    int textLeft = left;
    int textRight = right;
    if (kEnabledParts & 0x80) {
        m_presentParts |= 0x80;
        m_parts[kPartIcon] = QRect(left + 2, top + (caption - 16) / 2, 16, 16);
        textLeft = left + 2 + 16 + 1;
    }
    const int button = caption - 4;
    // Twenty pixels are kept back, about the icon's share. A caption 18 high has buttons of 14 at
    // a pitch of 16, so a width of 100 holds (100 - 20) / 16 = 5, while a width of 30 holds none,
    // not even the close button.
    const int maxButtons = std::min(7, (right - left - 20) / (button + 2));
    int placed = 0;
    // A button that is not wanted leaves placed as it is, so the next one closes up without a gap.
    // With right = 104 and buttons of 14, the first starts at column 88 and the second at 72;
    // textRight follows the leftmost one placed.
    const auto place = [&](unsigned bit, bool wanted, int index) {
        if (!(kEnabledParts & bit) || !wanted || placed >= maxButtons) {
            return;
        }
        const int buttonRight = right - 2 - placed * (button + 2);
        m_parts[std::size_t(index)] = QRect(buttonRight - button, top + 2, button, caption - 4);
        textRight = buttonRight - button - 1;
        m_presentParts |= bit;
        ++placed;
    };
    // The order of the calls is the order from right to left and also the priority: when room is
    // short, the close button is the last to go.
    place(0x1, true, kPartClose);
    place(0x4, (m_style & WS_MAXIMIZEBOX) != 0, kPartMaximize);
    place(0x2, (m_style & WS_MINIMIZEBOX) != 0, kPartMinimize);
    place(0x40, (m_exStyle & WS_EX_CONTEXTHELP) != 0, kPartHelp);
    // The text part needs more than 16 pixels between icon and buttons, which leaves its rectangle
    // at least 15 wide after the margins.
    if ((kEnabledParts & 0x100) && textLeft + 16 < textRight) {
        m_presentParts |= 0x100;
        m_parts[kPartText] = QRect(textLeft + 1, top + 1, textRight - textLeft - 2, caption - 2);
    }
}

// Goes from the most specific area to the least: caption parts, caption, corners, then sides. The
// parts lie inside the caption, so testing the caption first would hide them. A point over the
// data window's area gives HTNOWHERE.
int CChildWnd::HitTest(QPoint point) const
{
    // Buttons and borders do not answer in these states; the caption alone does, which is what the
    // double click for restoring relies on.
    if (IsMinimizedOrMaximized()) {
        return m_captionRect.contains(point) ? HTCAPTION : HTNOWHERE;
    }
    struct PartHit
    {
        int index;
        unsigned bit;
        int hit;
    };
    constexpr PartHit kParts[] = {{kPartClose, 0x1, HTCLOSE},
                                  {kPartMinimize, 0x2, HTMINBUTTON},
                                  {kPartMaximize, 0x4, HTMAXBUTTON},
                                  {4, 0x10, kHitButton5},
                                  {5, 0x20, kHitButton6},
                                  {3, 0x8, kHitButton4},
                                  {kPartHelp, 0x40, HTHELP},
                                  {kPartIcon, 0x80, HTSYSMENU}};
    for (const PartHit& part : kParts) {
        if ((m_presentParts & part.bit) && m_parts[std::size_t(part.index)].contains(point)) {
            return part.hit;
        }
    }
    if (m_captionRect.contains(point)) {
        return HTCAPTION;
    }
    if (!IsSizable()) {
        return HTNOWHERE;
    }
    const int fw = FrameWidth();
    const int fh = FrameHeight();
    const int x = point.x();
    const int y = point.y();
    const int w = width();
    const int h = height();
    // Corners come before the sides because a corner point also meets the tests of both its sides.
    // With a frame 4 wide and high, (2, 2) is HTTOPLEFT and (2, 50) is HTLEFT.
    if (x < fw && y < fh) {
        return HTTOPLEFT;
    }
    if (x < fw && y >= h - fh) {
        return HTBOTTOMLEFT;
    }
    if (x >= w - fw && y >= h - fh) {
        return HTBOTTOMRIGHT;
    }
    if (x >= w - fw && y < fh) {
        return HTTOPRIGHT;
    }
    if (x < fw) {
        return HTLEFT;
    }
    if (x >= w - fw) {
        return HTRIGHT;
    }
    if (y < fh) {
        return HTTOP;
    }
    if (y >= h - fh) {
        return HTBOTTOM;
    }
    return HTNOWHERE;
}

bool CChildWnd::CursorForHit(int hit, Qt::CursorShape& shape)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        shape = Qt::SizeHorCursor;
        return true;
    case HTTOP:
    case HTBOTTOM:
        shape = Qt::SizeVerCursor;
        return true;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        shape = Qt::SizeFDiagCursor;
        return true;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        shape = Qt::SizeBDiagCursor;
        return true;
    default:
        // HTNOWHERE falls in the first range and gets the arrow, so a sizing cursor does not
        // linger once the mouse leaves the border. The kHitButton codes lie outside both ranges
        // and leave shape unset, so callers may read it only after true.
        if ((hit >= HTERROR && hit <= HTMAXBUTTON) || (hit >= 18 && hit <= HTHELP)) {
            shape = Qt::ArrowCursor;
            return true;
        }
        return false;
    }
}

// Measures with the same title font that DrawCaption paints with; the two have to change together.
QSize CChildWnd::GetCaptionTextExtent() const
{
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return metrics.size(Qt::TextSingleLine, windowTitle());
}

bool CChildWnd::IsActiveFrame() const
{
    const CMainView* desktop = GetDesktop();
    return desktop && desktop->GetActiveFrame() == this;
}

void CChildWnd::Activate()
{
    CMainView* desktop = GetDesktop();
    if (!m_channel || !desktop || desktop->GetActiveFrame() == this) {
        return;
    }
    // Has to be read before SetActiveFrame, or the frame losing its active colours could not be
    // told to redraw.
    CChildWnd* previous = desktop->GetActiveFrame();
    desktop->SetActiveFrame(this);
    if (previous) {
        previous->RedrawNonClient();
    }
    RedrawNonClient();
}

COLORREF CChildWnd::PageBackground() const
{
    if (!m_channel) {
        return GetSysColorRef(COLOR_WINDOW);
    }
    const ViewSettings& settings = m_channel->GetPageState().settings;
    const IViewClasses* views = ViewClasses();
    const int kind = m_view ? m_view->GetViewClassIndex() : -1;
    // The index is checked against the registry's count before GetKind sees it; without a
    // registry, a data window or a valid index, the switch works on 0.
    switch (views && kind >= 0 && kind < views->GetCount() ? views->GetKind(kind) : 0) {
    case VIEW_KIND_GRAPH:
    case VIEW_KIND_MULTI_GRAPH:
        return settings.graph.background;
    case VIEW_KIND_VALUE:
    case VIEW_KIND_SWITCH:
        return settings.digit.background;
    default:
        return settings.text.background;
    }
}

void CChildWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_view) {
        painter.fillRect(GetClientRect(), ToQColor(PageBackground()));
    }
    // Without a channel only the data window's background is painted, with neither border nor
    // caption.
    if (!m_channel) {
        return;
    }
    DrawBorder(painter);
    DrawCaption(painter);
    const int caption = CaptionHeight();
    if (caption > 0 && !IsMinimized()) {
        // The last row of the caption band. The parts laid out by LayoutCaption end above it, so
        // this line does not cut into them.
        const int y = FrameHeight() + caption - 1;
        const QColor colour = SysColor(IsActiveFrame() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        painter.fillRect(QRect(FrameWidth(), y, width() - 2 * FrameWidth(), 1), colour);
    }
}

// Border thickness is derived from what the client area leaves over, with the caption height taken
// off vertically. A 200 x 150 frame with a 192 x 124 client area and a caption of 18 gives bx = 4
// and by = 4, so it gets shaded rings; unequal values get flat strips.
void CChildWnd::DrawBorder(QPainter& painter) const
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    const int w = width();
    const int h = height();
    const QRect client = GetClientRect();
    const int c = GetCaptionFlag() ? metrics.captionHeight : 0;
    const int bx = (w - client.width()) / 2;
    const int by = (h - client.height() - c) / 2;
    const COLORREF border = GetSysColorRef(IsActiveFrame() ? COLOR_ACTIVECAPTION : COLOR_INACTIVEBORDER);
    if (bx != by) {
        const QColor colour = ToQColor(border);
        painter.fillRect(QRect(0, 0, w, by), colour);
        painter.fillRect(QRect(0, 0, bx, h), colour);
        painter.fillRect(QRect(0, h - by, w, by), colour);
        painter.fillRect(QRect(w - bx, 0, bx, h), colour);
        return;
    }
    const int fw = FrameWidth();
    const int n = fw - ((m_exStyle & WS_EX_WINDOWEDGE) ? 0 : metrics.edgeWidth) +
                  ((m_exStyle & WS_EX_CLIENTEDGE) ? metrics.edgeWidth : 0);
    // Dark is half of each channel and light is halfway to 255: a channel of 100 gives 50 and 178.
    // The rings run from light to dark at the top left and the other way at the bottom right.
    const COLORREF dark = RGB(GetRValue(border) / 2, GetGValue(border) / 2, GetBValue(border) / 2);
    const COLORREF light = RGB(255 - (255 - GetRValue(border)) / 2, 255 - (255 - GetGValue(border)) / 2,
                               255 - (255 - GetBValue(border)) / 2);
    for (int j = 0; j < n; ++j) {
        const QColor topLeft = ToQColor(BlendColor(light, dark, n, j));
        const QColor bottomRight = ToQColor(BlendColor(dark, light, n, j));
        // Rings below fw enclose the whole frame, caption included. Further ones start under the
        // caption and enclose the client area alone: with c = 18 and fw = 4, ring 4 begins at (4,
        // 22).
        const QRect ring =
            c == 0 || j < fw ? QRect(j, j, w - 2 * j, h - 2 * j) : QRect(j, c + j, w - 2 * j, h - c - 2 * j);
        if (ring.width() > 0 && ring.height() > 0) {
            Draw3dRect(painter, ring, topLeft, bottomRight);
        }
    }
}

void CChildWnd::DrawCaption(QPainter& painter) const
{
    if (m_captionRect.height() < 16 || m_captionRect.width() < 16) {
        return;
    }
    const bool active = IsActiveFrame();
    painter.fillRect(m_captionRect, SysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (m_presentParts & 0x1) {
        // m_pressedPart rests at 0, which is also kPartClose, so it means a pressed close button
        // only together with m_pressedLook.
        DrawCaptionCloseButton(painter, m_parts[kPartClose], m_pressedLook && m_pressedPart == kPartClose,
                               palette());
    }
    if (m_presentParts & 0x80) {
        const QPixmap icon = windowIcon().isNull() ? LoadAppIcon(kIconResource) : windowIcon().pixmap(16, 16);
        if (!icon.isNull()) {
            const QRect area = m_parts[kPartIcon];
            // The centre of a 16-pixel QRect lies 7 from its left and top, so taking off 7 puts
            // the icon exactly on its part.
            painter.drawPixmap(QRect(area.center() - QPoint(7, 7), QSize(16, 16)), icon);
        }
    }
    if (m_presentParts & 0x100) {
        painter.save();
        painter.setFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        painter.setPen(SysColor(COLOR_CAPTIONTEXT));
        painter.setClipRect(m_parts[kPartText]);
        painter.drawText(m_parts[kPartText], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         windowTitle());
        painter.restore();
    }
}

// ---- Mouse ----

void CChildWnd::ActivatePane()
{
    if (m_channel) {
        m_mainFrame->SetActivePaneIndex(m_channel->GetPane());
    }
}

void CChildWnd::BringUp()
{
    ActivatePane();
    raise();
    Activate();
}

void CChildWnd::OnNcLeftButtonDown(int hit, QPoint screenPoint)
{
    // Comes before any test of the hit, so a press on a minimised or maximised frame, or on no
    // special area, still brings it up.
    BringUp();
    if (IsMinimizedOrMaximized()) {
        return;
    }
    switch (hit) {
    case HTCAPTION:
        m_mainFrame->setFocus();
        BeginTrack(screenPoint);
        break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTHELP:
        BeginTrack(screenPoint);
        break;
    case HTSYSMENU:
    case HTCLOSE:
        BeginButtonTrack(hit);
        break;
    default:
        // Relies on the sizing codes being contiguous from 10 to 17. HitTest gives them only for a
        // sizable frame, so no further style check is made here.
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
            m_sizing = hit;
            m_anchorPoint = screenPoint;
            m_anchorGeometry = geometry();
        }
        break;
    }
}

bool CChildWnd::BeginTrack(QPoint screenPoint)
{
    if (IsMinimizedOrMaximized() || m_mainFrame->IsFullScreen()) {
        return false;
    }
    m_moving = true;
    m_anchorPoint = screenPoint;
    m_anchorGeometry = geometry();
    return true;
}

void CChildWnd::TrackTo(QPoint screenPoint)
{
    if (m_moving) {
        // Works from the geometry at the press, not from the last move, so rounding or skipped
        // events cannot add up. A frame at (40, 30) pressed at (100, 100) and dragged to (115, 90)
        // goes to (55, 20).
        move(m_anchorGeometry.topLeft() + (screenPoint - m_anchorPoint));
    }
}

void CChildWnd::EndTrack(QPoint screenPoint)
{
    // Takes the release point in before m_moving is cleared, since TrackTo moves nothing
    // afterwards.
    TrackTo(screenPoint);
    m_moving = false;
}

bool CChildWnd::BeginButtonTrack(int hit)
{
    if (IsMinimizedOrMaximized() || m_mainFrame->IsFullScreen()) {
        return false;
    }
    struct Press
    {
        int hit;
        unsigned bit;
        int index;
    };
    constexpr Press kPresses[] = {{HTSYSMENU, 0x80, kPartIcon},
                                  {HTMINBUTTON, 0x2, kPartMinimize},
                                  {HTMAXBUTTON, 0x4, kPartMaximize},
                                  {HTCLOSE, 0x1, kPartClose},
                                  {HTHELP, 0x40, kPartHelp},
                                  {kHitButton5, 0x10, 4},
                                  {kHitButton6, 0x20, 5},
                                  {kHitButton4, 0x8, 3}};
    const auto it = std::find_if(std::begin(kPresses), std::end(kPresses),
                                 [hit](const Press& press) { return press.hit == hit; });
    if (it == std::end(kPresses)) {
        m_buttonTracking = false;
        return false;
    }
    m_buttonTracking = true;
    m_pressedBit = it->bit;
    m_pressedPart = it->index;
    m_pressedLook = true;
    update(m_parts[std::size_t(m_pressedPart)]);
    return true;
}

// The button looks pressed only while the mouse is over the part where the press began, and comes
// back when the mouse returns. Absent parts have empty rectangles, which contain no point.
void CChildWnd::UpdatePressedLook(QPoint point)
{
    int over = -1;
    for (int part = 0; part < kPartCount; ++part) {
        if (m_parts[std::size_t(part)].contains(point)) {
            over = part;
            break;
        }
    }
    const bool pressed = over == m_pressedPart;
    if (pressed != m_pressedLook) {
        m_pressedLook = pressed;
        update(m_parts[std::size_t(m_pressedPart)]);
    }
}

void CChildWnd::OnButtonTrackRelease(QPoint point)
{
    UpdatePressedLook(point);
    // Outcome and part are copied before the tracking state is reset, so that the state is already
    // clean when the icon's menu opens below. A release away from the pressed part ends here
    // without a command.
    const bool released = m_pressedLook;
    const int part = m_pressedPart;
    m_pressedLook = false;
    m_buttonTracking = false;
    m_pressedBit = 0;
    m_pressedPart = 0;
    update();
    if (!released) {
        return;
    }
    const auto post = [this](int command) {
        // The command runs from the event loop once this mouse handler has returned, so a close
        // does not take the frame away beneath it. With the frame as context object, Qt drops the
        // call if the frame is gone by then.
        QTimer::singleShot(0, this, [this, command] { OnSysCommand(command); });
    };
    switch (part) {
    case kPartClose:
        post(SC_CLOSE);
        break;
    case kPartMinimize:
        post(SC_MINIMIZE);
        break;
    case kPartMaximize:
        post(SC_MAXIMIZE);
        break;
    case kPartIcon:
        // Brings the system menu's states up to date before the menu is shown.
        RefreshFrame();
        TrackButtonMenu(this, false, true);
        break;
    default:
        break;
    }
}

void CChildWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The hit is tested in the frame's coordinates, but dragging uses screen coordinates: the
    // frame moves under the mouse, so local positions would shift along with it.
    OnNcLeftButtonDown(HitTest(event->position().toPoint()), event->globalPosition().toPoint());
}

void CChildWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QPoint screen = event->globalPosition().toPoint();
    if (m_moving) {
        TrackTo(screen);
    } else if (m_buttonTracking) {
        UpdatePressedLook(point);
    } else if (m_sizing != HTNOWHERE) {
        const QPoint delta = screen - m_anchorPoint;
        QRect sized = m_anchorGeometry;
        const MinMaxInfo limits = GetMinMaxInfo();
        // std::clamp needs the minimum to be no larger than the maximum, so GetMinMaxInfo has to
        // keep that order.
        const auto clampWidth = [&](int w) {
            return std::clamp(w, limits.minTrackSize.width(), limits.maxTrackSize.width());
        };
        const auto clampHeight = [&](int h) {
            return std::clamp(h, limits.minTrackSize.height(), limits.maxTrackSize.height());
        };
        if (m_sizing == HTLEFT || m_sizing == HTTOPLEFT || m_sizing == HTBOTTOMLEFT) {
            // Keeps the right edge in place and lets the limited width decide the left one. A
            // frame from 100 with width 200, dragged 30 to the right, gets width 170 and left 130;
            // with a minimum of 190 it stops at left 110. Corners pass through one horizontal and
            // one vertical branch.
            sized.setLeft(sized.right() + 1 - clampWidth(m_anchorGeometry.width() - delta.x()));
        }
        if (m_sizing == HTRIGHT || m_sizing == HTTOPRIGHT || m_sizing == HTBOTTOMRIGHT) {
            sized.setWidth(clampWidth(m_anchorGeometry.width() + delta.x()));
        }
        if (m_sizing == HTTOP || m_sizing == HTTOPLEFT || m_sizing == HTTOPRIGHT) {
            sized.setTop(sized.bottom() + 1 - clampHeight(m_anchorGeometry.height() - delta.y()));
        }
        if (m_sizing == HTBOTTOM || m_sizing == HTBOTTOMLEFT || m_sizing == HTBOTTOMRIGHT) {
            sized.setHeight(clampHeight(m_anchorGeometry.height() + delta.y()));
        }
        setGeometry(sized);
    } else if (Qt::CursorShape shape; CursorForHit(HitTest(point), shape)) {
        setCursor(shape);
    }
    QWidget::mouseMoveEvent(event);
}

void CChildWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_moving) {
            EndTrack(event->globalPosition().toPoint());
        } else if (m_buttonTracking) {
            OnButtonTrackRelease(event->position().toPoint());
            return;
        }
        m_sizing = HTNOWHERE;
    }
    QWidget::mouseReleaseEvent(event);
}

// The base class is not called, because its default treats a double click as another press and
// would start a drag.
void CChildWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a minimised or maximised frame comes back by a double click on its caption.
    if (event->button() == Qt::LeftButton && IsMinimizedOrMaximized() &&
        HitTest(event->position().toPoint()) == HTCAPTION) {
        OnSysCommand(SC_RESTORE);
    }
}

// Hands the keyboard focus on to the data window, so that keys reach it and not the frame around
// it.
void CChildWnd::focusInEvent(QFocusEvent* event)
{
    if (m_view) {
        m_view->setFocus();
    }
    QWidget::focusInEvent(event);
}
