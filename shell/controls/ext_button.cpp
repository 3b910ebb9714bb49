/*
 * Draws a picture button and feeds its mouse events to a small state machine that decides the look
 * and the click. Each handler turns its event into one or two state events; OnEvent applies them,
 * repaints, and emits the command when the state reports a click. The state's number also picks
 * the picture and the edge drawn round it.
 */
#include "shell/controls/ext_button.h"

#include "shell/colors.h"
#include "shell/controls/control_id.h"
#include "shell/frame_drawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

CExtButton::CExtButton(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CExtButton::LoadBitmaps(const QPixmap& normal, const QPixmap& selected, const QPixmap& focus,
                             const QPixmap& disabled)
{
    // Stored by state, not in the order of the parameters: hot is state 2, so the focus picture
    // goes to index 1, and pressed is state 3, so the selected picture goes to index 2.
    m_bitmaps = {normal, focus, selected, disabled};
    update();
}

const QPixmap& CExtButton::BitmapOfState() const
{
    const QPixmap& own = m_bitmaps[size_t(m_state.Get() - 1)];
    return own.isNull() ? m_bitmaps[0] : own;
}

QPixmap CExtButton::PictureToDraw() const
{
    const QPixmap& bitmap = BitmapOfState();
    if (isEnabled() || bitmap.isNull()) {
        return bitmap;
    }
    // Greyed by the style, as a disabled toolbar button's icon is.
    QStyleOption option;
    option.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, bitmap, &option);
}

void CExtButton::OnEvent(CExtButtonState::Event event)
{
    const bool click = m_state.Apply(event);
    // Painted at once rather than scheduled, so the new look is on screen before a receiver of
    // Command starts its work.
    repaint();
    if (click) {
        emit Command(ControlId(*this));
    }
}

void CExtButton::Track(QPoint point)
{
    const bool outside = point.x() < 0 || point.y() < 0 || point.x() >= width() || point.y() >= height();
    OnEvent(outside ? CExtButtonState::kPointerOutside : CExtButtonState::kPointerInside);
}

void CExtButton::mouseMoveEvent(QMouseEvent* event)
{
    Track(event->position().toPoint());
}

void CExtButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        OnEvent(CExtButtonState::kLeftDown);
        Track(event->position().toPoint());
    }
}

void CExtButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The release is applied before its own position: the click depends on where the last move
        // left the pointer, and Track then settles between hot and normal.
        OnEvent(CExtButtonState::kLeftUp);
        Track(event->position().toPoint());
    }
}

void CExtButton::changeEvent(QEvent* event)
{
    // A disabled button takes no mouse: it loses a hot or pressed look it had.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // A release that follows finds the normal state and makes no click. The base class
        // schedules the repaint.
        m_state = {};
    }
    QWidget::changeEvent(event);
}

void CExtButton::leaveEvent(QEvent*)
{
    // Without a held button the pointer leaves unseen by the moves.
    if (m_state.Get() == CExtButtonState::kHot) {
        OnEvent(CExtButtonState::kPointerOutside);
    }
}

void CExtButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, GetSysColor(COLOR_BTNFACE, palette()));
    const QPixmap bitmap = PictureToDraw();
    if (!bitmap.isNull()) {
        // Centred in the area less two pixels at the right and bottom: a picture 16 wide in a
        // button 24 wide starts at 3. A larger picture starts at 0 and is clipped.
        const QPoint at(std::max(0, (r.width() - 2 - bitmap.width()) / 2),
                        std::max(0, (r.height() - 2 - bitmap.height()) / 2));
        painter.save();
        painter.setClipRect(QRect(0, 0, r.width() - 2, r.height() - 2));
        painter.drawPixmap(at, bitmap);
        painter.restore();
    }
    switch (m_state.Get()) {
    case CExtButtonState::kHot:
        DrawEdge(painter, r, kRaisedInner, palette());
        break;
    case CExtButtonState::kPressed:
        DrawEdge(painter, r, kSunkenOuter, palette());
        break;
    default:
        break;
    }
}
