/*
 * Channel events drive a loader that decodes pictures, and the window paints the last one taken.
 * PREPARE only starts a load; UPDATE takes its result when the name matches and otherwise loads
 * and waits; UPDATE_NON_SHOW just keeps the name until the next SHOW. The picture taken lands in
 * m_current and is scaled once into m_scaledCache, a window-sized image that has to be emptied
 * when the picture, the zoom or the window size changes. m_busy tells whether a started load still
 * has to be awaited, which EndThread does before the loader is used again.
 */
#include "channels/ui/picture_view.h"

#include "channels/channel.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/src_event.h"
#include "platform/codepage.h"
#include "shell/frame/sys_command.h"
#include "shell/system_metrics.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextOption>
#include <cstring>
#include <utility>

namespace {

// Only the pointers are kept and they are read later, so the values behind them must outlive the
// windows. OnCaptionModeChanged has a fallback for null.
const bool* g_shrinkToFit = nullptr;
const bool* g_enlargeToFit = nullptr;

// A message wraps at the window's edge; a path too long for one line breaks where it must.
void DrawMessage(QPainter& painter, const QRect& area, const std::string& text)
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(area), FromCp1252(text), option);
}

} // namespace

CPictureView::CPictureView(QWidget* frame, PictureDecoder decoder)
    : CBaseWnd(frame), m_loader(std::make_unique<CPictureLoader>(std::move(decoder))),
      m_hBar(new QScrollBar(Qt::Horizontal, this)), m_vBar(new QScrollBar(Qt::Vertical, this))
{
    // Qt no longer erases the background, so every branch of paintEvent has to cover the whole
    // window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hBar->hide();
    m_vBar->hide();
    // GetPictureRect subtracts the bar values from the picture's origin, so a moved bar needs only
    // a repaint.
    connect(m_hBar, &QScrollBar::valueChanged, this, [this] { update(); });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this] { update(); });
}

// The loader thread is joined before the window's parts go.
CPictureView::~CPictureView()
{
    EndThread();
    m_loader.reset();
}

void CPictureView::SetFitOptions(const bool* shrinkToFit, const bool* enlargeToFit)
{
    g_shrinkToFit = shrinkToFit;
    g_enlargeToFit = enlargeToFit;
}

void CPictureView::Create()
{
    const CChannel* channel = GetChannel();
    // The first event's extra data starts with width and height as two 32-bit integers. They are
    // copied out because a byte buffer need not be aligned for integers; with fewer than 8 bytes
    // the default of 400 x 200 stays.
    if (channel && !channel->GetEvents().empty() && channel->GetEvents().front() &&
        channel->GetEvents().front()->GetExtra().size() >= 8) {
        const std::vector<std::uint8_t>& extra = channel->GetEvents().front()->GetExtra();
        std::int32_t size[2];
        std::memcpy(size, extra.data(), sizeof size);
        m_pictureSize = QSize(size[0], size[1]);
    }
    CBaseWnd::Create();
}

bool CPictureView::SupportsSysCommand(int command) const
{
    // The low four bits of a system command are used by the system itself and are masked off:
    // 0xF032, a maximise by double click, becomes 0xF030, SC_MAXIMIZE.
    switch (command & ~0xF) {
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
    case kScZoomUp:
    case kScZoomDown:
    case kScFullScreen:
    case kScCaption:
        return true;
    case kScSecondScreen:
        return IsSpannedDualMonitor();
    default:
        return false;
    }
}

void CPictureView::OnCaptionModeChanged(bool fullScreen)
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    int screenWidth = metrics.screenWidth;
    const int screenHeight = metrics.screenHeight;
    // When one desktop spans two monitors, only one half counts as the screen: a width of 3840
    // gives 1919.
    if (IsSpannedDualMonitor(screenWidth, screenHeight)) {
        screenWidth = screenWidth / 2 - 1;
    }
    const int width = m_pictureSize.width();
    const int height = m_pictureSize.height();
    const bool larger = width > screenWidth || height > screenHeight;
    const bool smaller = width < screenWidth || height < screenHeight;
    // With shrinking off, a 2500 x 1400 picture on a 1920 x 1080 screen is larger, so it is
    // scrolled at its real size.
    const bool scroll = larger && !(g_shrinkToFit ? *g_shrinkToFit : true);
    m_actualSize = fullScreen && (scroll || (smaller && !(g_enlargeToFit ? *g_enlargeToFit : false)));
    m_scaledCache = QImage();
    update();
    if (!scroll) {
        return;
    }
    const unsigned bars = WS_HSCROLL | WS_VSCROLL;
    // PlaceScrollBars shows the bars by these style bits, so they have to be set before it is
    // called below.
    SetStyle(fullScreen ? GetStyle() | bars : GetStyle() & ~bars);
    // The range is the part of the picture that does not fit beside the other bar: width 2500,
    // screen 1920 and a bar of 17 give 2500 - 1903 = 597.
    m_hBar->setRange(0, fullScreen ? std::max(0, width - (screenWidth - metrics.vScrollWidth)) : 0);
    m_hBar->setPageStep(screenWidth - metrics.vScrollWidth);
    m_hBar->setValue(0);
    m_vBar->setRange(0, fullScreen ? std::max(0, height - (screenHeight - metrics.vScrollWidth)) : 0);
    m_vBar->setPageStep(screenHeight - metrics.vScrollWidth);
    m_vBar->setValue(0);
    PlaceScrollBars();
}

QSize CPictureView::GetPreferredSize() const
{
    // Index 5 is the real size, each step below halves it and each step above doubles it. For 400
    // x 200, index 3 gives k = 2 and 100 x 50, and index 7 gives k = -2 and 1600 x 800.
    const int k = 5 - GetSizeIndex();
    if (k < 0) {
        return m_pictureSize * (1 << -k);
    }
    return QSize(m_pictureSize.width() >> k, m_pictureSize.height() >> k);
}

void CPictureView::SetSizeIndex(int sizeIndex)
{
    CBaseWnd::SetSizeIndex(sizeIndex);
    m_scaledCache = QImage();
}

std::string CPictureView::DataFolder() const
{
    IZennorith* root = GetZennorith();
    const IVdb* vdb = root ? root->GetVdb() : nullptr;
    return vdb ? vdb->GetSecondDirectoryPath() : std::string();
}

bool CPictureView::Request(const std::string& name)
{
    return m_loader->SetRequest(DataFolder(), name);
}

void CPictureView::StartLoad()
{
    EndThread();
    // m_busy follows Start, so EndThread does not wait when there was no request to start.
    m_busy = m_loader->Start();
}

// A load that outlasts the wait is left behind: its result never reaches a later request, and the
// window keeps the picture it has.
void CPictureView::EndThread()
{
    if (!m_busy) {
        return;
    }
    m_loader->WaitDone(m_waitLimit);
    // Cleared even when the limit passed, so a slow load holds the window up once and not again
    // with the next event.
    m_busy = false;
}

void CPictureView::TakePicture(bool show)
{
    PICTURE_DATA result = m_loader->TakeResult();
    m_current.TakeFrom(result);
    if (show) {
        m_scaledCache = QImage();
        update();
    }
}

void CPictureView::Load(const std::string& name, bool show)
{
    // A picture prepared under the same name is taken as it is; another name, or a result that is
    // not ready, is requested anew.
    if (!m_loader->IsReady() || m_loader->GetRequest() != name) {
        if (Request(name)) {
            // Starting and ending at once makes this a blocking load, limited by m_waitLimit.
            StartLoad();
            EndThread();
        }
    }
    TakePicture(show);
}

void CPictureView::OnEvent(CEvent* event)
{
    CBaseWnd::OnEvent(event);
    // A jump leaves before EndThread, so neither a running load nor a held name is touched by it.
    if (event->command == JUMP) {
        return;
    }
    EndThread();
    const std::string name = event->GetValueText();
    switch (event->command) {
    case RESET:
        // Without this, the next SHOW would bring back a picture named before the reset.
        m_held.reset();
        m_current = PICTURE_DATA();
        m_loader->Clear();
        m_scaledCache = QImage();
        repaint();
        break;
    case PREPARE:
        if (Request(name)) {
            StartLoad();
        }
        break;
    case UPDATE:
        // The held name is older than this picture and must not replace it at the next SHOW.
        m_held.reset();
        Load(name, true);
        break;
    // Only the last picture of a state at a time is decoded, with the SHOW that follows.
    case UPDATE_NON_SHOW:
        m_held = name;
        break;
    case SHOW:
        if (m_held) {
            // The name is taken out before loading, so a second SHOW only redraws. No redraw is
            // asked of Load, as it follows below.
            Load(*std::exchange(m_held, std::nullopt), false);
        }
        m_scaledCache = QImage();
        update();
        break;
    default:
        break;
    }
}

std::string CPictureView::GetShownText() const
{
    if (!m_current.HasBitmap() && m_current.text.empty()) {
        return kNotAvailable;
    }
    return m_current.text;
}

QRect CPictureView::GetPictureRect() const
{
    if (!m_current.HasBitmap()) {
        return {};
    }
    const int width = m_current.width;
    const int height = m_current.height;
    if (m_actualSize) {
        // A picture smaller than the window is centred: 800 in 1000 starts at 100. A larger one
        // starts at 0 and is moved left by the bar, so a value of 300 gives -300.
        const int left = std::max(0, (this->width() - width) / 2);
        const int top = std::max(0, (this->height() - height) / 2);
        return {left - m_hBar->value(), top - m_vBar->value(), width, height};
    }
    // The smaller ratio decides, which keeps the proportions: 400 x 200 in a window of 800 x 600
    // gives rx = 2 and ry = 3, hence 800 x 400 at the top left corner.
    const double rx = double(this->width()) / width;
    const double ry = double(this->height()) / height;
    if (rx > ry) {
        return {0, 0, int(ry * width), this->height()};
    }
    if (ry > rx) {
        return {0, 0, this->width(), int(rx * height)};
    }
    return rect();
}

void CPictureView::PaintScaled(QPainter& painter)
{
    // The preferred size and the next full-screen decision go by the picture last drawn, not by
    // the size read in Create.
    m_pictureSize = QSize(m_current.width, m_current.height);
    const QRect target = GetPictureRect();
    painter.fillRect(rect(), QColor(kBackground));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_current.bitmap);
}

void CPictureView::PaintActualSize(QPainter& painter)
{
    m_pictureSize = QSize(m_current.width, m_current.height);
    painter.fillRect(rect(), QColor(kBackground));
    painter.drawImage(GetPictureRect().topLeft(), m_current.bitmap);
}

void CPictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_current.HasBitmap()) {
        painter.fillRect(rect(), QColor(kBackground));
        painter.setPen(QColor(kEmptyText));
        DrawMessage(painter, rect(), GetShownText());
        m_scaledCache = QImage();
        return;
    }
    if (m_actualSize) {
        PaintActualSize(painter);
    } else {
        // An emptied cache has size 0 x 0 and so fails this test; other repaints copy the finished
        // image without scaling again.
        if (m_scaledCache.size() != size()) {
            m_scaledCache = QImage(size(), QImage::Format_RGB32);
            QPainter cache(&m_scaledCache);
            PaintScaled(cache);
        }
        painter.drawImage(0, 0, m_scaledCache);
    }
    if (!m_current.text.empty()) {
        DrawMessage(painter, rect(), m_current.text);
        m_scaledCache = QImage();
    }
}

void CPictureView::resizeEvent(QResizeEvent* event)
{
    m_scaledCache = QImage();
    PlaceScrollBars();
    CBaseWnd::resizeEvent(event);
}

void CPictureView::PlaceScrollBars()
{
    const bool horizontal = (GetStyle() & WS_HSCROLL) != 0;
    const bool vertical = (GetStyle() & WS_VSCROLL) != 0;
    const int thickness = GetSystemMetrics().vScrollWidth;
    m_hBar->setVisible(horizontal);
    m_vBar->setVisible(vertical);
    // Each bar stops short of the corner when the other one is shown, so they do not overlap.
    m_hBar->setGeometry(0, height() - thickness, width() - (vertical ? thickness : 0), thickness);
    m_vBar->setGeometry(width() - thickness, 0, thickness, height() - (horizontal ? thickness : 0));
}
