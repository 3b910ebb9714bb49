#include "shell/frame/ext_mini_dock_frame_wnd.h"

#include "shell/colors.h"
#include "shell/frame/control_bar.h"
#include "shell/frame/ext_dock_context.h"
#include "shell/frame_drawing.h"
#include "shell/system_metrics.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kBorder = 2;

} // namespace

CExtMiniDockFrameWnd::CExtMiniDockFrameWnd(CControlBar* bar, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_bar(bar)
{
    setObjectName(bar->objectName() + "-frame");
    setWindowTitle(bar->windowTitle());
    // A bar coming loose, or clicked, leaves the user where he was working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBorder, kBorder + CaptionHeight(), kBorder, kBorder);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    bar->installEventFilter(this);
    connect(bar, &QDockWidget::topLevelChanged, this, &CExtMiniDockFrameWnd::OnFloatingChanged);
    connect(bar, &QDockWidget::featuresChanged, this, qOverload<>(&QWidget::update));
}

int CExtMiniDockFrameWnd::CaptionHeight() const
{
    return GetSystemMetrics().captionHeight - 3;
}

QRect CExtMiniDockFrameWnd::CaptionRect() const
{
    return {kBorder, kBorder, width() - 2 * kBorder, CaptionHeight()};
}

QRect CExtMiniDockFrameWnd::CloseBoxRect() const
{
    const int side = CaptionHeight() - 4;
    return {width() - kBorder - 2 - side, kBorder + 2, side, side};
}

QRect CExtMiniDockFrameWnd::Place() const
{
    return {m_bar->pos(), sizeHint()};
}

bool CExtMiniDockFrameWnd::HasCloseBox() const
{
    return m_bar->features().testFlag(QDockWidget::DockWidgetClosable);
}

void CExtMiniDockFrameWnd::OnFloatingChanged(bool floating)
{
    QWidget* content = m_bar->GetContent();
    if (!content) {
        return;
    }
    if (floating) {
        m_bar->setWidget(nullptr);
        layout()->addWidget(content);
        content->show();
        FitBar();
        PlaceLoose();
    } else {
        layout()->removeWidget(content);
        m_bar->setWidget(content);
        hide();
    }
    Sync();
}

void CExtMiniDockFrameWnd::Sync()
{
    QWidget* content = m_bar->GetContent();
    const CExtDockContext* drag = m_bar->GetDockContext();
    if (drag && drag->HoldsBar()) {
        // Dragged by the caption, the frame stays until the drop: the outline shows where it goes.
        if (!m_captionPressed) {
            hide();
        }
        return;
    }
    m_captionPressed = false;
    const bool wanted = content && content->parentWidget() == this && !m_bar->isHidden() && !IsHeld() &&
                        (isVisible() || parentWidget()->isVisible());
    if (!wanted) {
        if (!IsHeld() || !m_bar->isFloating() || m_bar->isHidden()) {
            hide();
        }
        return;
    }
    FitBar();
    move(m_bar->pos());
    if (!isVisible()) {
        show();
        // A window manager may map the frame where it last showed, not where it was moved while hidden
        // (KWin): its place is asked for again once mapped, through its window, as the widget knows it
        // there already. Frameless, the frame's window lies at its frame position.
        windowHandle()->setFramePosition(m_bar->pos());
    }
    // The owner's window may have been made anew (a change of its style): the frame names it again,
    // which keeps the frame above it without showing it again.
    QWindow* owner = parentWidget()->windowHandle();
    if (windowHandle() && owner && windowHandle()->transientParent() != owner) {
        windowHandle()->setTransientParent(owner);
    }
}

void CExtMiniDockFrameWnd::FitBar()
{
    layout()->activate();
    // The stored layout keeps a floating bar's geometry, which the dock widget fits to the screen when
    // it is read: the bar's docked width would push it to the screen's left edge.
    m_bar->resize(sizeHint());
}

void CExtMiniDockFrameWnd::PlaceLoose()
{
    const CExtDockContext* drag = m_bar->GetDockContext();
    if (m_placer && !m_bar->isHidden() && !IsHeld() && !(drag && drag->HoldsBar())) {
        m_placer(*m_bar);
    }
}

bool CExtMiniDockFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && m_bar->isFloating() && !event->spontaneous()) {
        switch (event->type()) {
        case QEvent::Show:
            PlaceLoose();
            Sync();
            break;
        case QEvent::Hide:
        case QEvent::Move:
            Sync();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CExtMiniDockFrameWnd::moveEvent(QMoveEvent* event)
{
    // A window manager may tell the frame of a place it only passes through, which would then pass for
    // the frame's own: the frame goes back to the bar's place.
    if (event->spontaneous() && isVisible() && m_bar->isFloating() && pos() != m_bar->pos()) {
        move(m_bar->pos());
    }
    QWidget::moveEvent(event);
}

void CExtMiniDockFrameWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GetSysColor(COLOR_BTNFACE, palette()));
    DrawEdge(painter, rect(), kEdgeRaised, palette());
    const QRect caption = CaptionRect();
    painter.fillRect(caption, GetSysColor(COLOR_ACTIVECAPTION, palette()));
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(GetSysColor(COLOR_CAPTIONTEXT, palette()));
    QRect text = caption.adjusted(3, 0, -3, 0);
    if (HasCloseBox()) {
        text.setRight(CloseBoxRect().left() - 2);
        DrawCaptionCloseButton(painter, CloseBoxRect(), m_closePressed, palette());
    }
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(m_bar->windowTitle(), Qt::ElideRight, text.width()));
}

void CExtMiniDockFrameWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !CaptionRect().contains(at)) {
        return;
    }
    if (HasCloseBox() && CloseBoxRect().contains(at)) {
        m_closePressed = true;
        update();
        return;
    }
    m_captionPressed = true;
    // The bar's own window, never on the screen, does not follow the bar; the drag reckons from where
    // that window lies.
    if (QWindow* window = m_bar->windowHandle()) {
        window->setPosition(m_bar->pos());
    }
    PassToBar(*event);
}

void CExtMiniDockFrameWnd::mouseMoveEvent(QMouseEvent* event)
{
    // Until the bar's drag starts and takes the mouse.
    if (m_captionPressed) {
        PassToBar(*event);
    }
}

void CExtMiniDockFrameWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(m_captionPressed, false)) {
        PassToBar(*event);
    }
    if (std::exchange(m_closePressed, false)) {
        update();
        if (CloseBoxRect().contains(event->position().toPoint())) {
            m_bar->hide();
        }
    }
}

void CExtMiniDockFrameWnd::PassToBar(const QMouseEvent& event)
{
    QMouseEvent passed(event.type(), event.position(), event.scenePosition(), event.globalPosition(),
                       event.button(), event.buttons(), event.modifiers(), event.pointingDevice());
    passed.setTimestamp(event.timestamp());
    QApplication::sendEvent(m_bar, &passed);
}

void CExtMiniDockFrameWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_captionPressed = false;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && at.y() < kBorder + CaptionHeight() &&
        !(HasCloseBox() && CloseBoxRect().contains(at)) && m_bar->GetDockStyle() != Qt::NoDockWidgetArea) {
        m_bar->setFloating(false);
    }
}
