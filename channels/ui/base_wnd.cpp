/*
 * Gives the data windows their common ground: shared fonts, a backing image for painting, the link
 * to a channel through the frame, and mouse handling that activates or drags that frame. Create
 * attaches the window to its channel and Destroy detaches it. The frame and the channel may each
 * be null, and the lookups that go through them then give null or a default. Many of the remaining
 * methods are plain defaults that do nothing, refuse or disable a command.
 */
#include "channels/ui/base_wnd.h"

#include "channels/channel.h"
#include "core/cmd_ui.h"
#include "shell/app_font.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/sys_command.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <array>

namespace {

// The main frame's Full Screen command, which leaves full screen.
constexpr int kFullScreenCommand = 32815;

constexpr const char* kFontFaceNames[CBaseWnd::kFontFaces] = {"Times New Roman", "Arial", "Courier New"};
constexpr int kFontCellHeights[CBaseWnd::kFontHeights] = {10, 12, 16, 20, 27, 33, 40, 45, 55};

// The shared fonts, normal then bold per face and height; made with the first data window and freed
// with the last. User-interface thread only.
struct SharedFonts
{
    std::array<QFont, 2 * CBaseWnd::kFontFaces * CBaseWnd::kFontHeights> fonts;
};
SharedFonts* g_fonts = nullptr;
// Number of living windows; the fonts exist exactly while it is above zero.
int g_windowCount = 0;

void AcquireFonts()
{
    if (g_windowCount++ > 0) {
        return;
    }
    g_fonts = new SharedFonts;
    std::size_t i = 0;
    // The nesting order, face then height then normal before bold, is the one GetSharedFont
    // computes its index from; change both together.
    for (const char* face : kFontFaceNames) {
        for (const int height : kFontCellHeights) {
            for (const bool bold : {false, true}) {
                CreateAppFont(g_fonts->fonts[i++], QString::fromLatin1(face), height, bold);
            }
        }
    }
}

void ReleaseFonts()
{
    if (--g_windowCount == 0) {
        delete g_fonts;
        g_fonts = nullptr;
    }
}

} // namespace

// The cast gives null when the parent is not a CChildWnd; the window then has no channel and its
// mouse presses move nothing.
CBaseWnd::CBaseWnd(QWidget* frame) : QWidget(frame), m_frame(qobject_cast<CChildWnd*>(frame))
{
    AcquireFonts();
}

CBaseWnd::~CBaseWnd()
{
    // Detaches a window that was not destroyed explicitly, so that its channel keeps no pointer to
    // it.
    Destroy();
    ReleaseFonts();
}

void CBaseWnd::Create()
{
    // The flag makes a repeated Create attach only once. Without a channel it stays false, and a
    // later Create can still attach.
    if (CChannel* channel = GetChannel(); channel && !m_attached) {
        m_attached = true;
        channel->AttachView(this);
    }
    SetExStyle(m_exStyle & ~WS_EX_CLIENTEDGE);
}

void CBaseWnd::Destroy()
{
    if (CChannel* channel = m_attached ? GetChannel() : nullptr) {
        // Cleared before the call, so a Destroy reached again from within DetachView finds nothing
        // to do.
        m_attached = false;
        channel->DetachView(this);
    }
}

const char* CBaseWnd::GetFontFaceName(int face)
{
    return face >= 0 && face < kFontFaces ? kFontFaceNames[face] : nullptr;
}

const QFont* CBaseWnd::GetSharedFont(int face, int heightIndex, bool bold)
{
    if (!g_fonts || face < 0 || face >= kFontFaces || heightIndex < 0 || heightIndex >= kFontHeights) {
        return nullptr;
    }
    // With nine heights, face 1, height index 2 and bold give (1 * 9 + 2) * 2 + 1 = 23. The
    // pointer is good only while a data window exists, since the last one frees the array.
    return &g_fonts->fonts[std::size_t((face * kFontHeights + heightIndex) * 2 + (bold ? 1 : 0))];
}

QImage& CBaseWnd::GetBackingImage()
{
    // From the first call on, paintEvent draws the backing image; a window that never asks for it
    // gets none.
    m_backingUsed = true;
    if (m_backing.size() != size()) {
        QImage resized(size(), QImage::Format_RGB32);
        resized.fill(m_backingColor);
        // The old picture is kept at the top left and new area shows the backing colour; shrinking
        // cuts off what falls outside. An empty window size gives a null image, which cannot be
        // painted on.
        if (!m_backing.isNull() && !resized.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, m_backing);
        }
        m_backing = std::move(resized);
    }
    return m_backing;
}

void CBaseWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    if (m_backingUsed) {
        painter.drawImage(dirty, GetBackingImage(), dirty);
    }
    // The overlay comes after the image so that it lies on top, and is clipped to the part being
    // repainted.
    painter.setClipRect(dirty);
    PaintOverlay(painter, dirty);
}

void CBaseWnd::PaintOverlay(QPainter&, const QRect&) {}

void CBaseWnd::SetStyle(unsigned style)
{
    m_style = style;
    updateGeometry();
    update();
}

void CBaseWnd::SetExStyle(unsigned exStyle)
{
    m_exStyle = exStyle;
    updateGeometry();
    update();
}

int CBaseWnd::GetSizeIndex() const
{
    const PAGE_VIEW_DATA* page = GetPageState();
    // Without a channel there is no page state, and size index 1 stands in.
    return page ? page->sizeIndex : 1;
}

CChannel* CBaseWnd::GetChannel() const
{
    return m_frame ? m_frame->GetChannel() : nullptr;
}

// Points into the channel's own state, so writing through it changes the channel, and it must not
// outlive the channel.
PAGE_VIEW_DATA* CBaseWnd::GetPageState() const
{
    CChannel* channel = GetChannel();
    return channel ? &channel->GetPageState() : nullptr;
}

bool CBaseWnd::SupportsSysCommand(int) const
{
    return false;
}

bool CBaseWnd::CanSetSizeIndex(int) const
{
    return true;
}

void CBaseWnd::OnCaptionModeChanged(bool) {}

QSize CBaseWnd::GetPreferredSize() const
{
    return size();
}

bool CBaseWnd::BuildContextMenu(QMenu*, bool)
{
    return true;
}

bool CBaseWnd::HandlesMouse() const
{
    // False lets a left press on the window start dragging its frame; see mousePressEvent.
    return false;
}

void CBaseWnd::OnEvent(CEvent*) {}

void CBaseWnd::SetSizeIndex(int sizeIndex)
{
    if (PAGE_VIEW_DATA* page = GetPageState()) {
        page->sizeIndex = sizeIndex;
    }
}

void CBaseWnd::RecalcLayout() {}

bool CBaseWnd::OnCommand(int)
{
    return false;
}

void CBaseWnd::OnUpdateLegend(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateDefaultMode(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateMeasureMode(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateZoom(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateLayers(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateActualSize(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateVerticalActualSize(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateGraphSetup(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::BringFrameToTop()
{
    if (m_frame) {
        m_frame->raise();
        // Raised, the frame is activated by its desktop; already on top, it may not be active yet.
        m_frame->Activate();
    }
}

// The window's own mouse handling stays with the window: it never reaches the frame as a press on
// the frame's border or caption.
void CBaseWnd::mousePressEvent(QMouseEvent* event)
{
    // Done for a press of any button, while raising and dragging are for the left one.
    if (m_frame) {
        m_frame->ActivatePane();
    }
    if (event->button() == Qt::LeftButton) {
        BringFrameToTop();
        const bool fullScreen = m_frame && m_frame->GetMainFrame()->IsFullScreen();
        // No drag starts with Ctrl held, in a window that handles the mouse itself, or in full
        // screen.
        if (m_frame && !(event->modifiers() & Qt::ControlModifier) && !HandlesMouse() && !fullScreen) {
            m_frame->BeginTrack(event->globalPosition().toPoint());
        }
    }
    event->accept();
}

void CBaseWnd::mouseMoveEvent(QMouseEvent* event)
{
    // Moves count only after BeginTrack has started a drag; otherwise they are just accepted.
    if (m_frame && m_frame->IsMoving()) {
        m_frame->TrackTo(event->globalPosition().toPoint());
    }
    event->accept();
}

void CBaseWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag does not end it.
    if (m_frame && m_frame->IsMoving() && event->button() == Qt::LeftButton) {
        m_frame->EndTrack(event->globalPosition().toPoint());
    }
    event->accept();
}

void CBaseWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_frame) {
        // A left double click leaves full screen when it is on; otherwise it acts as the frame's
        // caption command.
        if (m_frame->GetMainFrame()->IsFullScreen()) {
            m_frame->GetMainFrame()->OnCommand(kFullScreenCommand);
        } else {
            m_frame->DoCommand(kScCaption);
        }
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
