#pragma once

#include "platform/colorref.h"
#include "shell/controls/drop_down_button.h"
#include "shell/data_exchange.h"

// A button that shows a colour and drops down a palette to pick another. Its notifications carry
// the colour and the button's control id, and are sent in this order: DropDown when the palette
// opens; SelChange as its selection moves; at the end CloseUp, then SelEndOk with the picked
// colour (CLR_DEFAULT for automatic) or SelEndCancel with the colour it opened with. The palette
// edits the colour or the text colour (the selection target); with tracking on, the edited colour
// follows the palette's selection while it moves, and a cancelled palette restores it.
class CColorPicker : public CDropDownButton
{
    Q_OBJECT

public:
    explicit CColorPicker(QWidget* parent = nullptr);

    // CLR_DEFAULT shows the button face.
    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_colour; }
    // CLR_DEFAULT writes black.
    void SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_textColour; }
    // An empty text hides that box of the palette.
    void SetDefaultText(const QString& text) { m_defaultText = text; }
    void SetCustomText(const QString& text) { m_customText = text; }

    enum SelectionTarget : int
    {
        kTextColor = 1,
        kColor = 2
    };
    void SetSelectionTarget(int target) { m_target = target == kTextColor ? kTextColor : kColor; }
    int GetSelectionTarget() const { return m_target; }
    void SetTrackSelection(bool track) { m_track = track; }
    bool GetTrackSelection() const { return m_track; }
    // The colour the palette edits.
    COLORREF GetEditedColor() const { return m_target == kTextColor ? m_textColour : m_colour; }
    void SetEditedColor(COLORREF colour);

signals:
    void DropDown(COLORREF colour, int controlId);
    void SelChange(COLORREF colour, int controlId);
    void CloseUp(COLORREF colour, int controlId);
    void SelEndOk(COLORREF colour, int controlId);
    void SelEndCancel(COLORREF colour, int controlId);

protected:
    QColor FaceColor() const override;
    QString FaceText() const override { return text(); }
    QColor TextColor() const override;

private:
    void OnClicked();
    void OnSelChange(COLORREF colour);
    void OnSelEndOk(COLORREF colour);
    void OnSelEndCancel(COLORREF colour);

    COLORREF m_colour;
    COLORREF m_textColour;
    QString m_defaultText = "Automatic";
    QString m_customText = "More Colors...";
    int m_target = kColor;
    bool m_track = false;
};

// Loading shows `colour` as the picker's edited colour; saving reads the edited colour into it.
void DDX_ColorPicker(DataExchange exchange, CColorPicker& picker, COLORREF& colour);
