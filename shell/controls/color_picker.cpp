/*
 * Joins the button to its palette popup and keeps the colour shown. A click marks the button
 * active and creates a popup with the present colour; the popup's signals come back here and go on
 * to the owner with the control id added. While the selection moves the stored colour is left
 * alone; it is set when the popup ends.
 */
#include "shell/controls/color_picker.h"

#include "shell/colors.h"
#include "shell/controls/color_popup.h"
#include "shell/controls/control_id.h"
#include "shell/system_metrics.h"

namespace {

// The arrow is at least as large as a scroll bar's thumb, which is as wide as the bar.
int ScrollThumbSize()
{
    return GetSystemMetrics().vScrollWidth;
}

} // namespace

CColorPicker::CColorPicker(QWidget* parent)
    : CDropDownButton(ScrollThumbSize(), parent), m_colour(GetSysColorRef(COLOR_BTNFACE)),
      m_textColour(GetSysColorRef(COLOR_BTNTEXT))
{
    connect(this, &QPushButton::clicked, this, &CColorPicker::OnClicked);
}

void CColorPicker::SetColor(COLORREF colour)
{
    m_colour = colour;
    repaint();
}

void CColorPicker::SetTextColor(COLORREF colour)
{
    m_textColour = colour;
    repaint();
}

QColor CColorPicker::FaceColor() const
{
    return m_colour == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE, palette()) : ToQColor(m_colour);
}

QColor CColorPicker::TextColor() const
{
    return m_textColour == CLR_DEFAULT ? QColor(Qt::black) : ToQColor(m_textColour);
}

void CColorPicker::OnClicked()
{
    SetActive(true);
    // The constructor shows the popup but emits none of these signals itself, so connecting
    // afterwards misses nothing.
    auto* popup = new CColorPopup(PopupOrigin(), m_colour, this, m_defaultText, m_customText);
    connect(popup, &CColorPopup::SelChange, this,
            [this](COLORREF colour) { emit SelChange(colour, ControlId(*this)); });
    connect(popup, &CColorPopup::SelEndOk, this, &CColorPicker::OnSelEndOk);
    connect(popup, &CColorPopup::SelEndCancel, this, &CColorPicker::OnSelEndCancel);
    emit DropDown(m_colour, ControlId(*this));
}

// The picker shows the button face for automatic; its owner hears CLR_DEFAULT.
void CColorPicker::OnSelEndOk(COLORREF colour)
{
    // The colour and the released look are set before the signals go out, so a slot that calls
    // GetColor sees the final value; after an automatic pick that is the button face.
    SetColor(colour == CLR_DEFAULT ? GetSysColorRef(COLOR_BTNFACE) : colour);
    SetActive(false);
    emit CloseUp(colour, ControlId(*this));
    emit SelEndOk(colour, ControlId(*this));
}

void CColorPicker::OnSelEndCancel(COLORREF colour)
{
    SetColor(colour);
    SetActive(false);
    emit CloseUp(colour, ControlId(*this));
    emit SelEndCancel(colour, ControlId(*this));
}

void DDX_ColorPicker(DataExchange exchange, CColorPicker& picker, COLORREF& colour)
{
    if (exchange == DataExchange::Save) {
        colour = picker.GetColor();
    } else {
        picker.SetColor(colour);
    }
}
