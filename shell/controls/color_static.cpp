/*
 * Paints a label on a chosen background: paintEvent fills it, then either draws the hatching and
 * stops, so no text appears, or lets QLabel draw its content on top.
 */
#include "shell/controls/color_static.h"

#include "shell/colors.h"
#include "shell/drawing.h"

#include <QPainter>

CColorStatic::CColorStatic(QWidget* parent)
    : QLabel(parent), m_textColour(GetSysColorRef(COLOR_BTNTEXT)), m_bkColour(GetSysColorRef(COLOR_BTNFACE))
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(m_textColour));
    setPalette(colours);
}

void CColorStatic::SetBkColor(COLORREF colour)
{
    // Resolved here, so GetBkColor answers an actual colour and not kButtonFace.
    m_bkColour = colour == kButtonFace ? GetSysColorRef(COLOR_BTNFACE) : colour;
    update();
}

void CColorStatic::SetHatchColor(COLORREF colour)
{
    if (colour != m_hatchColour) {
        m_hatchColour = colour;
        update();
    }
}

void CColorStatic::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLabel::paintEvent opens its own; a widget
        // takes one painter at a time.
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(m_bkColour));
        if (m_hatched) {
            DrawClippedFrame(painter, rect(), ToQColor(m_hatchColour));
            return;
        }
    }
    QLabel::paintEvent(event);
}

void DDX_ColorStatic(DataExchange exchange, CColorStatic& control, COLORREF& colour)
{
    if (exchange == DataExchange::Save) {
        colour = control.GetBkColor();
    } else {
        control.SetBkColor(colour);
    }
}
