/*
 * Works out where the popup's cells and boxes lie and which selection and colour follow from a
 * point, a key or an index. SetWindowSize must run before the geometry queries, since the
 * automatic box it stores also places the grid. The chosen selection is found once from the
 * opening colour and stays fixed; the current one starts as none and follows ChangeSelection. The
 * current colour is kept apart from the opening one, so that an abandoned selection can be undone.
 */
#include "shell/controls/color_popup_model.h"

#include "platform/rect.h"
#include "shell/controls/popup_placement.h"
#include "shell/geometry.h"

#include <Qt>
#include <algorithm>

// An entry's place is both its cell number and its selection value, so a new order moves the cells
// on screen: entry 10 is row 1, column 2, counted from 0.
const std::array<ColorTableEntry, 40> kColorTable{{
    {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 85, 0), "Dark Green"},
    {RGB(0, 0, 94), "Dark Teal"},
    {RGB(0, 0, 139), "Dark blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Dark grey"},
    {RGB(139, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-grey"},
    {RGB(102, 102, 102), "Grey - 40"},
    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea green"},
    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(127, 127, 127), "Grey - 50"},
    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},
    {RGB(192, 192, 192), "Light grey"},
    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light yellow"},
    {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"},
    {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
}};

namespace {

constexpr int kColorCount = int(kColorTable.size());
// Used unless the margins squeeze the swatch: a margin of 5 leaves 18 - 10 - 2 = 6 and keeps 18; a
// margin of 6 would leave 4, so the box becomes 2 * 6 + 7 = 19 and the swatch 5.
constexpr int kUsualBoxSize = 18;

} // namespace

// The swatch inside a box (its size less the margins and its outline) is at least 5 pixels.
CColorPopupModel::CColorPopupModel(COLORREF colour, bool hasDefaultBox, bool hasCustomBox, int margin)
    : m_hasDefaultBox(hasDefaultBox), m_hasCustomBox(hasCustomBox), m_margin(margin),
      m_boxSize(kUsualBoxSize - 2 * margin - 2 < 5 ? 2 * margin + 7 : kUsualBoxSize),
      m_chosenSelection(FindCellFromColor(colour, hasDefaultBox, hasCustomBox)), m_initialColor(colour),
      m_currentColor(colour)
{}

int CColorPopupModel::Rows() const
{
    return kColorCount / kColorColumns + (kColorCount % kColorColumns ? 1 : 0);
}

int CColorPopupModel::LastCell() const
{
    return kColorCount - 1;
}

void CColorPopupModel::SetWindowSize(QPoint origin, QSize textSize, QSize screen, int pickerHeight)
{
    const int m = m_margin;
    const int b = m_boxSize;
    QSize text;
    if (m_hasDefaultBox || m_hasCustomBox) {
        text = QSize(textSize.width() + 2 * m, textSize.height() + 4 * m + 2);
    }
    // The window starts as the bare grid and grows downwards with each box. With a margin of 2 and
    // cells of 18 it is 8 * 18 + 4 = 148 wide and 5 * 18 + 4 = 94 high.
    QRect window(origin, QSize(kColorColumns * b + 2 * m, Rows() * b + 2 * m));
    if (m_hasDefaultBox) {
        // A long text widens the window and the boxes but not the grid, which leaves empty space
        // to the right of the last column.
        window.setWidth(std::max(window.width(), text.width()));
        const int textWidth = window.width() - 2 * m;
        m_defaultBox = ToQRect(RECT{m, m, m + textWidth, text.height() + 2 * m});
        window.setHeight(window.height() + m_defaultBox.height() + 2 * m);
    }
    if (m_hasCustomBox) {
        window.setWidth(std::max(window.width(), text.width()));
        const int textWidth = window.width() - 2 * m;
        // The top is the height reached so far, so the automatic box must already have been added.
        m_customBox = ToQRect(RECT{m, window.height(), m + textWidth, window.height() + m + text.height()});
        window.setHeight(window.height() + m_customBox.height() + 2 * m);
    }
    // Boxes and cells are in client coordinates, so moving the window to fit the screen leaves
    // them valid.
    m_windowRect = KeepPopupOnScreen(window, screen, pickerHeight);
}

// The grid starts one margin below the automatic box.
QRect CColorPopupModel::CellRect(int index) const
{
    const int row = index / kColorColumns;
    const int column = index % kColorColumns;
    const int top = row * m_boxSize + m_margin + (m_hasDefaultBox ? m_defaultBox.height() + m_margin : 0);
    return QRect(column * m_boxSize + m_margin, top, m_boxSize, m_boxSize);
}

std::optional<int> CColorPopupModel::SelectionAt(QPoint point) const
{
    if (m_hasCustomBox && m_customBox.contains(point)) {
        return kCustomBox;
    }
    if (m_hasDefaultBox && m_defaultBox.contains(point)) {
        return kAutomaticBox;
    }
    const QPoint inGrid = point - CellRect(0).topLeft();
    // Checked before dividing: integer division rounds toward zero, so 5 pixels left of the grid
    // would give -5 / 18 = 0 and count as column 0.
    if (inGrid.x() < 0 || inGrid.y() < 0) {
        return std::nullopt;
    }
    const int row = inGrid.y() / m_boxSize;
    const int column = inGrid.x() / m_boxSize;
    const int index = row * kColorColumns + column;
    // The column needs its own test: in a widened window column 8 of row 0 would give index 8, the
    // first cell of row 1.
    if (column >= kColorColumns || index >= kColorCount) {
        return std::nullopt;
    }
    return index;
}

int CColorPopupModel::BelowGrid() const
{
    return m_hasCustomBox ? kCustomBox : m_hasDefaultBox ? kAutomaticBox : 0;
}

int CColorPopupModel::AboveGrid() const
{
    return m_hasDefaultBox ? kAutomaticBox : m_hasCustomBox ? kCustomBox : LastCell();
}

int CColorPopupModel::KeyTarget(int key) const
{
    const int current = m_currentSelection;
    const bool onCell = current >= 0;
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (current == kAutomaticBox) {
            return 0;
        }
        if (current == kCustomBox) {
            return m_hasDefaultBox ? kAutomaticBox : 0;
        }
        // onCell keeps kNoSelection out, as -1 + 8 would land on cell 7. From cell 31 Down goes to
        // 39; from 32 the sum is 40 and the move leaves the grid.
        if (key == Qt::Key_Down && onCell && current + kColorColumns <= LastCell()) {
            return current + kColorColumns;
        }
        if (key == Qt::Key_Right && onCell && current < LastCell()) {
            return current + 1;
        }
        return BelowGrid();
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (current == kAutomaticBox) {
            return m_hasCustomBox ? kCustomBox : LastCell();
        }
        if (current == kCustomBox) {
            return LastCell();
        }
        // Cell 8 goes up to 0, while cells 0 to 7 leave the grid; kNoSelection fails this test
        // too.
        if (key == Qt::Key_Up && current >= kColorColumns) {
            return current - kColorColumns;
        }
        if (key == Qt::Key_Left && current >= 1) {
            return current - 1;
        }
        return AboveGrid();
    default:
        return current;
    }
}

// The custom box reports the opening colour until the colour dialog gives another.
COLORREF CColorPopupModel::ChangeSelection(int index)
{
    m_currentSelection = index;
    if (index == kCustomBox) {
        // m_currentColor is left as it was, so passing over the custom box stores nothing; the
        // dialog's answer comes in through SetCurrentColor.
        return m_initialColor;
    }
    if (index == kAutomaticBox) {
        m_currentColor = CLR_DEFAULT;
    } else if (index >= 0 && index < kColorCount) {
        m_currentColor = kColorTable[index].colour;
    }
    return m_currentColor;
}

int CColorPopupModel::FindCellFromColor(COLORREF colour, bool hasDefaultBox, bool hasCustomBox)
{
    if (colour == CLR_DEFAULT && hasDefaultBox) {
        return kAutomaticBox;
    }
    // CLR_DEFAULT without an automatic box gets here too; its top byte is set, so no entry equals
    // it, not even black.
    for (int i = 0; i < kColorCount; ++i) {
        if (kColorTable[i].colour == colour) {
            return i;
        }
    }
    return hasCustomBox ? kCustomBox : kNoSelection;
}
