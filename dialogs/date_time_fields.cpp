/*
 * Makes date-time fields for dialogs and checks the times typed in them, one field against its
 * bounds or two fields for a start that lies before its end.
 */
#include "dialogs/date_time_fields.h"

#include "core/text_utils.h"
#include "platform/message_box.h"
#include "shell/controls/ext_date_time_ctrl.h"

namespace {

// A time as its field shows it: to the second.
std::int64_t ShownSecond(const CTimeValue& time)
{
    return time.Milliseconds() / 1000;
}

} // namespace

CExtDateTimeCtrl* MakeDateTimeField(QWidget* dialog, int id, bool enabled)
{
    auto* control = new CExtDateTimeCtrl(dialog);
    // The identifier becomes the object name as decimal text, 305 as "305", so the field can be
    // found by its number.
    control->setObjectName(QString::number(id));
    control->setMinimumWidth(150);
    control->setEnabled(enabled);
    return control;
}

bool DDX_DateTimeInRange(DataExchange exchange, CExtDateTimeCtrl& control, CTimeValue& value,
                         const CTimeValue& low, const CTimeValue& high)
{
    // The exchange comes first, so that while saving the range check is given the time just typed.
    DDX_DateTime(exchange, control, value);
    return ValidateDateTimeRange(exchange, control, low, high, value);
}

bool DDV_RangeOrder(DataExchange exchange, CExtDateTimeCtrl& startField, const CTimeValue& start,
                    const CTimeValue& end)
{
    // Whole seconds are compared, because ends that look the same in their fields must count as
    // meeting: 5200 and 5900 milliseconds both give 5, so that range is refused as empty.
    if (exchange != DataExchange::Save || ShownSecond(start) < ShownSecond(end)) {
        return true;
    }
    const int mode = CExtDateTimeModel::kTextMode;
    AppMessageBox(StringFormat("The time range from %s to %s is empty.\nPlease type a start before its end.",
                               start.Format(mode).c_str(), end.Format(mode).c_str()),
                  MessageIcon::Warning);
    startField.setFocus();
    return false;
}
