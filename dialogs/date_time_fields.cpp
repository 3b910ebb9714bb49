#include "dialogs/date_time_fields.h"

#include "shell/controls/ext_date_time_ctrl.h"

CExtDateTimeCtrl* MakeDateTimeField(QWidget* dialog, int id, bool enabled)
{
    auto* control = new CExtDateTimeCtrl(dialog);
    control->setObjectName(QString::number(id));
    control->setMinimumWidth(150);
    control->setEnabled(enabled);
    return control;
}

bool DDX_DateTimeInRange(DataExchange exchange, CExtDateTimeCtrl& control, CTimeValue& value,
                         const CTimeValue& low, const CTimeValue& high)
{
    DDX_DateTime(exchange, control, value);
    return ValidateDateTimeRange(exchange, control, low, high, value);
}
