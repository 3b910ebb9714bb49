/*
 * Converts numbers to and from edit text with from_chars and to_chars, which ignore the locale, so
 * the decimal sign is a point. Both DDX_Number overloads share the two templates and differ only
 * in type and warning.
 */
#include "dialogs/number_exchange.h"

#include "core/text_utils.h"
#include "platform/message_box.h"

#include <QLineEdit>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace {

template <class T> bool ReadNumber(QLineEdit* edit, T& value, const char* warning)
{
    std::string text = edit->text().toStdString();
    TrimString(text);
    // from_chars accepts a minus but no leading plus, so "+5" is cut to "5" first.
    if (!text.empty() && text.front() == '+') {
        text.erase(0, 1);
    }
    T read{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    bool finite = true;
    if constexpr (std::is_floating_point_v<T>) {
        // For floating types from_chars also reads "inf" and "nan", which are refused here.
        finite = std::isfinite(read);
    }
    if (text.empty() || error != std::errc() || stop != end || !finite) {
        AppMessageBox(warning, MessageIcon::Warning);
        edit->setFocus();
        return false;
    }
    value = read;
    return true;
}

template <class T> void WriteNumber(QLineEdit* edit, T value)
{
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    // to_chars writes no terminating null, so the text's length comes from result.ptr.
    edit->setText(QString::fromStdString(std::string(text, result.ptr)));
}

} // namespace

bool DDX_Number(DataExchange exchange, QLineEdit* edit, std::int32_t& value)
{
    if (exchange == DataExchange::Save) {
        return ReadNumber(edit, value, "Please enter an integer.");
    }
    WriteNumber(edit, value);
    return true;
}

bool DDX_Number(DataExchange exchange, QLineEdit* edit, double& value)
{
    if (exchange == DataExchange::Save) {
        return ReadNumber(edit, value, "Please enter a number.");
    }
    WriteNumber(edit, value);
    return true;
}
