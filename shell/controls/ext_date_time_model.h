#pragma once

#include "core/time_value.h"

#include <array>
#include <optional>
#include <string>

// The editing rules of the date and time field: the value is edited part by part, one field of the
// text "YYYY.MM.DD - HH:MM:SS" at a time, with the arrow, Home, End and digit keys only. A time typed
// stands at its second's start: the text shows no milliseconds, so none are kept from before.
class CExtDateTimeModel
{
public:
    enum Field : int
    {
        kYear,
        kMonth,
        kDay,
        kHour,
        kMinute,
        kSecond
    };

    // Character positions of a field in the text, both inclusive.
    struct FieldPosition
    {
        int first;
        int last;
    };
    static constexpr std::array<FieldPosition, 6> kFieldPositions{
        {{0, 3}, {5, 6}, {8, 9}, {13, 14}, {16, 17}, {19, 20}}};
    static constexpr int kTextMode = CTimeValue::kDate | CTimeValue::kHms;

    void SetTime(const CTimeValue& value);
    CTimeValue GetTime() const { return m_value; }
    std::string Text() const { return m_value.Format(kTextMode); }
    int CurrentField() const { return m_currentField; }

    // The first field that ends at or after `position`; the second, past the text's end.
    static int FieldAt(int position);
    // Acts on a key (a Qt key code) with the selection starting at `selectionStart` and answers
    // the field to select afterwards; nothing for a key the field does not take. Left and Right stop
    // at the first and the last field; a field typed full (its width in digits) passes on to the next.
    std::optional<int> KeyDown(int key, int selectionStart);
    // Makes `field` the current one; leaving the year field completes a short year.
    void SelectField(int field);
    // The field loses the focus: a short year in the current year field is completed.
    void LeaveField();

private:
    struct Parts
    {
        int year, month, day, hour, minute, second, millisecond;
    };

    Parts Split() const;
    // Takes the parts, the day clamped to the month, unless their year lies outside 1 to 9999:
    // before the calendar's first day or beyond the four digits of the text.
    void Commit(Parts parts);
    void StepUp(Parts& parts, int field) const;
    void StepDown(Parts& parts, int field) const;
    void EnterDigit(int field, int digit);
    // The field after `field` once the digit typed into it fills it; `field` while it takes more.
    int AfterDigit(int field);
    void CompleteYear();

    CTimeValue m_value{1972, 9, 30, 2, 15, 0, 0};
    int m_currentField = kYear;
    // The field digits were last typed into, and how many in a row.
    int m_typedField = kYear;
    int m_typedDigits = 0;
};
