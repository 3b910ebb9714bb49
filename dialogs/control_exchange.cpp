/*
 * Moves values between dialog controls and variables, in the direction the exchange argument
 * gives. Number fields are read as trimmed text that must parse as a whole, and the caller's
 * variable is written only after the checks on it have passed. A refused field takes one common
 * path, which warns, moves the focus to the field and returns false, so that the caller can stop
 * there. Positions and check boxes are copied with nothing that can fail.
 */
#include "dialogs/control_exchange.h"

#include "core/text_utils.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Trimmed(const QLineEdit& edit)
{
    std::string text = ToCp1252(edit.text());
    return TrimString(text);
}

// Accepts a text only when from_chars uses all of it: "12" gives 12, while "12a" stops before the
// end and gives none, as do an empty text and a number too large for T. The system's locale plays
// no part, so the decimal sign is always a point.
template <typename T> std::optional<T> Parse(const std::string& text)
{
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no '+' of its own; after one, a '-' would be a second sign.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') {
            return std::nullopt;
        }
    }
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

std::string NumberText(double value)
{
    char text[32];
    // Fifteen significant digits hide binary rounding, so the sum of 0.1 and 0.2 reads 0.3. The
    // longest such text, with sign and exponent, fits the 32 characters. No terminating null is
    // written, so the end comes from result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return std::string(text, result.ptr);
}

// Returns false in every case, so a caller can warn and fail in one statement. The text is left
// selected, so that typing replaces it.
bool Refuse(QLineEdit* edit, const std::string& message)
{
    WarningBox(message);
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace

std::optional<int> FieldInt(const QLineEdit& edit)
{
    return Parse<int>(Trimmed(edit));
}

bool DDX_Int(DataExchange exchange, QLineEdit* edit, int& value)
{
    if (exchange == DataExchange::Load) {
        edit->setText(QString::number(value));
        return true;
    }
    const std::optional<int> typed = FieldInt(*edit);
    if (!typed) {
        return Refuse(edit, "Please enter an integer.");
    }
    value = *typed;
    return true;
}

bool DDX_Int(DataExchange exchange, QLineEdit* edit, int& value, int lowest, int highest,
             const std::string& field)
{
    if (exchange == DataExchange::Load) {
        edit->setText(QString::number(value));
        return true;
    }
    const std::optional<int> typed = FieldInt(*edit);
    // Both bounds are allowed, and a text that is no integer gets the same warning as one out of
    // bounds: for 1 to 10, "0", "11" and "x" are all refused.
    if (!typed || *typed < lowest || *typed > highest) {
        return Refuse(edit, (field.empty() ? "" : field + ":\n") +
                                StringFormat("Please enter an integer between %d and %d.", lowest, highest));
    }
    value = *typed;
    return true;
}

bool DDX_Double(DataExchange exchange, QLineEdit* edit, double& value)
{
    if (exchange == DataExchange::Load) {
        edit->setText(QString::fromStdString(NumberText(value)));
        return true;
    }
    const std::optional<double> typed = Parse<double>(Trimmed(*edit));
    // from_chars also reads "inf" and "nan" as doubles; they are refused here.
    if (!typed || !std::isfinite(*typed)) {
        return Refuse(edit, "Please enter a number.");
    }
    value = *typed;
    return true;
}

bool DDX_Double(DataExchange exchange, QLineEdit* edit, double& value, double lowest, double highest)
{
    // Works on a copy, so the caller's value is untouched whether the parsing or the bounds check
    // fails. While loading, the copy carries the value to the field and comes back unchanged.
    double typed = value;
    if (!DDX_Double(exchange, edit, typed)) {
        return false;
    }
    // Bounds count only while saving; a value already outside them can still be shown.
    if (exchange == DataExchange::Save && (typed < lowest || typed > highest)) {
        return Refuse(edit, "Please enter a number between " + NumberText(lowest) + " and " +
                                NumberText(highest) + ".");
    }
    value = typed;
    return true;
}

bool DDV_NumberOrder(DataExchange exchange, QLineEdit* lowEdit, double low, double high)
{
    // Equal ends are refused as empty: 5 to 5 fails, 5 to 6 passes.
    if (exchange != DataExchange::Save || low < high) {
        return true;
    }
    return Refuse(lowEdit, "The range from " + NumberText(low) + " to " + NumberText(high) +
                               " is empty.\nPlease type a low value below the high value.");
}

void DDX_CBIndex(DataExchange exchange, QComboBox* list, int& index)
{
    if (exchange == DataExchange::Save) {
        index = list->currentIndex();
    } else {
        // A position the list does not have selects nothing: with three entries, 3 becomes -1.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
}

void DDX_Radio(DataExchange exchange, const std::vector<QAbstractButton*>& group, int& index)
{
    int position = 0;
    if (exchange == DataExchange::Save) {
        index = -1;
        for (const QAbstractButton* button : group) {
            if (button->isChecked()) {
                index = position;
                break;
            }
            ++position;
        }
        return;
    }
    // An exclusive button refuses to be unchecked while it is the checked one.
    for (QAbstractButton* button : group) {
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        // Positions run from 0, so an index of -1, or one past the last button, leaves the whole
        // group unchecked.
        button->setChecked(position++ == index);
        button->setAutoExclusive(exclusive);
    }
}

void DDX_Radio(DataExchange exchange, std::initializer_list<QAbstractButton*> group, int& index)
{
    // The explicit vector picks the overload above; passing the list on as it is would call this
    // function again.
    DDX_Radio(exchange, std::vector<QAbstractButton*>(group), index);
}

void DDX_Check(DataExchange exchange, QAbstractButton* box, bool& value)
{
    if (exchange == DataExchange::Save) {
        value = box->isChecked();
    } else {
        box->setChecked(value);
    }
}
