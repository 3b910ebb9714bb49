/*
 * Paints the two-thumb slider and hands its mouse and arrow-key input to the model, which owns the
 * values, the drag state and the pixel geometry. The model calls back during a change, and that
 * call becomes RangeChanged at once, before the widget repaints. Painting lays the model out
 * again, so the places that take a press match the thumbs last drawn.
 */
#include "shell/controls/range_slider.h"

#include "shell/colors.h"
#include "shell/controls/control_id.h"
#include "shell/frame_drawing.h"
#include "shell/geometry.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

const QColor kGrey(128, 128, 128);

// An outlined rectangle as the half-open RECT (left, top, right, bottom) gives it: the outline on
// its outermost pixels, the fill inside.
void DrawOutlined(QPainter& painter, const RECT& rect, const QColor& fill)
{
    const QRect r = ToQRect(rect);
    painter.fillRect(r, Qt::black);
    painter.fillRect(r.adjusted(1, 1, -1, -1), fill);
}

} // namespace

// The callback runs inside the model's own methods, so a slot on RangeChanged runs before
// SetRange, Move or Key returns.
CRangeSlider::CRangeSlider(QWidget* parent)
    : QWidget(parent), m_model([this](int code) { emit RangeChanged(code, ControlId(*this)); })
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to cover every pixel; its first
    // outlined rectangle does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CRangeSlider::SetMinMax(double a, double b)
{
    m_model.SetMinMax(a, b);
    update();
}

void CRangeSlider::SetRange(double left, double right)
{
    // An end outside the limits is clamped and reported from within this call; a range already
    // inside them sends no signal.
    m_model.SetRange(left, right);
    update();
}

void CRangeSlider::paintEvent(QPaintEvent*)
{
    // The setters don't move the thumbs' hit rectangles, so they are brought up to date here,
    // before anything is drawn.
    m_model.Layout(size());
    const int h = height();
    const int w = m_model.ThumbWidth();
    const int xl = m_model.ValueToPixel(m_model.GetLeft());
    const int xr = m_model.ValueToPixel(m_model.GetRight());
    const bool tracking = m_model.IsTracking();
    const int mode = m_model.GetTrackMode();

    QPainter painter(this);
    DrawOutlined(painter, ToRect(rect()), kGrey);
    DrawThumb(painter, xl, !(tracking && mode == CRangeSliderModel::kTrackLeft), true);
    // The right thumb is drawn one thumb width further on, so the two stand side by side when both
    // ends are equal. At 230 by 40 a thumb is 30 wide and the track 170; a full range puts the
    // thumbs at 0 and 200.
    DrawThumb(painter, w + xr, !(tracking && mode == CRangeSliderModel::kTrackRight), false);
    const QRect range = ToQRect(RECT{w + xl + 1, 1, w + xr, h - 1});
    painter.fillRect(range, Qt::white);
    if (hasFocus()) {
        DrawFocusRect(painter, range.adjusted(3, 3, -3, -3));
    }
}

// A thumb at `left`: raised unless it is being dragged, with a black triangle pointing inwards.
void CRangeSlider::DrawThumb(QPainter& painter, int left, bool raised, bool pointsRight)
{
    const int h = height();
    const int w = m_model.ThumbWidth();
    DrawOutlined(painter, RECT{left, 0, left + w, h}, GetSysColor(COLOR_BTNFACE, palette()));
    if (raised) {
        // Here right and bottom are the last pixels inside the outline, not half-open edges. For a
        // thumb 30 wide at 0, the outline takes columns 0 and 29, the light edge column 1 and the
        // shadow column 28.
        const RECT inner{left + 1, 1, left + w - 2, h - 2};
        const QColor light = GetSysColor(COLOR_BTNHIGHLIGHT, palette());
        const QColor shadow = GetSysColor(COLOR_BTNSHADOW, palette());
        painter.fillRect(QRect(inner.left, inner.top, 1, inner.bottom - inner.top + 1), light);
        painter.fillRect(QRect(inner.left, inner.top, inner.right - inner.left, 1), light);
        painter.fillRect(QRect(inner.right, inner.top, 1, inner.bottom - inner.top), shadow);
        painter.fillRect(QRect(inner.left + 1, inner.bottom, inner.right - inner.left, 1), shadow);
    }
    // The corners lie on the thirds of the thumb: with width 30 the right-pointing triangle runs
    // from 10 to 20, and the other is its mirror image.
    const int base = pointsRight ? left + w / 3 : left + 2 * w / 3;
    const int tip = pointsRight ? left + 2 * w / 3 : left + w / 3;
    const QPoint triangle[] = {{base, h / 3}, {base, 2 * h / 3}, {tip, h / 2}};
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle, 3);
}

void CRangeSlider::resizeEvent(QResizeEvent*)
{
    // A press may come before the next paint, so the hit rectangles follow the new size now.
    m_model.Layout(size());
}

void CRangeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    update();
    m_model.Press(event->position().toPoint());
}

void CRangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_model.IsTracking()) {
        return;
    }
    m_model.Move(event->position().toPoint());
    // Draws at once instead of queueing an update, so the thumb keeps up with the pointer during a
    // drag.
    repaint();
}

void CRangeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_model.IsTracking()) {
        m_model.Release();
        update();
    }
}

// The arrow keys stay here instead of moving the focus; with Ctrl they do nothing.
void CRangeSlider::keyPressEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (!arrow) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_model.Key(event->key(), event->modifiers() & Qt::ShiftModifier);
        update();
    }
}

void CRangeSlider::focusInEvent(QFocusEvent*)
{
    // The focus rectangle is drawn only while the slider has the focus, so gaining or losing it
    // needs a repaint.
    update();
}

void CRangeSlider::focusOutEvent(QFocusEvent*)
{
    update();
}
