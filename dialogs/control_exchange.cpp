#include "dialogs/control_exchange.h"

#include "core/text_utils.h"
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <charconv>
#include <string>
#include <vector>

namespace {

std::string Trimmed(const QLineEdit* edit)
{
    return edit->text().trimmed().toStdString();
}

bool Refuse(QLineEdit* edit, const std::string& text)
{
    WarningBox(text);
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace

bool DDX_Int(DataExchange exchange, QLineEdit* edit, int& value, int low, int high)
{
    if (exchange == DataExchange::Load) {
        edit->setText(QString::number(value));
        return true;
    }
    const std::string text = Trimmed(edit);
    long long number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return Refuse(edit, "Please enter an integer.");
    }
    if (number < low || number > high) {
        return Refuse(edit, StringFormat("Please enter an integer between %d and %d.", low, high));
    }
    value = static_cast<int>(number);
    return true;
}

bool DDX_Double(DataExchange exchange, QLineEdit* edit, double& value)
{
    if (exchange == DataExchange::Load) {
        char buffer[32];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
        edit->setText(QString::fromStdString(std::string(buffer, result.ptr)));
        return true;
    }
    const std::string text = Trimmed(edit);
    double number = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return Refuse(edit, "Please enter a number.");
    }
    value = number;
    return true;
}

void DDX_CBIndex(DataExchange exchange, QComboBox* list, int& index)
{
    if (exchange == DataExchange::Save) {
        index = list->currentIndex();
    } else {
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
        button->setChecked(position++ == index);
        button->setAutoExclusive(exclusive);
    }
}

void DDX_Check(DataExchange exchange, QAbstractButton* box, bool& value)
{
    if (exchange == DataExchange::Save) {
        value = box->isChecked();
    } else {
        box->setChecked(value);
    }
}
