/*
 * Turns keys into changes of a time value without keeping any text. An edit splits the value into
 * parts, changes one of them with the carries or borrows that follow, and hands them to Commit,
 * which refuses or clamps what does not fit. The field a key acts on comes from the selection
 * start passed in, not from the remembered current field; that one tells when the year is being
 * left and a short year has to be completed. A separate count of typed digits decides when typing
 * moves on.
 */
#include "shell/controls/ext_date_time_model.h"

#include "core/calendar.h"

#include <Qt>
#include <algorithm>

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// A field's two-digit value with its last digit shifted left and `digit` appended.
int Shifted(int value, int digit)
{
    return value % 10 * 10 + digit;
}

} // namespace

void CExtDateTimeModel::SetTime(const CTimeValue& value)
{
    m_value = value;
}

int CExtDateTimeModel::FieldAt(int position)
{
    // A position on a separator falls to the field after it: 4 gives the month, and 10 to 12 give
    // the hour.
    for (int field = 0; field < int(kFieldPositions.size()); ++field) {
        if (kFieldPositions[field].last >= position) {
            return field;
        }
    }
    return kSecond;
}

std::optional<int> CExtDateTimeModel::KeyDown(int key, int selectionStart)
{
    const int field = FieldAt(selectionStart);
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (!digit) {
        // Even a key that is not taken breaks the run, so the next digit counts as the first of
        // its field.
        m_typedDigits = 0;
    }
    int target = field;
    if (key == Qt::Key_Left) {
        // Left takes the last field that starts at or before the selection, so a separator counts
        // for the field before it. At 10 that is the day and Left goes to the month, while Right
        // starts from the hour and goes to the minute.
        int under = kYear;
        for (int f = 0; f <= kSecond; ++f) {
            if (kFieldPositions[f].first <= selectionStart) {
                under = f;
            }
        }
        target = std::max(under - 1, int(kYear));
    } else if (key == Qt::Key_Right) {
        target = std::min(field + 1, int(kSecond));
    } else if (key == Qt::Key_Home) {
        target = kYear;
    } else if (key == Qt::Key_End) {
        target = kSecond;
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        Parts parts = Split();
        if (key == Qt::Key_Up) {
            StepUp(parts, field);
        } else {
            StepDown(parts, field);
        }
        parts.millisecond = 0;
        Commit(parts);
    } else if (digit) {
        EnterDigit(field, key - Qt::Key_0);
        target = AfterDigit(field);
    } else {
        return std::nullopt;
    }
    // Passing on from the year completes it here: typing 0, 0, 2, 4 over 1972 leaves the year 24,
    // moves to the month and so makes 2024.
    SelectField(target);
    return target;
}

void CExtDateTimeModel::SelectField(int field)
{
    // Looks at the old current field before it is replaced. Selecting the year again leaves a
    // short year open for more digits.
    if (field != m_currentField && m_currentField == kYear) {
        CompleteYear();
    }
    m_currentField = field;
}

void CExtDateTimeModel::LeaveField()
{
    if (m_currentField == kYear) {
        CompleteYear();
    }
}

CExtDateTimeModel::Parts CExtDateTimeModel::Split() const
{
    Parts p{};
    m_value.GetParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
    return p;
}

void CExtDateTimeModel::Commit(Parts p)
{
    // The whole change is dropped, not just the year: stepping up the second at 9999.12.31 -
    // 23:59:59 carries into year 10000 and leaves the value as it was.
    if (p.year < kMinYear || p.year > kMaxYear) {
        return;
    }
    // Stepping the month up from 31 January gives 31 February, which becomes the 28th or 29th. The
    // 31 is not remembered for the next step.
    p.day = std::min(p.day, DaysInMonth(p.month, p.year));
    m_value.Set(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
}

// Carries run from the stepped field towards the year.
void CExtDateTimeModel::StepUp(Parts& p, int field) const
{
    switch (field) {
    case kSecond:
        // The last second of a year carries through all the cases: 31 December 23:59:59 becomes 1
        // January 00:00:00 of the next year.
        if (++p.second == 60) {
            p.second = 0;
            StepUp(p, kMinute);
        }
        break;
    case kMinute:
        if (++p.minute == 60) {
            p.minute = 0;
            StepUp(p, kHour);
        }
        break;
    case kHour:
        if (++p.hour == 24) {
            p.hour = 0;
            StepUp(p, kDay);
        }
        break;
    case kDay:
        if (++p.day > DaysInMonth(p.month, p.year)) {
            p.day = 1;
            StepUp(p, kMonth);
        }
        break;
    case kMonth:
        if (++p.month == 13) {
            p.month = 1;
            StepUp(p, kYear);
        }
        break;
    default:
        ++p.year;
        break;
    }
}

// Borrows run from the stepped field towards the year.
void CExtDateTimeModel::StepDown(Parts& p, int field) const
{
    switch (field) {
    case kSecond:
        if (--p.second < 0) {
            p.second = 59;
            StepDown(p, kMinute);
        }
        break;
    case kMinute:
        if (--p.minute < 0) {
            p.minute = 59;
            StepDown(p, kHour);
        }
        break;
    case kHour:
        if (--p.hour < 0) {
            p.hour = 23;
            StepDown(p, kDay);
        }
        break;
    case kDay:
        if (--p.day < 1) {
            // Stands for the last day of any month, since Commit clamps it: 1 March steps to 31
            // February and ends at the 28th or 29th.
            p.day = 31;
            StepDown(p, kMonth);
        }
        break;
    case kMonth:
        if (--p.month < 1) {
            p.month = 12;
            StepDown(p, kYear);
        }
        break;
    default:
        --p.year;
        break;
    }
}

void CExtDateTimeModel::EnterDigit(int field, int digit)
{
    Parts p = Split();
    p.millisecond = 0;
    switch (field) {
    case kYear: {
        // The leading digit drops out: 4 typed at 1972 gives 9724. A 0 typed at 2000 would give
        // year 0, so the year stays.
        const int year = p.year % 1000 * 10 + digit;
        if (year >= kMinYear && year <= kMaxYear) {
            p.year = year;
        }
        break;
    }
    case kMonth: {
        // At month 9 a typed 1 gives 91, which is no month, so the digit alone counts; a 2 then
        // makes 12. A 0 at month 9 changes nothing, and a 5 after it gives 95 and so 5.
        const int month = Shifted(p.month, digit);
        if (month >= 1 && month <= 12) {
            p.month = month;
        } else if (digit >= 1) {
            p.month = digit;
        }
        break;
    }
    case kDay: {
        const int day = Shifted(p.day, digit);
        if (day >= 1 && day <= DaysInMonth(p.month, p.year)) {
            p.day = day;
        } else if (digit >= 1) {
            p.day = digit;
        }
        break;
    }
    case kHour:
        // Zero is a valid hour, so the fallback takes any digit: at 15 a typed 2 gives 52 and so
        // 2, and a 3 then makes 23.
        p.hour = Shifted(p.hour, digit) < 24 ? Shifted(p.hour, digit) : digit;
        break;
    case kMinute:
        p.minute = Shifted(p.minute, digit) < 60 ? Shifted(p.minute, digit) : digit;
        break;
    default:
        p.second = Shifted(p.second, digit) < 60 ? Shifted(p.second, digit) : digit;
        break;
    }
    Commit(p);
}

int CExtDateTimeModel::AfterDigit(int field)
{
    // A click changes the field without passing through KeyDown, so the count also has to start
    // over here.
    if (field != m_typedField) {
        m_typedField = field;
        m_typedDigits = 0;
    }
    const FieldPosition position = kFieldPositions[field];
    // Counts the digits typed, even those that left the value unchanged, up to the field's width:
    // four for the year, two for the others.
    if (++m_typedDigits < position.last + 1 - position.first) {
        return field;
    }
    m_typedDigits = 0;
    return std::min(field + 1, int(kSecond));
}

void CExtDateTimeModel::CompleteYear()
{
    Parts p = Split();
    // 49 becomes 2049, 50 becomes 1950, 123 becomes 2123 and 972 becomes 1972; years from 1000 on
    // stay.
    if (p.year < 50) {
        p.year += 2000;
    } else if (p.year < 100) {
        p.year += 1900;
    } else if (p.year < 500) {
        p.year += 2000;
    } else if (p.year < 1000) {
        p.year += 1000;
    }
    Commit(p);
}
