/*
 * Drives the date and time field by sending it key, mouse and focus events, then compares the text
 * shown, the selected field and the value read back. The helpers translate between field numbers
 * and character ranges through the model's kFieldPositions, so a case can be written in fields
 * instead of cursor positions. A typical test sets a time, selects a field and only then sends
 * keys, because the selection decides where a key acts. Two tests reach past the widget's own
 * events: one calls the model directly, and others go through the DDX and range check functions a
 * dialog uses.
 */
#include "shell/control_test_support.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

namespace {

// Stands in a key list in place of a key. It shares the value -1 with kNone, but the two are used
// in different columns of a case, keys and selected field.
constexpr int kLeave = -1;          // the field loses the focus
// A bit above the Qt::Key values, so it can be joined to a key with | and taken off again in
// Press.
constexpr int kKeypad = 0x40000000; // a key of the numeric keypad
constexpr int kNone = -1;           // no field selected

// Takes a key optionally joined with kKeypad. kLeave must not come here: -1 has every bit set, so
// it would be read as a keypad key.
void Press(QWidget& widget, int key)
{
    // The marker bit is removed from the key and passed on as Qt's keypad modifier, which is how
    // Qt tells keypad digits from those of the main row.
    SendKey(widget, key & ~kKeypad, key & kKeypad ? Qt::KeypadModifier : Qt::NoModifier);
}

// Sends the focus event straight to the widget, so the tests that use it need neither a shown
// window nor a second widget to take the focus.
void Leave(QWidget& widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&widget, &event);
}

// Returns the index of the field whose characters are exactly the selection, kNone without a
// selection, and -2 for a selection that fits no field. The separate -2 keeps a partial or too
// long selection from passing as "nothing selected".
int SelectedField(const QLineEdit& edit)
{
    if (!edit.hasSelectedText()) {
        return kNone;
    }
    for (int field = 0; field < 6; ++field) {
        // Both positions are inclusive, so the length is last + 1 - first: a field over the
        // characters 8 to 9 is 2 long.
        const auto [first, last] = CExtDateTimeModel::kFieldPositions[field];
        if (edit.selectionStart() == first && edit.selectionLength() == last + 1 - first) {
            return field;
        }
    }
    return -2;
}

// Selects through QLineEdit alone, without telling the model. `field` must be a valid index of
// kFieldPositions, so neither kNone nor -2 may be passed.
void SelectField(QLineEdit& edit, int field)
{
    const auto [first, last] = CExtDateTimeModel::kFieldPositions[field];
    edit.setSelection(first, last + 1 - first);
}

// A point over the character at `position`, found through the edit's own layout.
QPoint PointAt(QLineEdit& edit, int position)
{
    // The cursor position flips from `position` to `position + 1` halfway across the character.
    // The first x that gives the higher number is therefore just past its middle, and x - 1 still
    // lies on it. For the character 9 the search stops at the first x that gives 10.
    for (int x = 0; x < edit.width(); ++x) {
        if (edit.cursorPositionAt(QPoint(x, edit.height() / 2)) == position + 1) {
            return QPoint(x - 1, edit.height() / 2);
        }
    }
    // The null point means that the character was not found within the edit's width; callers
    // assert against it before they click.
    return {};
}

// One row of the key table: the time set, the field selected and the keys sent in order, then the
// text and the selected field expected after the last key.
struct KeyCase
{
    CTimeValue value;
    int field;
    // May contain kLeave, and keys joined with kKeypad.
    std::vector<int> keys;
    const char* text;
    // A field index, or kNone once the field has lost the focus.
    int selected;
};

// A control that was given no time starts from a fixed one, with the year as current field. Other
// tests rely on this text without calling SetTime.
TEST(ExtDateTimeCtrl, ShowsTheConstructionTime)
{
    CExtDateTimeCtrl edit;
    EXPECT_EQ(edit.text(), "1972.09.30 - 02:15:00");
    CTimeValue value;
    edit.GetTime(&value);
    EXPECT_EQ(value, CTimeValue(1972, 9, 30, 2, 15, 0, 0));
    EXPECT_EQ(edit.Model().CurrentField(), CExtDateTimeModel::kYear);
}

// Runs each row on its own control. The text, the selection and the value read back are all
// checked, since a key can get one right and another wrong.
TEST(ExtDateTimeCtrl, KeysEditFieldByField)
{
    using M = CExtDateTimeModel;
    // Equal to the construction time, for the rows where the starting value matters little.
    const CTimeValue t1972(1972, 9, 30, 2, 15, 0, 0);
    // A digit is appended and the oldest one drops out. Month 07 with "1" would be 71, which is
    // refused, so 1 alone is taken; "5" then makes 15, refused as well, and leaves 5. With "0"
    // both 70 and 0 are refused and the month stays. The year 1972 goes through 9720, 7200 and
    // 2009 to 0098, where the fourth digit leaves the field and completes it to 1998. Moving away
    // restarts the digit count: minute 15 becomes 54, and after Right and Left the "2" makes 42
    // without passing on.
    const KeyCase cases[] = {
        // carries and borrows
        {{1999, 12, 31, 23, 59, 59, 0}, M::kSecond, {Qt::Key_Up}, "2000.01.01 - 00:00:00", M::kSecond},
        {{2000, 1, 1, 0, 0, 0, 0}, M::kSecond, {Qt::Key_Down}, "1999.12.31 - 23:59:59", M::kSecond},
        {{2024, 3, 1, 10, 0, 0, 0}, M::kDay, {Qt::Key_Down}, "2024.02.29 - 10:00:00", M::kDay},
        {{2023, 3, 1, 10, 0, 0, 0}, M::kDay, {Qt::Key_Down}, "2023.02.28 - 10:00:00", M::kDay},
        {{2023, 1, 1, 10, 0, 0, 0}, M::kDay, {Qt::Key_Down}, "2022.12.31 - 10:00:00", M::kDay},
        {{2023, 1, 31, 10, 0, 0, 0}, M::kMonth, {Qt::Key_Up}, "2023.02.28 - 10:00:00", M::kMonth},
        {{2024, 1, 31, 10, 0, 0, 0}, M::kMonth, {Qt::Key_Up}, "2024.02.29 - 10:00:00", M::kMonth},
        {{2024, 12, 15, 10, 0, 0, 0}, M::kMonth, {Qt::Key_Up}, "2025.01.15 - 10:00:00", M::kMonth},
        {{2024, 2, 29, 10, 0, 0, 0}, M::kYear, {Qt::Key_Up}, "2025.02.28 - 10:00:00", M::kYear},
        {{2024, 9, 30, 23, 0, 0, 0}, M::kHour, {Qt::Key_Up}, "2024.10.01 - 00:00:00", M::kHour},
        // digits shift in; refused values give way to the digit alone
        {{1972, 7, 15, 0, 0, 0, 0}, M::kMonth, {Qt::Key_1}, "1972.01.15 - 00:00:00", M::kMonth},
        {{1972, 7, 15, 0, 0, 0, 0}, M::kMonth, {Qt::Key_1, Qt::Key_5}, "1972.05.15 - 00:00:00", M::kDay},
        {{1972, 7, 15, 0, 0, 0, 0}, M::kMonth, {Qt::Key_0}, "1972.07.15 - 00:00:00", M::kMonth},
        {{1972, 9, 3, 0, 0, 0, 0}, M::kDay, {Qt::Key_3}, "1972.09.03 - 00:00:00", M::kDay},
        {{1972, 9, 3, 0, 0, 0, 0}, M::kDay, {Qt::Key_0}, "1972.09.30 - 00:00:00", M::kDay},
        {{1972, 9, 3, 23, 59, 59, 0}, M::kHour, {Qt::Key_5}, "1972.09.03 - 05:59:59", M::kHour},
        {{1972, 9, 3, 23, 59, 59, 0}, M::kMinute, {Qt::Key_7}, "1972.09.03 - 23:07:59", M::kMinute},
        {{1972, 9, 3, 23, 59, 54, 0}, M::kSecond, {Qt::Key_9}, "1972.09.03 - 23:59:49", M::kSecond},
        // a month typed under a day it lacks keeps the month and takes its last day
        {{1972, 1, 31, 0, 0, 0, 0}, M::kMonth, {Qt::Key_4}, "1972.04.30 - 00:00:00", M::kMonth},
        // the year shifts through four digits and is completed when the field is left
        {t1972, M::kYear, {Qt::Key_0}, "9720.09.30 - 02:15:00", M::kYear},
        {t1972, M::kYear, {Qt::Key_0, Qt::Key_0, Qt::Key_9}, "2009.09.30 - 02:15:00", M::kYear},
        {t1972, M::kYear, {Qt::Key_0, Qt::Key_0, Qt::Key_9, Qt::Key_8}, "1998.09.30 - 02:15:00", M::kMonth},
        {{98, 9, 30, 2, 15, 0, 0}, M::kYear, {Qt::Key_Right}, "1998.09.30 - 02:15:00", M::kMonth},
        // a field typed full passes on to the next; the second stays
        {t1972,
         M::kHour,
         {Qt::Key_0, Qt::Key_9, Qt::Key_0, Qt::Key_3, Qt::Key_4, Qt::Key_0},
         "1972.09.30 - 09:03:40",
         M::kSecond},
        {t1972,
         M::kYear,
         {Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_4, Qt::Key_0, Qt::Key_5, Qt::Key_1, Qt::Key_4},
         "2024.05.14 - 02:15:00",
         M::kHour},
        {t1972,
         M::kMinute,
         {Qt::Key_4, Qt::Key_Right, Qt::Key_Left, Qt::Key_2},
         "1972.09.30 - 02:42:00",
         M::kMinute},
        {{5, 9, 30, 2, 15, 0, 0}, M::kYear, {kLeave}, "2005.09.30 - 02:15:00", kNone},
        {{49, 9, 30, 2, 15, 0, 0}, M::kYear, {kLeave}, "2049.09.30 - 02:15:00", kNone},
        {{50, 9, 30, 2, 15, 0, 0}, M::kYear, {kLeave}, "1950.09.30 - 02:15:00", kNone},
        {{123, 9, 30, 2, 15, 0, 0}, M::kYear, {kLeave}, "2123.09.30 - 02:15:00", kNone},
        {{512, 9, 30, 2, 15, 0, 0}, M::kYear, {kLeave}, "1512.09.30 - 02:15:00", kNone},
        {{800, 2, 29, 2, 15, 0, 0}, M::kYear, {kLeave}, "1800.02.28 - 02:15:00", kNone},
        // Left and Right stop at the ends; Home and End go there
        {t1972, M::kYear, {Qt::Key_Left}, "1972.09.30 - 02:15:00", M::kYear},
        {t1972, M::kSecond, {Qt::Key_Right}, "1972.09.30 - 02:15:00", M::kSecond},
        {t1972, M::kDay, {Qt::Key_Left, Qt::Key_Left}, "1972.09.30 - 02:15:00", M::kYear},
        {t1972, M::kDay, {Qt::Key_Home, Qt::Key_1}, "9721.09.30 - 02:15:00", M::kYear},
        {t1972, M::kDay, {Qt::Key_End, Qt::Key_7}, "1972.09.30 - 02:15:07", M::kSecond},
        {t1972, M::kDay, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up}, "1972.09.30 - 02:16:00", M::kMinute},
        // keypad digits, letters and the editing keys do nothing
        {t1972, M::kYear, {Qt::Key_5 | kKeypad}, "1972.09.30 - 02:15:00", M::kYear},
        {t1972,
         M::kDay,
         {Qt::Key_A, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space},
         "1972.09.30 - 02:15:00",
         M::kDay},
        // the year stays within 1 to 9999
        {{1, 5, 5, 0, 0, 0, 0}, M::kYear, {Qt::Key_Down}, "0001.05.05 - 00:00:00", M::kYear},
        {{9999, 12, 31, 23, 59, 59, 0}, M::kSecond, {Qt::Key_Up}, "9999.12.31 - 23:59:59", M::kSecond},
        {{1000, 5, 5, 0, 0, 0, 0}, M::kYear, {Qt::Key_0}, "1000.05.05 - 00:00:00", M::kYear},
        {{2001, 5, 5, 0, 0, 0, 0},
         M::kYear,
         {Qt::Key_0, Qt::Key_0, Qt::Key_0},
         "1000.05.05 - 00:00:00",
         M::kYear},
    };
    for (const KeyCase& c : cases) {
        // A new control for each row, so no digit count or current field is carried over from the
        // row before.
        CExtDateTimeCtrl edit;
        edit.SetTime(c.value);
        // Has to follow SetTime, because a QLineEdit drops its selection when its text is set.
        SelectField(edit, c.field);
        for (const int key : c.keys) {
            // Must be caught before Press, which would take the marker for a key.
            if (key == kLeave) {
                Leave(edit);
            } else {
                Press(edit, key);
            }
        }
        EXPECT_EQ(edit.text().toStdString(), c.text) << c.value.Format(0x11) << " field " << c.field;
        EXPECT_EQ(SelectedField(edit), c.selected) << c.value.Format(0x11) << " field " << c.field;
        // The value read back has to format to the same text, which shows that a year completed on
        // leaving reached the value and not just the display.
        CTimeValue shown;
        edit.GetTime(&shown);
        EXPECT_EQ(shown.Format(0x11), c.text);
    }
}

// Year 0 lies before the calendar's first day, year 10000 beyond the text's four digits.
TEST(ExtDateTimeCtrl, NoStepLeavesTheYearsOneTo9999)
{
    // Works on the model without a widget, so the cursor position a key acts at is passed by hand.
    CExtDateTimeModel model;
    model.SelectField(CExtDateTimeModel::kSecond);
    const int second = CExtDateTimeModel::kFieldPositions[CExtDateTimeModel::kSecond].first;
    // One second less than the first value would borrow all the way into year 0, and one more than
    // the second would carry into year 10000.
    for (const auto& [value, key] : {std::pair{CTimeValue(1, 1, 1, 0, 0, 0, 0), Qt::Key_Down},
                                     {CTimeValue(9999, 12, 31, 23, 59, 59, 999), Qt::Key_Up}}) {
        model.SetTime(value);
        EXPECT_EQ(model.KeyDown(key, second), CExtDateTimeModel::kSecond);
        // The 999 milliseconds must survive too: a refused step leaves the value whole instead of
        // cutting it to its second.
        EXPECT_EQ(model.GetTime(), value);
    }
}

// The text shows no milliseconds: a time typed, or stepped, stands at its second's start, and keys
// that change nothing keep the value whole.
TEST(ExtDateTimeCtrl, ATypedTimeStandsAtItsSecondsStart)
{
    // The 250 milliseconds reveal whether a key rewrote the value, since the text looks the same
    // with and without them.
    const CTimeValue value(2020, 6, 1, 12, 0, 0, 250);
    // Up and Down step the hour from 12 to 13 and 11. The digit 4 would make 24, which is refused,
    // so the hour becomes 4. These three drop the milliseconds; the other three leave the value
    // alone.
    const struct
    {
        int key;
        CTimeValue typed;
    } cases[] = {
        {Qt::Key_Up, {2020, 6, 1, 13, 0, 0, 0}},
        {Qt::Key_Down, {2020, 6, 1, 11, 0, 0, 0}},
        {Qt::Key_4, {2020, 6, 1, 4, 0, 0, 0}},
        {Qt::Key_Right, value},
        {Qt::Key_Home, value},
        {kLeave, value},
    };
    for (const auto& [key, typed] : cases) {
        CExtDateTimeCtrl edit;
        edit.SetTime(value);
        SelectField(edit, CExtDateTimeModel::kHour);
        key == kLeave ? Leave(edit) : Press(edit, key);
        CTimeValue shown;
        edit.GetTime(&shown);
        EXPECT_EQ(shown, typed) << key;
    }
}

// A click selects the field under it, a click right of the text the last; the digits typed then go
// into that field.
TEST(ExtDateTimeCtrl, ClicksSelectTheFieldTheDigitsGoInto)
{
    // The expected texts follow from two shifts. Year 1972 becomes 9721 and then 7212; hour 02
    // becomes 21 and then 12.
    const struct
    {
        int position; // the character clicked; -1 right of the text
        int selected;
        const char* typed; // after "1", "2"
    } cases[] = {
        {0, CExtDateTimeModel::kYear, "7212.09.30 - 02:15:00"},
        {9, CExtDateTimeModel::kDay, "1972.09.12 - 02:15:00"},
        {14, CExtDateTimeModel::kHour, "1972.09.30 - 12:15:00"},
        {20, CExtDateTimeModel::kSecond, "1972.09.30 - 02:15:12"},
        {-1, CExtDateTimeModel::kSecond, "1972.09.30 - 02:15:12"},
    };
    for (const auto& [position, selected, typed] : cases) {
        CExtDateTimeCtrl edit;
        // Wide enough to leave empty space right of the text, which the case with position -1
        // clicks into.
        edit.resize(300, 26);
        const QPoint at =
            position < 0 ? QPoint(edit.width() - 4, edit.height() / 2) : PointAt(edit, position);
        // Without this a character that was not found would turn into a click at the left edge and
        // seem to test the year.
        ASSERT_FALSE(at.isNull()) << position;
        SendMouse(edit, QEvent::MouseButtonPress, at, Qt::LeftButton);
        SendMouse(edit, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        EXPECT_EQ(SelectedField(edit), selected) << position;
        Press(edit, Qt::Key_1);
        Press(edit, Qt::Key_2);
        EXPECT_EQ(edit.text().toStdString(), typed) << position;
    }
}

// Covers steps, moves and a digit: neither the text nor the selection may change.
TEST(ExtDateTimeCtrl, ReadOnlyIgnoresEveryKey)
{
    CExtDateTimeCtrl edit;
    edit.setReadOnly(true);
    SelectField(edit, CExtDateTimeModel::kDay);
    for (const int key :
         {int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_7)}) {
        Press(edit, key);
    }
    EXPECT_EQ(edit.text(), "1972.09.30 - 02:15:00");
    EXPECT_EQ(SelectedField(edit), CExtDateTimeModel::kDay);
}

// Keys the field does not take reach the dialog (Enter, Escape); those it takes do not.
TEST(ExtDateTimeCtrl, UntakenKeysGoOnToTheParent)
{
    // Qt passes a key event that a widget ignores on to its parent, so acceptance decides whether
    // a dialog sees the key.
    CExtDateTimeCtrl edit;
    for (const auto& [key, taken] : {std::pair{Qt::Key_Return, false},
                                     {Qt::Key_Escape, false},
                                     {Qt::Key_A, false},
                                     {Qt::Key_Up, true},
                                     {Qt::Key_4, true}}) {
        EXPECT_EQ(SendKey(edit, key), taken) << key;
    }
}

// Replaces what a plain QLineEdit does with the mouse: a drag would extend the selection there and
// a double click would select a word.
TEST(ExtDateTimeCtrl, ClickSelectsTheFieldUnderItAndDraggingSelectsNothing)
{
    CExtDateTimeCtrl edit;
    edit.resize(300, 26);
    const QPoint day = PointAt(edit, 9);
    const QPoint minute = PointAt(edit, 16);
    ASSERT_FALSE(day.isNull());
    ASSERT_FALSE(minute.isNull());

    // The selection is checked before the release, as it is made by the press.
    SendMouse(edit, QEvent::MouseButtonPress, day, Qt::LeftButton);
    EXPECT_EQ(SelectedField(edit), CExtDateTimeModel::kDay);
    // The pointer goes to another field with the button held; the day has to stay selected.
    SendMouse(edit, QEvent::MouseMove, minute, Qt::LeftButton);
    SendMouse(edit, QEvent::MouseButtonRelease, minute, Qt::LeftButton);
    EXPECT_EQ(SelectedField(edit), CExtDateTimeModel::kDay);
    // The click does not make the day the current field: the year is still completed on leaving.
    EXPECT_EQ(edit.Model().CurrentField(), CExtDateTimeModel::kYear);

    SendMouse(edit, QEvent::MouseButtonDblClick, minute, Qt::LeftButton);
    EXPECT_EQ(SelectedField(edit), CExtDateTimeModel::kDay);
    SendMouse(edit, QEvent::MouseButtonPress, minute, Qt::RightButton);
    EXPECT_EQ(SelectedField(edit), CExtDateTimeModel::kDay);
    EXPECT_EQ(edit.contextMenuPolicy(), Qt::NoContextMenu);

    // The key acts on the selected day, 30 to 31, which September lacks, so the date carries into
    // October. Only now does the day become the model's current field.
    Press(edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "1972.10.01 - 02:15:00");
    EXPECT_EQ(edit.Model().CurrentField(), CExtDateTimeModel::kDay);
}

TEST(ExtDateTimeCtrl, FocusSelectsTheCurrentField)
{
    CExtDateTimeCtrl edit;
    SelectField(edit, CExtDateTimeModel::kMinute);
    // Moves the current field from the minute to the second. The selection is then removed, so the
    // one found at the end can only come from the focus event.
    Press(edit, Qt::Key_Right);
    edit.deselect();
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &event);
    EXPECT_EQ(SelectedField(edit), CExtDateTimeModel::kSecond);
}

// With the focus, moving the cursor changes no pixel: there is no caret to draw.
TEST(ExtDateTimeCtrl, ShowsNoCaret)
{
    QWidget window;
    auto* edit = new CExtDateTimeCtrl(&window);
    edit->resize(300, 26);
    // The window is shown and activated because a line edit draws its caret only while it has the
    // focus.
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->deselect();
    edit->setCursorPosition(3);
    // Two pictures with the cursor at 3 and at 10 would differ if a caret were drawn at either
    // place.
    const QImage before = edit->grab().toImage();
    edit->setCursorPosition(10);
    EXPECT_EQ(edit->grab().toImage(), before);
}

// Load writes the variable into the edit and Save writes the edit back, so the day stepped from 5
// to 6 arrives in the variable.
TEST(ExtDateTimeCtrl, DataExchangeLoadsAndSaves)
{
    CExtDateTimeCtrl edit;
    CTimeValue value(2011, 4, 5, 6, 7, 8, 0);
    DDX_DateTime(DataExchange::Load, edit, value);
    EXPECT_EQ(edit.text(), "2011.04.05 - 06:07:08");
    SelectField(edit, CExtDateTimeModel::kDay);
    Press(edit, Qt::Key_Up);
    DDX_DateTime(DataExchange::Save, edit, value);
    EXPECT_EQ(value, CTimeValue(2011, 4, 6, 6, 7, 8, 0));
}

TEST(ExtDateTimeCtrl, ValueOutOfRangeWarnsOnlyWhenSaving)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    QWidget dialog;
    auto* edit = new CExtDateTimeCtrl(&dialog);
    auto* other = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    // The focus starts on another widget; otherwise the last check could not show that the refused
    // value moved it to the edit.
    other->setFocus();
    const CTimeValue low(2020, 1, 1, 0, 0, 0, 0);
    const CTimeValue high(2020, 12, 31, 23, 59, 59, 0);
    const CTimeValue inside(2020, 6, 1, 0, 0, 0, 0);
    const CTimeValue outside(2021, 1, 1, 0, 0, 0, 0);

    // Both limits belong to the range: low and high themselves pass.
    EXPECT_TRUE(ValidateDateTimeRange(DataExchange::Save, *edit, low, high, inside));
    EXPECT_TRUE(ValidateDateTimeRange(DataExchange::Save, *edit, low, high, low));
    EXPECT_TRUE(ValidateDateTimeRange(DataExchange::Save, *edit, low, high, high));
    // The same value that fails below passes on Load, with no message.
    EXPECT_TRUE(ValidateDateTimeRange(DataExchange::Load, *edit, low, high, outside));
    EXPECT_TRUE(ui.boxes.empty());

    EXPECT_FALSE(ValidateDateTimeRange(DataExchange::Save, *edit, low, high, outside));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Date&time value 2021.01.01 - 00:00:00 is invalid.\n"
                                "Please type date&time from 2020.01.01 - 00:00:00 to 2020.12.31 - 23:59:59");
    EXPECT_EQ(ui.boxes[0].caption, "Zennorith");
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

} // namespace
