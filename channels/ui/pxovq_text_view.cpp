/*
 * Adds one text line for each alarm record that yields a text. OnEvent passes playback commands on
 * to the base class and filters the rest by event type, value size and alarm number. AlarmLine
 * then chooses the text, and AddLine stores and draws it.
 */
#include "channels/ui/pxovq_text_view.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "modules/alarm_texts/alarm_texts.h"
#include "modules/alarm_texts/quendel_binding.h"
#include "modules/nmea/nmea_records.h"

#include <array>

namespace {

constexpr int kMessageTextSize = 100;

int FindPxovqType()
{
    IZennorith* root = GetZennorith();
    IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    // 0 stands for an unknown type, with which OnEvent adds no lines.
    return types ? types->FindByName("PXOVQ") : 0;
}

// The library's text of the record's message, else the alarm-number text; empty when neither.
std::string AlarmLine(const NMEA_ALR_DATA& record)
{
    if (record.valid & NMEA_ALR_DATA::kText) {
        std::array<char, NMEA_ALR_DATA::kTextLength + 1> hex{};
        // The field's last character is left out, and the zero-filled buffer ends the string for
        // the library.
        std::copy(std::begin(record.text), std::end(record.text) - 1, hex.begin());
        std::array<char, kMessageTextSize> text{};
        if (NmeaMessageText(hex.data(), text.data(), kMessageTextSize) && text[0] != '\0') {
            return text.data();
        }
        return NmeaAlarmText(&record);
    }
    if (record.valid & NMEA_ALR_DATA::kNumber) {
        return NmeaAlarmText(&record);
    }
    return {};
}

} // namespace

CPxovqTextView::CPxovqTextView(QWidget* frame) : CTextView(frame), m_pxovqType(FindPxovqType()) {}

void CPxovqTextView::OnEvent(CEvent* event)
{
    // Data events are kept from the base class, which would add their undecoded text as lines of
    // its own.
    switch (event->command) {
    case START_PLAY:
    case SHOW:
    case STOP_PLAY:
    case RESET:
    case JUMP:
        CTextView::OnEvent(event);
        return;
    default:
        break;
    }
    // Only a decoded record of exactly the record's size is read.
    if (m_pxovqType == 0 || event->address.eventType != m_pxovqType ||
        event->GetValueSize() != sizeof(NMEA_ALR_DATA)) {
        return;
    }
    const NMEA_ALR_DATA* record = event->GetValueAs<NMEA_ALR_DATA>();
    if (!record || record->number == 0) {
        return;
    }
    const std::string text = AlarmLine(*record);
    if (!text.empty()) {
        AddLine(TimePrefix(event->time) + text, event->time, event->command == UPDATE_NON_SHOW);
    }
}
