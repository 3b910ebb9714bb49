/*
 * Keeps a layout record and a font and turns them into a drawn line of text in one of two ways,
 * chosen by the background mode. Mode 2 renders into the indicator's own picture in Create and
 * SetText, and Draw leaves showing it to the base class; any other mode has no picture and draws
 * from the record at each Draw. Create stores what the other methods use, so it comes first.
 */
#include "conning/ui/text_label.h"

#include "conning/layout_styles.h"
#include "conning/layout_writer.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_conventions.h"
#include "conning/ui/indicator_drawing.h"
#include "shell/colors.h"

#include <QPainter>

CTextLabel::CTextLabel(CConningDisplay& display, const ConningBlockHead& head)
    : CConningIndicators(display, head)
{}

bool CTextLabel::Create(const TEXT_PROPERTIES& record)
{
    m_record = record;
    // The font is set before the early return because transparent labels draw with it too.
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    if (!IsOpaque()) {
        return true;
    }
    QImage& bitmap = GetBitmap();
    // At least one pixel each way, since QPainter cannot paint on a null, zero-sized image.
    bitmap = QImage(std::max(1, GetRect().width()), std::max(1, GetRect().height()), QImage::Format_RGB32);
    bitmap.fill(ToQColor(m_record.backgroundColour));
    QPainter painter(&bitmap);
    if (m_record.border == 1) {
        DrawFrame(painter, GetClientRect(), Qt::black);
    }
    DrawText(painter);
    return true;
}

void CTextLabel::Register()
{
    SetConningKindCreator(kKindText, KindCreator<CTextLabel, TEXT_PROPERTIES>());
}

void CTextLabel::SetProperties(const ConningRecord& record, bool)
{
    if (const auto* text = std::get_if<TEXT_PROPERTIES>(&record)) {
        m_record = *text;
    }
}

QRect CTextLabel::GetTextRect() const
{
    return IndentedTextRect(IsOpaque() ? GetClientRect() : GetRect(), m_record.alignFlags,
                            m_record.indentHorz, m_record.indentVert);
}

void CTextLabel::DrawText(QPainter& painter) const
{
    DrawIndicatorText(painter, GetTextRect(), m_record.text, m_record.alignFlags | DT_SINGLELINE, m_font,
                      m_record.colour);
}

void CTextLabel::Draw(QPainter& painter, const QRect& clip)
{
    if (!IsAttached()) {
        return;
    }
    if (IsOpaque()) {
        CConningIndicators::Draw(painter, clip);
        return;
    }
    if (m_record.border == 1) {
        DrawFrame(painter, GetRect(), Qt::black);
    }
    DrawText(painter);
}

void CTextLabel::SetText(const std::string& text)
{
    m_record.text = text;
    if (IsOpaque() && !GetBitmap().isNull()) {
        QPainter painter(&GetBitmap());
        // One pixel on each side is spared, so a 100 by 20 client area is cleared over 98 by 18
        // and the border drawn by Create survives.
        painter.fillRect(GetClientRect().adjusted(1, 1, -1, -1), ToQColor(m_record.backgroundColour));
        DrawText(painter);
    }
    Invalidate();
}

void CTextLabel::WriteLayout(std::string& out) const
{
    out.clear();
    WriteLayoutBlock(out, GetLayoutHead(), m_record);
}
