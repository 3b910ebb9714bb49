/*
 * Shows the chosen font face on a button and opens a popup to change it. While the popup is open
 * its changes move the button's selection; an accepted end keeps the last one, a cancelled end
 * goes back to the selection noted at opening. The owner hears DropDown at the start and CloseUp,
 * then the outcome, at the end. The fonts are made late, at the first paint or click.
 */
#include "shell/controls/font_picker.h"

#include "shell/app_font.h"
#include "shell/controls/control_id.h"
#include "shell/controls/font_popup.h"

CFontPicker::CFontPicker(QWidget* parent) : CDropDownButton(0, parent)
{
    connect(this, &QPushButton::clicked, this, &CFontPicker::OnClicked);
}

void CFontPicker::SetFontData(const QStringList& faceNames, int selection)
{
    // Emptied so that the next paint or click makes the fonts of the new names.
    m_fonts.clear();
    m_faceNames = faceNames;
    m_selection = selection;
}

void CFontPicker::SetSelection(int index)
{
    if (!IsFace(index)) {
        return;
    }
    m_selection = index;
    repaint();
}

QString CFontPicker::FaceText() const
{
    return IsFace(m_selection) ? m_faceNames[m_selection] : QString();
}

QFont CFontPicker::FaceFont() const
{
    // Before MakeFonts has run a valid face has no font yet, and the button's own stands in.
    return IsFace(m_selection) && m_selection < int(m_fonts.size()) ? m_fonts[m_selection] : font();
}

// A face that cannot be had keeps the button's own font.
void CFontPicker::MakeFonts()
{
    m_fonts.assign(m_faceNames.size(), font());
    for (int i = 0; i < m_faceNames.size(); ++i) {
        CreateAppFont(m_fonts[i], m_faceNames[i], FaceRect().height(), false);
    }
}

void CFontPicker::paintEvent(QPaintEvent* event)
{
    if (m_fonts.empty()) {
        MakeFonts();
    }
    CDropDownButton::paintEvent(event);
}

// The list borrows the fonts, so a button clicked before it was ever drawn makes them first.
void CFontPicker::OnClicked()
{
    if (m_fonts.empty()) {
        MakeFonts();
    }
    SetActive(true);
    // The handlers below compare with this or return to it.
    m_openingSelection = m_selection;
    auto* popup = new CFontPopup(PopupOrigin(), m_fonts, m_faceNames, this, m_selection);
    connect(popup, &CFontPopup::SelChange, this, &CFontPicker::OnSelChange);
    connect(popup, &CFontPopup::SelEndOk, this, &CFontPicker::OnSelEndOk);
    connect(popup, &CFontPopup::SelEndCancel, this, &CFontPicker::OnSelEndCancel);
    emit DropDown(m_selection, ControlId(*this));
}

// Only a face the picker took, and only away from the opening one, is news to the owner.
void CFontPicker::OnSelChange(int index)
{
    SetSelection(index);
    // Opened on 2, a move to 5 is reported, the move back to 2 is not.
    if (m_selection == index && m_selection != m_openingSelection) {
        emit SelChange(index, ControlId(*this));
    }
}

void CFontPicker::OnSelEndOk(int index)
{
    SetSelection(index);
    SetActive(false);
    emit CloseUp(index, ControlId(*this));
    emit SelEndOk(index, ControlId(*this));
    // Repeats a change OnSelChange may already have reported, so the final choice arrives last.
    if (m_selection != m_openingSelection) {
        emit SelChange(index, ControlId(*this));
    }
}

void CFontPicker::OnSelEndCancel()
{
    SetActive(false);
    // Not through SetSelection, which would refuse an opening selection that is no face.
    m_selection = m_openingSelection;
    repaint();
    emit CloseUp(-1, ControlId(*this));
    emit SelEndCancel(-1, ControlId(*this));
}

void DDX_FontPicker(DataExchange exchange, CFontPicker& picker, int& index)
{
    if (exchange == DataExchange::Save) {
        index = picker.GetSelection();
    } else {
        // An index that is no face leaves the picker's selection as it is.
        picker.SetSelection(index);
    }
}
