#pragma once

#include "platform/colorref.h"
#include "shell/controls/drop_down_button.h"
#include "shell/data_exchange.h"

// A button that shows a colour and drops down a palette to pick another. Its notifications carry
// the colour and the button's control id, and are sent in this order: DropDown when the palette
// opens; SelChange as its selection moves; at the end CloseUp, then SelEndOk with the picked
// colour (CLR_DEFAULT for automatic) or SelEndCancel with the colour it opened with.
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
    void OnSelEndOk(COLORREF colour);
    void OnSelEndCancel(COLORREF colour);

    COLORREF m_colour;
    COLORREF m_textColour;
    QString m_defaultText = "Automatic";
    QString m_customText = "More Colors...";
};

// Loading shows `colour` on the picker; saving reads the picker's colour into it.
void DDX_ColorPicker(DataExchange exchange, CColorPicker& picker, COLORREF& colour);
