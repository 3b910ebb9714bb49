#pragma once

#include "core/time_value.h"

#include <array>
#include <optional>
#include <string>

// The editing rules of the date and time field: the value is edited part by part, one field of the
// text "YYYY.MM.DD - HH:MM:SS" at a time, with the arrow and digit keys only.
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

    // The first field that ends at or after `position`; the year when none does.
    static int FieldAt(int position);
    // Acts on a key (a Qt key code) with the selection starting at `selectionStart` and answers
    // the field to select afterwards; nothing for a key the field does not take.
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
    void CompleteYear();

    CTimeValue m_value{1972, 9, 30, 2, 15, 0, 0};
    int m_currentField = kYear;
};
