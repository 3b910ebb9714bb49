/*
 * Shows the latest value of a bound event as a line of text. OnEvent and ShowNoData turn the
 * value, or its absence, into m_text, and Redraw brings it to the screen. An opaque indicator
 * keeps background, frame and text in its memory bitmap, which the base class copies out. Any
 * other has no picture of its own: its text is drawn straight into the display's picture each time
 * Draw runs. Create must come first, because it supplies the record and font that drawing uses.
 */
#include "conning/ui/digital_ind.h"

#include "conning/layout_styles.h"
#include "conning/layout_writer.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_conventions.h"
#include "conning/ui/indicator_drawing.h"
#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/format_typed_value.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/src_event.h"
#include "platform/message_box.h"
#include "shell/colors.h"

#include <QPainter>

namespace {

constexpr int kTextFlags = DT_SINGLELINE | DT_NOCLIP;

// The text of no value, by the value kind of the bound type.
const char* NoDataText(int valueKind)
{
    switch (valueKind) {
    case VALUE_TIM:
        return "--:--:--";
    case VALUE_INT:
        return "--";
    case VALUE_LOG:
        return "---";
    default:
        return "--.--";
    }
}

} // namespace

CDigitalInd::CDigitalInd(CConningDisplay& display, const ConningBlockHead& head)
    : CConningIndicators(display, head)
{}

bool CDigitalInd::Create(const DIGITAL_PROPERTIES& record)
{
    // Stored first, because the font and BuildBitmap are taken from it.
    m_record = record;
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    if (IsOpaque()) {
        BuildBitmap();
    }
    return true;
}

void CDigitalInd::Register()
{
    SetConningKindCreator(kKindDigital, KindCreator<CDigitalInd, DIGITAL_PROPERTIES>());
}

void CDigitalInd::BuildBitmap()
{
    QImage& bitmap = GetBitmap();
    // At least 1 by 1, since a QImage with a zero side is null and cannot be painted on.
    bitmap = QImage(std::max(1, GetRect().width()), std::max(1, GetRect().height()), QImage::Format_RGB32);
    bitmap.fill(ToQColor(m_record.backgroundColour));
    // An empty name means no picture is wanted, so only a named one that fails to load is
    // reported; the indicator is then built with its plain background.
    if (!LoadIndicatorPicture(m_record.bitmap, m_background) && !m_record.bitmap.empty()) {
        AppMessageBox(StringFormat("Can't load bitmap\n%s\nfor Digital indicator \"%s\"",
                                   m_record.bitmap.c_str(), GetName().c_str()));
    }
    QPainter painter(&bitmap);
    if (!m_background.isNull()) {
        painter.drawImage(0, 0, m_background);
    }
    if (m_record.border == 1) {
        DrawFrame(painter, GetClientRect(), Qt::black);
    }
}

void CDigitalInd::SetProperties(const ConningRecord& record, bool)
{
    // A record of another kind is ignored and the present one stays.
    if (const auto* digital = std::get_if<DIGITAL_PROPERTIES>(&record)) {
        m_record = *digital;
    }
}

QRect CDigitalInd::GetTextRect() const
{
    // The bitmap has its own origin, the display's picture does not: for an indicator at (50, 20),
    // the text area is worked out from (0, 0) when opaque and from (50, 20) otherwise.
    return IndentedTextRect(IsOpaque() ? GetClientRect() : GetRect(), m_record.alignFlags,
                            m_record.indentHorz, m_record.indentVert);
}

void CDigitalInd::DrawText(QPainter& painter) const
{
    DrawIndicatorText(painter, GetTextRect(), m_text, m_record.alignFlags | kTextFlags, m_font,
                      m_record.digitColour);
}

void CDigitalInd::Redraw()
{
    if (IsOpaque() && !GetBitmap().isNull()) {
        QPainter painter(&GetBitmap());
        // One pixel is left on each side for the frame, so 80 by 16 gives 78 by 14 at (1, 1).
        // Filling it removes the old text, which would otherwise show through the new.
        const QRect inner = GetClientRect().adjusted(1, 1, -1, -1);
        painter.fillRect(inner, ToQColor(m_record.backgroundColour));
        if (!m_background.isNull()) {
            // The frame stays: the picture is copied back inside it only.
            painter.drawImage(inner.topLeft(), m_background, inner);
        }
        DrawText(painter);
    }
    // Needed in both modes; without a bitmap this is the only step, and the text appears with the
    // next Draw.
    Invalidate();
}

void CDigitalInd::Draw(QPainter& painter, const QRect& clip)
{
    if (!IsAttached() || IsHidden()) {
        return;
    }
    if (IsOpaque()) {
        CConningIndicators::Draw(painter, clip);
        return;
    }
    // There is no bitmap to invert here, so an outlined rectangle marks the indicator while its
    // property dialog is open.
    if (GetRasterOperation() == NOTSRCCOPY) {
        DrawOutlinedRect(painter, GetRect(), Qt::white, Qt::black);
    } else if (m_record.border == 1) {
        DrawFrame(painter, GetRect(), Qt::black);
    }
    DrawText(painter);
}

const std::string& CDigitalInd::NumberFormat(const std::string& sourceFormat) const
{
    // The indicator's own format wins over the source's. The result refers to one of the two
    // strings, so the argument must outlive its use.
    return m_record.digitFormat.empty() ? sourceFormat : m_record.digitFormat;
}

void CDigitalInd::OnEvent(CEvent* event)
{
    static const std::string kNoFormat;
    const std::string& sourceFormat = event->source ? event->source->GetFormat() : kNoFormat;
    const int type = GetEventRef().eventType;
    // The event decides how its value is read, while the bound type decides how it is formatted.
    switch (EventValueKind(*event, GetDisplay().GetEventTypes())) {
    case VALUE_DBL: {
        const double value = event->GetDouble();
        SetLastValue(value);
        // The no-value number is shown as dashes, not as a 39-digit figure, but is still recorded
        // as the last value.
        m_text =
            value == kNoValue ? "--.--" : FormatTypedValue(type, &value, true, NumberFormat(sourceFormat));
        break;
    }
    case VALUE_INT: {
        const std::int32_t value = event->GetInt();
        m_text = FormatTypedValue(type, &value, true, NumberFormat(sourceFormat));
        break;
    }
    case VALUE_TIM:
        m_lastTime = *event->GetValueAs<CTimeValue>();
        // Times and logs take the source's format alone; the record's digit format applies to
        // numbers only.
        m_text = m_lastTime.IsValid() ? FormatTypedValue(type, &m_lastTime, true, sourceFormat) : "--:--:--";
        break;
    case VALUE_LOG:
        m_text = FormatTypedValue(type, event->GetValue(), true, sourceFormat);
        break;
    default:
        // A value of another kind leaves the text and the picture as they were.
        return;
    }
    Redraw();
}

void CDigitalInd::ShowNoData()
{
    const IEventTypes* types = GetDisplay().GetEventTypes();
    const int type = GetEventRef().eventType;
    // Without a type registry the kind counts as undefined, which gives "--.--".
    m_text = NoDataText(types ? types->GetRecordIntB(type) : VALUE_UND);
    Redraw();
    ShowLabelsNoData(m_record, types, type, true);
}

bool CDigitalInd::ShowProperties(CChannel* channel)
{
    return ShowInvertedProperties(*this, channel);
}

void CDigitalInd::WriteLayout(std::string& out) const
{
    // Earlier content of the caller's string is discarded before the block is written.
    out.clear();
    WriteLayoutBlock(out, GetLayoutHead(), m_record);
}
