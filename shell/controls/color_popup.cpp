/*
 * Shows the palette on screen and turns mouse, key and tooltip events into selections, while
 * CColorPopupModel holds the layout, the selection and the colour to report. The constructor lays
 * the model out, takes its window rectangle and shows the popup. Pointer moves and arrow keys go
 * through ChangeSelection, which repaints and emits SelChange. A left release, Enter, Space,
 * Escape and Cancel lead to EndSelection, which emits either SelEndOk or SelEndCancel and then
 * calls Finish.
 */
#include "shell/controls/color_popup.h"

#include "platform/codepage.h"
#include "shell/colors.h"
#include "shell/frame_drawing.h"
#include "shell/system_metrics.h"

#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace {

// Takes the larger width and the larger height separately: 60 by 13 and 40 by 15 give 60 by 15, so
// either text fits.
QSize LargerTextSize(const QFontMetrics& metrics, const QString& first, const QString& second)
{
    return metrics.size(Qt::TextSingleLine, first).expandedTo(metrics.size(Qt::TextSingleLine, second));
}

} // namespace

CColorPopup::CColorPopup(QPoint position, COLORREF colour, QWidget* picker, const QString& defaultText,
                         const QString& customText)
    : CDropDownPopup(picker),
      m_model(colour, !defaultText.isEmpty(), !customText.isEmpty(), GetSystemMetrics().edgeWidth),
      m_defaultText(defaultText), m_customText(customText)
{
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    // The layout must come before setGeometry, as it computes the window rectangle; the texts are
    // measured in the popup's own font.
    m_model.SetWindowSize(position, LargerTextSize(fontMetrics(), defaultText, customText),
                          QSize(metrics.screenWidth, metrics.screenHeight), picker->height());
    setGeometry(m_model.WindowRect());
    show();
}

QString CColorPopup::ToolTipAt(QPoint point) const
{
    const std::optional<int> selection = m_model.SelectionAt(point);
    // Cells are numbered from 0 and the boxes are negative, so the test for 0 or more keeps a box
    // from being used as a table index.
    return selection && *selection >= 0 ? FromCp1252(kColorTable[*selection].name) : QString();
}

bool CColorPopup::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) {
        return CDropDownPopup::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // The tip is tied to the cell's rectangle, so Qt hides it once the pointer leaves that
        // cell. SelectionAt has a value here because a tip that is not empty means the point lies
        // on a cell.
        QToolTip::showText(help->globalPos(), tip, this, m_model.CellRect(*m_model.SelectionAt(help->pos())));
    }
    return true;
}

void CColorPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GetSysColor(COLOR_BTNFACE, palette()));
    if (m_model.HasDefaultBox()) {
        DrawDefaultBox(painter);
    }
    for (int i = 0; i < int(kColorTable.size()); ++i) {
        DrawCell(painter, i);
    }
    if (m_model.HasCustomBox()) {
        DrawCustomBox(painter);
    }
    DrawEdge(painter, rect(), kEdgeRaised, palette());
}

// The current selection stands out raised; the chosen one, while not current, sunken.
void CColorPopup::DrawSelectionEdge(QPainter& painter, const QRect& rect, int selection)
{
    if (selection == m_model.CurrentSelection()) {
        DrawEdge(painter, rect, kRaisedInner, palette());
    } else if (selection == m_model.ChosenSelection()) {
        DrawEdge(painter, rect, kSunkenOuter, palette());
    }
}

QColor CColorPopup::BoxFill(int selection, int chosenColour) const
{
    // Being current wins over being chosen: a cell that is both gets the plain face here and the
    // raised edge in DrawSelectionEdge.
    const bool chosenOnly = selection == m_model.ChosenSelection() && selection != m_model.CurrentSelection();
    return GetSysColor(chosenOnly ? chosenColour : COLOR_BTNFACE, palette());
}

void CColorPopup::DrawCell(QPainter& painter, int index)
{
    const QRect cell = m_model.CellRect(index);
    painter.fillRect(cell, BoxFill(index, COLOR_BTNHIGHLIGHT));
    DrawSelectionEdge(painter, cell, index);
    // The swatch clears the margin and one pixel of edge: with a margin of 2 an 18 pixel cell
    // leaves 12, and 10 inside the shadow outline.
    const int inset = m_model.Margin() + 1;
    const QRect swatch = cell.adjusted(inset, inset, -inset, -inset);
    painter.fillRect(swatch, GetSysColor(COLOR_BTNSHADOW, palette()));
    painter.fillRect(swatch.adjusted(1, 1, -1, -1), ToQColor(kColorTable[index].colour));
}

void CColorPopup::DrawDefaultBox(QPainter& painter)
{
    const QRect box = m_model.DefaultBoxRect();
    const int m = m_model.Margin();
    painter.fillRect(box.adjusted(1, 1, -1, -1), BoxFill(CColorPopupModel::kAutomaticBox, COLOR_3DLIGHT));
    painter.setPen(QPen(GetSysColor(COLOR_BTNSHADOW, palette()), 0));
    painter.setBrush(Qt::NoBrush);
    // With a thin pen drawRect covers one pixel more than the rectangle's width and height, hence
    // 2 at the right and bottom against 1 at the left and top.
    painter.drawRect(box.adjusted(1 + 2 * m, 1 + 2 * m, -2 - 2 * m, -2 - 2 * m));
    DrawSelectionEdge(painter, box, CColorPopupModel::kAutomaticBox);
    painter.setPen(GetSysColor(COLOR_BTNTEXT, palette()));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_defaultText);
}

// Below an etched line across its top.
void CColorPopup::DrawCustomBox(QPainter& painter)
{
    const QRect line = m_model.CustomBoxRect();
    const int m = m_model.Margin();
    // The model's rectangle includes the etched line, so the box proper begins two margins lower.
    const QRect box = line.adjusted(0, 2 * m, 0, 0);
    const QRect etch(line.left() + 2 * m, line.top(), line.width() - 4 * m, 1);
    painter.fillRect(etch, GetSysColor(COLOR_BTNSHADOW, palette()));
    painter.fillRect(etch.translated(0, 1), GetSysColor(COLOR_BTNHIGHLIGHT, palette()));
    painter.fillRect(box.adjusted(1, 1, -1, -1), BoxFill(CColorPopupModel::kCustomBox, COLOR_3DLIGHT));
    DrawSelectionEdge(painter, box, CColorPopupModel::kCustomBox);
    painter.setPen(GetSysColor(COLOR_BTNTEXT, palette()));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_customText);
}

void CColorPopup::ChangeSelection(int index)
{
    const COLORREF colour = m_model.ChangeSelection(index);
    update();
    emit SelChange(colour);
}

void CColorPopup::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<int> selection = m_model.SelectionAt(event->position().toPoint());
    // Moves within one selection are skipped, so SelChange is not repeated for each pixel. Off the
    // grid and boxes the last selection stays.
    if (selection && *selection != m_model.CurrentSelection()) {
        ChangeSelection(*selection);
    }
}

// Released over the window (its margin included) the selection is taken; anywhere else abandoned.
void CColorPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        EndSelection(geometry().contains(event->globalPosition().toPoint()));
    }
}

void CColorPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        ChangeSelection(m_model.KeyTarget(event->key()));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With nothing selected yet this still takes the colour the popup opened with, since that
        // is the model's first current colour.
        EndSelection(true);
        break;
    case Qt::Key_Escape:
        EndSelection(false);
        break;
    default:
        CDropDownPopup::keyPressEvent(event);
        break;
    }
}

void CColorPopup::Cancel()
{
    EndSelection(false);
}

// Taking the custom box asks the colour dialog, which the popup makes way for; cancelling it
// abandons the selection. Should the picker go while the dialog is open, so has the popup.
void CColorPopup::EndSelection(bool ok)
{
    if (!BeginEnding()) {
        return;
    }
    if (ok && m_model.CurrentSelection() == CColorPopupModel::kCustomBox) {
        SetChildDialogOpen(true);
        hide();
        // exec runs a nested event loop in which either object may be destroyed, so both pointers
        // are checked before any member is touched again.
        const QPointer<CColorPopup> alive(this);
        const QPointer<QColorDialog> dialog =
            new QColorDialog(ToQColor(m_model.InitialColor()), parentWidget());
        const bool accepted = dialog->exec() == QDialog::Accepted;
        if (!alive || !dialog) {
            return;
        }
        if (accepted) {
            m_model.SetCurrentColor(ToColorRef(dialog->selectedColor()));
        } else {
            ok = false;
        }
        delete dialog;
        SetChildDialogOpen(false);
    }
    if (!ok) {
        // Moves over the cells have changed the model's colour, so it is put back before
        // SelEndCancel reports it.
        m_model.RestoreInitialColor();
    }
    if (ok) {
        emit SelEndOk(m_model.CurrentColor());
    } else {
        emit SelEndCancel(m_model.CurrentColor());
    }
    Finish();
}
