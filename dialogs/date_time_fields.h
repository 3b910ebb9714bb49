#pragma once

#include "shell/data_exchange.h"

class CExtDateTimeCtrl;
class CTimeValue;
class QWidget;

// A date-time edit of a dialog, named by its control identifier; a bound shown only is disabled.
CExtDateTimeCtrl* MakeDateTimeField(QWidget* dialog, int id, bool enabled = true);
// Exchanges a typed time and, when saving, checks it lies from low to high (both allowed); false
// after the warning, with the field focused.
bool DDX_DateTimeInRange(DataExchange exchange, CExtDateTimeCtrl& control, CTimeValue& value,
                         const CTimeValue& low, const CTimeValue& high);

// While saving: true when the typed range runs from `start` to a later `end`, as their fields show them
// (to the second); otherwise says the range is empty, naming both times, focuses the start field and
// answers false, so the dialog stays open with what was typed. Ends that meet hold nothing, as ends the
// wrong way round do. While loading: true.
bool DDV_RangeOrder(DataExchange exchange, CExtDateTimeCtrl& startField, const CTimeValue& start,
                    const CTimeValue& end);
