/*
 * Shows the faces in a popup and turns pointer and key input into signals for the picker. The
 * model does the geometry and holds the current selection, while this class paints from it and
 * asks it which item a point or a key means. Moves go through ChangeSelection, which stores,
 * repaints and emits. Return, Escape, a left release and Cancel meet in EndSelection, which sends
 * one end signal and then finishes.
 */
#include "shell/controls/font_popup.h"

#include "shell/colors.h"
#include "shell/frame_drawing.h"
#include "shell/system_metrics.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

// The model is declared before the name list, so it is built first and reads the count before the
// names are moved away. Keep that member order.
CFontPopup::CFontPopup(QPoint position, std::vector<QFont> fonts, QStringList faceNames, QWidget* picker,
                       int selection)
    : CDropDownPopup(picker),
      m_model(int(faceNames.size()), selection, picker->size(), GetSystemMetrics().edgeWidth),
      m_fonts(std::move(fonts)), m_faceNames(std::move(faceNames))
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    // WindowRect is empty until this call has placed the list, so it must come before setGeometry.
    m_model.SetWindowSize(position, QSize(metrics.screenWidth, metrics.screenHeight), picker->height());
    setGeometry(m_model.WindowRect());
    show();
}

QString CFontPopup::ToolTipAt(QPoint point) const
{
    const std::optional<int> item = m_model.ItemInList(point);
    return item ? m_faceNames[*item] : QString();
}

bool CFontPopup::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) {
        return CDropDownPopup::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<int> item = m_model.ItemInList(help->pos());
    if (item) {
        QToolTip::showText(help->globalPos(), m_faceNames[*item], this, m_model.ItemRect(*item));
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void CFontPopup::paintEvent(QPaintEvent*)
{
    const int m = m_model.Margin();
    QPainter painter(this);
    painter.fillRect(rect(), GetSysColor(COLOR_BTNFACE, palette()));
    for (int i = 0; i < m_model.Count(); ++i) {
        const QRect item = m_model.ItemRect(i);
        if (i == m_model.CurrentSelection()) {
            painter.fillRect(item, GetSysColor(COLOR_BTNHIGHLIGHT, palette()));
            DrawEdge(painter, item, kEdgeSunken, palette());
        }
        // The painter keeps its last font, so each item sets one; an item without a font of its
        // own uses the widget's.
        painter.setFont(i < int(m_fonts.size()) ? m_fonts[i] : font());
        painter.setPen(GetSysColor(COLOR_BTNTEXT, palette()));
        // Items are two margins taller than the picker, so taking one off above and below gives
        // the text the picker's own height.
        painter.drawText(item.adjusted(2 * m, m, -2 * m, -m),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_faceNames[i]);
    }
    DrawEdge(painter, rect(), kEdgeRaised, palette());
}

void CFontPopup::ChangeSelection(int index)
{
    m_model.ChangeSelection(index);
    update();
    emit SelChange(index);
}

// Outside the list the pointer brings the opening face back.
void CFontPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int item = m_model.ItemAt(event->position().toPoint());
    // Movement within one item sends nothing, so the picker hears only of real changes.
    if (item != m_model.CurrentSelection()) {
        ChangeSelection(item);
    }
}

void CFontPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // ItemInList rather than ItemAt: a release outside the list has to cancel, not pick the
    // opening face.
    const std::optional<int> item = m_model.ItemInList(event->position().toPoint());
    EndSelection(item.has_value(), item.value_or(-1));
}

// Any key but those that end reports the current item again.
void CFontPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        EndSelection(true, m_model.CurrentSelection());
        return;
    case Qt::Key_Escape:
        EndSelection(false, -1);
        return;
    default:
        ChangeSelection(m_model.KeyTarget(event->key()));
        CDropDownPopup::keyPressEvent(event);
        return;
    }
}

void CFontPopup::Cancel()
{
    EndSelection(false, -1);
}

void CFontPopup::EndSelection(bool ok, int index)
{
    // Once BeginEnding refuses, neither a signal nor Finish follows.
    if (!BeginEnding()) {
        return;
    }
    if (ok) {
        emit SelEndOk(index);
    } else {
        emit SelEndCancel(-1);
    }
    Finish();
}
