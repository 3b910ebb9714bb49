#pragma once

#include "platform/colorref.h"
#include "shell/data_exchange.h"

#include <QLabel>

// A label on its own background colour, plain or hatched with diagonal lines of a second colour.
class CColorStatic : public QLabel
{
    Q_OBJECT

public:
    // SetBkColor's value for the desktop's button face at the time of the call.
    static constexpr COLORREF kButtonFace = COLORREF(-1);

    explicit CColorStatic(QWidget* parent = nullptr);

    void SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_bkColour; }
    COLORREF GetTextColor() const { return m_textColour; }
    // Takes effect with the next paint.
    void SetHatched(bool hatched) { m_hatched = hatched; }
    bool IsHatched() const { return m_hatched; }
    void SetHatchColor(COLORREF colour);
    COLORREF GetHatchColor() const { return m_hatchColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_textColour;
    COLORREF m_bkColour;
    bool m_hatched = false;
    COLORREF m_hatchColour = 0;
};

// Loading gives the label `colour` as its background; saving reads the background back.
void DDX_ColorStatic(DataExchange exchange, CColorStatic& control, COLORREF& colour);
