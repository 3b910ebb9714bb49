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
