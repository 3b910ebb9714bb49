/*
 * Shows an integer in an edit, or reads it back in two checks, first its form and then its range.
 */
#include "dialogs/int_exchange.h"

#include "core/text_utils.h"
#include "platform/message_box.h"

#include <QLineEdit>
#include <charconv>
#include <string>

bool DDX_IntInRange(DataExchange exchange, QLineEdit* edit, int& value, int low, int high)
{
    if (exchange == DataExchange::Load) {
        edit->setText(QString::number(value));
        return true;
    }
    const std::string text = edit->text().trimmed().toStdString();
    int read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    // Parsing stops at the first foreign character, so "12a" leaves end short of the text;
    // 3000000000 overflows a 32-bit int and sets error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        AppMessageBox("Please enter an integer.", MessageIcon::Warning);
        edit->setFocus();
        return false;
    }
    if (read < low || read > high) {
        AppMessageBox(StringFormat("Please enter an integer between %d and %d.", low, high),
                      MessageIcon::Warning);
        edit->setFocus();
        return false;
    }
    // Reached only after both checks, so a refused text leaves value as it was.
    value = read;
    return true;
}
