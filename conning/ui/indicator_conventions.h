#pragma once

#include "conning/indicator_properties.h"

#include <QFont>
#include <QImage>
#include <optional>

class CChannel;
class CConningDisplay;
class CConningIndicators;
class CEvent;
class IEventTypes;

// What the indicator kinds share beyond drawing: how a value is taken from an event, the fonts, the
// labels' texts on no data, and the property dialog shown over the inverted indicator.

// The value kind (EventValueKind) of the event's type, the type of its source or else of its address,
// when the event carries a value of that kind's size; VALUE_UND otherwise or without a registry.
int EventValueKind(const CEvent& event, const IEventTypes* types);
// A Float event's value held to the range (given either way round), not a number as its low end, and
// whether it lay outside; nothing for an event of another value kind.
struct RangedValue
{
    double value = 0;
    bool outside = false;
};
std::optional<RangedValue> RangedFloat(const CEvent& event, const IEventTypes* types, int rangeMin,
                                       int rangeMax);
// The display's font for the description; a description without one gets its handle here. The
// application's font when the display can make none.
QFont IndicatorFont(CConningDisplay& display, FONT_DATA& font);
// The name label shows the event type's description, the unit label its unit symbol; with
// blankForNone the event type 0 gives both an empty text.
void ShowLabelsNoData(const LabelFields& labels, const IEventTypes* types, int eventType, bool blankForNone);
// The indicator's background at its size: its background colour with the picture at the top left; a
// named picture that cannot be read is reported for the indicator's kind and left out.
QImage IndicatorBackground(const CConningIndicators& indicator, COLORREF colour, const std::string& picture);
// Runs the indicator's property dialog while the indicator shows inverted; true when the user
// confirmed it.
bool ShowInvertedProperties(CConningIndicators& indicator, CChannel* channel);
