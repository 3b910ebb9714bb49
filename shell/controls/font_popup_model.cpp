/*
 * Works out where the popup's items lie and which one a point or key selects, without touching a
 * window. The constructor fixes the item size, from which the window size, the painted rectangles
 * and the hit test all follow, so they agree.
 */
#include "shell/controls/font_popup_model.h"

#include "shell/controls/popup_placement.h"

#include <Qt>

// Items are the picker's width less the margins, and its height plus them.
CFontPopupModel::CFontPopupModel(int count, int selection, QSize button, int margin)
    : m_count(count), m_margin(margin), m_itemWidth(button.width() - 2 * margin),
      m_itemHeight(button.height() + 2 * margin), m_currentSelection(selection), m_openingSelection(selection)
{}

void CFontPopupModel::SetWindowSize(QPoint origin, QSize screen, int pickerHeight)
{
    // A 120 by 24 picker with margin 2 and 5 faces has items of 116 by 28 and a window of 120 by
    // 144.
    const QRect window(origin, QSize(m_itemWidth + 2 * m_margin, m_count * m_itemHeight + 2 * m_margin));
    m_windowRect = KeepPopupOnScreen(window, screen, pickerHeight);
}

QRect CFontPopupModel::ItemRect(int index) const
{
    return QRect(m_margin, index * m_itemHeight + m_margin, m_itemWidth, m_itemHeight);
}

std::optional<int> CFontPopupModel::ItemInList(QPoint point) const
{
    const QRect list(m_margin, m_margin, m_itemWidth, m_count * m_itemHeight);
    // An empty list has height 0 and contains no point. With items 28 high and margin 2, y 58
    // gives (58 - 2) / 28 = 2.
    if (!list.contains(point)) {
        return std::nullopt;
    }
    return (point.y() - m_margin) / m_itemHeight;
}

int CFontPopupModel::ItemAt(QPoint point) const
{
    return ItemInList(point).value_or(m_openingSelection);
}

int CFontPopupModel::KeyTarget(int key) const
{
    const int current = m_currentSelection;
    if (m_count == 0) {
        return current;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Of 5 items, Up from 0 or from no item gives 4; Down from 4 or from no item gives 0.
        return IsItem(current) && current > 0 ? current - 1 : m_count - 1;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return IsItem(current) && current < m_count - 1 ? current + 1 : 0;
    default:
        return current;
    }
}
