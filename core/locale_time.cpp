#include "core/locale_time.h"

#include "core/time_value.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace {

// The locale's long time form without its time-zone name: recorded times carry no zone.
QString LocaleTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

} // namespace

// QDate and QTime refuse out-of-range parts, which durations and hand-set values may have.
QString LocaleTime(int hour, int minute, int second, int millisecond, bool withMs)
{
    const QLocale locale;
    const QTime time(hour, minute, second);
    QString text = time.isValid() ? locale.toString(time, LocaleTimeFormat(locale))
                                  : QString::asprintf("%02d:%02d:%02d", hour, minute, second);
    if (withMs) {
        text += locale.decimalPoint() + QString::asprintf("%03d", millisecond);
    }
    return text;
}

QString LocaleDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat)
                          : QString::asprintf("%04d.%02d.%02d", year, month, day);
}

QString LocaleDateTime(const CTimeValue& when, bool withMs)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    when.GetParts(year, month, day, hour, minute, second, millisecond);
    return LocaleDate(year, month, day) + ' ' + LocaleTime(hour, minute, second, millisecond, withMs);
}
