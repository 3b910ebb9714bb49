/*
 * Holds the steps that indicator kinds take between an event or a layout record and the screen. A
 * value passes EventValueKind, which compares the registry's kind with the bytes the event
 * carries, before RangedFloat reads it and holds it to the range. Fonts, label texts and
 * backgrounds are worked out from what the caller passes in, and nothing is kept here between
 * calls.
 */
#include "conning/ui/indicator_conventions.h"

#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/indicator_drawing.h"
#include "conning/ui/run_indicator_properties.h"
#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "core/time_value.h"
#include "events/event.h"
#include "events/src_event.h"
#include "platform/message_box.h"
#include "shell/colors.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// An unknown kind asks for UINT32_MAX bytes, more than an event's value can be expected to hold,
// so EventValueKind turns it into VALUE_UND.
std::uint32_t ValueSize(int kind)
{
    switch (kind) {
    case VALUE_INT:
        return sizeof(std::int32_t);
    case VALUE_DBL:
        return sizeof(double);
    case VALUE_LOG:
    case VALUE_CHR:
    case VALUE_STR:
        return 1;
    case VALUE_TIM:
        return sizeof(CTimeValue);
    default:
        return UINT32_MAX;
    }
}

} // namespace

int EventValueKind(const CEvent& event, const IEventTypes* types)
{
    if (!types) {
        return VALUE_UND;
    }
    const int type = event.source ? event.source->GetEventType() : event.address.eventType;
    const int kind = types->GetRecordIntB(type);
    return event.GetValueSize() >= ValueSize(kind) ? kind : VALUE_UND;
}

std::optional<RangedValue> RangedFloat(const CEvent& event, const IEventTypes* types, int rangeMin,
                                       int rangeMax)
{
    if (EventValueKind(event, types) != VALUE_DBL) {
        return std::nullopt;
    }
    // std::clamp needs its low bound first, so a range given as 100 to 0 becomes 0 to 100.
    const double low = std::min(rangeMin, rangeMax);
    const double high = std::max(rangeMin, rangeMax);
    const double given = event.GetDouble();
    // std::clamp would hand not-a-number through, and value != given would then report it as
    // outside.
    if (std::isnan(given)) {
        return RangedValue{low, false};
    }
    const double value = std::clamp(given, low, high);
    // With 0 to 100, 120 gives 100 and outside, while 100 itself gives 100 and inside.
    return RangedValue{value, value != given};
}

QFont IndicatorFont(CConningDisplay& display, FONT_DATA& font)
{
    const QFont* made = display.GetFontByHandle(font.handle);
    // GetFont may fill in font.handle, so the handle is read again for the second lookup.
    if (!made && display.GetFont(font)) {
        made = display.GetFontByHandle(font.handle);
    }
    return made ? *made : QGuiApplication::font();
}

void ShowLabelsNoData(const LabelFields& labels, const IEventTypes* types, int eventType, bool blankForNone)
{
    const auto text = [&](const char* value) {
        return value && !(blankForNone && eventType == 0) ? std::string(value) : std::string();
    };
    if (labels.nameLabel) {
        labels.nameLabel->SetText(text(types ? types->GetDescription(eventType) : nullptr));
    }
    if (labels.unitLabel) {
        labels.unitLabel->SetText(text(types ? types->GetUnitSymbolOf(eventType) : nullptr));
    }
}

QImage IndicatorBackground(const CConningIndicators& indicator, COLORREF colour, const std::string& picture)
{
    const QRect rect = indicator.GetRect();
    // A QImage without width or height is null and can't be painted on, hence the one-pixel
    // minimum.
    QImage background(std::max(1, rect.width()), std::max(1, rect.height()), QImage::Format_RGB32);
    background.fill(ToQColor(colour));
    QImage loaded;
    // The load comes first in the test because it fills loaded; an empty name fails it too, but
    // without a message.
    if (!LoadIndicatorPicture(picture, loaded) && !picture.empty()) {
        AppMessageBox(StringFormat("Can't load bitmap\n%s\nfor %s indicator \"%s\"", picture.c_str(),
                                   indicator.GetKindName(), indicator.GetName().c_str()));
    } else if (!loaded.isNull()) {
        QPainter painter(&background);
        painter.drawImage(0, 0, loaded);
    }
    return background;
}

bool ShowInvertedProperties(CConningIndicators& indicator, CChannel* channel)
{
    indicator.SetRasterOperation(CConningIndicators::NOTSRCCOPY);
    indicator.Invalidate();
    const bool confirmed = RunIndicatorProperties(indicator, channel);
    indicator.SetRasterOperation(CConningIndicators::SRCCOPY);
    indicator.Invalidate();
    return confirmed;
}
