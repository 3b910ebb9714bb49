/*
 * Splits a moment, moved to the local zone, into calendar fields and passes them as a CTimeValue
 * to the locale formatter.
 */
#include "demomaker/ui/local_time_text.h"

#include "core/locale_time.h"
#include "core/time_value.h"

#include <QDateTime>

QString LocalTimeText(std::uint32_t seconds)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const CTimeValue when(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                          0);
    return LocaleDateTime(when, false);
}
