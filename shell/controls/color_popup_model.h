#pragma once

#include "platform/colorref.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

// The stored colour that stands for "automatic": no colour of its own.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct ColorTableEntry
{
    COLORREF colour;
    const char* name;
};

// The palette of the colour picker, row by row, eight to a row.
inline constexpr int kColorColumns = 8;
extern const std::array<ColorTableEntry, 40> kColorTable;

// The colour picker's popup without its window: the layout of its cells and boxes, the
// selection that the pointer and the arrow keys move, and the colour each selection reports.
class CColorPopupModel
{
public:
    // Selections besides the cells 0 to 39.
    static constexpr int kAutomaticBox = -3;
    static constexpr int kCustomBox = -2;
    static constexpr int kNoSelection = -1;

    // `margin` is the desktop's edge width; a box without text is not shown.
    CColorPopupModel(COLORREF colour, bool hasDefaultBox, bool hasCustomBox, int margin);

    // Lays the popup out at `origin` (screen) for box texts of `textSize` (the larger width and
    // height of the two) and keeps it on the screen.
    void SetWindowSize(QPoint origin, QSize textSize, QSize screen, int pickerHeight);
    QRect WindowRect() const { return m_windowRect; }
    // In client coordinates; empty when the box is not shown.
    QRect DefaultBoxRect() const { return m_defaultBox; }
    QRect CustomBoxRect() const { return m_customBox; }
    QRect CellRect(int index) const;
    int BoxSize() const { return m_boxSize; }
    int Margin() const { return m_margin; }
    int Rows() const;
    bool HasDefaultBox() const { return m_hasDefaultBox; }
    bool HasCustomBox() const { return m_hasCustomBox; }

    // The selection the pointer at `point` (client) designates; nothing outside the grid and boxes.
    std::optional<int> SelectionAt(QPoint point) const;
    // The selection an arrow key (a Qt key code) moves to.
    int KeyTarget(int key) const;
    // Makes `index` the current selection and answers the colour it reports.
    COLORREF ChangeSelection(int index);
    int CurrentSelection() const { return m_currentSelection; }
    int ChosenSelection() const { return m_chosenSelection; }
    COLORREF InitialColor() const { return m_initialColor; }
    COLORREF CurrentColor() const { return m_currentColor; }
    void SetCurrentColor(COLORREF colour) { m_currentColor = colour; }
    void RestoreInitialColor() { m_currentColor = m_initialColor; }

    // The automatic box for CLR_DEFAULT, else the first cell of the colour, else the custom box,
    // else nothing.
    static int FindCellFromColor(COLORREF colour, bool hasDefaultBox, bool hasCustomBox);

private:
    int LastCell() const;
    // Where Down (and Right) go past the last row or from nothing.
    int BelowGrid() const;
    // Where Up (and Left) go before the first row or from nothing.
    int AboveGrid() const;

    bool m_hasDefaultBox;
    bool m_hasCustomBox;
    int m_margin;
    int m_boxSize;
    int m_currentSelection = kNoSelection;
    int m_chosenSelection;
    COLORREF m_initialColor;
    COLORREF m_currentColor;
    QRect m_windowRect;
    QRect m_defaultBox;
    QRect m_customBox;
};
