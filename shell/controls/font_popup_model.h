#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The font picker's list without its window: one item per face, as wide as the picker, the
// selection that the pointer and the arrow keys move, and the face the list opened with.
class CFontPopupModel
{
public:
    // `button` is the picker's size; `margin` the desktop's edge width.
    CFontPopupModel(int count, int selection, QSize button, int margin);

    // Lays the list out at `origin` (screen) and keeps it on the screen.
    void SetWindowSize(QPoint origin, QSize screen, int pickerHeight);
    QRect WindowRect() const { return m_windowRect; }
    int Count() const { return m_count; }
    int Margin() const { return m_margin; }
    // In client coordinates.
    QRect ItemRect(int index) const;
    bool IsItem(int index) const { return index >= 0 && index < m_count; }

    // The item under `point` (client) when it lies in the list; otherwise nothing.
    std::optional<int> ItemInList(QPoint point) const;
    // What the pointer designates: the item under it, or the opening face outside the list.
    int ItemAt(QPoint point) const;
    // The item an arrow key (a Qt key code) moves to: round the list, and into it from nowhere.
    int KeyTarget(int key) const;
    void ChangeSelection(int index) { m_currentSelection = index; }
    int CurrentSelection() const { return m_currentSelection; }
    int OpeningSelection() const { return m_openingSelection; }

private:
    int m_count;
    int m_margin;
    int m_itemWidth;
    int m_itemHeight;
    int m_currentSelection;
    int m_openingSelection;
    QRect m_windowRect;
};
