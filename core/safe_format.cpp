/*
 * Checks a format text before it reaches snprintf, then prints one value with it. The three Format
 * functions hand their value to FormatChecked, which takes the format rebuilt by CheckFormat, or
 * else the fallback, and Print writes it under CLocaleScope. CheckFormat copies the text piece by
 * piece, so printf sees the rebuilt copy and not the input.
 */
#include "core/safe_format.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

constexpr size_t kMaxDigits = 3;

bool Fits(char conversion, FormatArg kind)
{
    switch (kind) {
    case FormatArg::Integer:
        return std::strchr("diuxX", conversion) != nullptr;
    case FormatArg::Real:
        return std::strchr("fFeEgG", conversion) != nullptr;
    case FormatArg::Text:
        return conversion == 's';
    case FormatArg::Char:
        return conversion == 'c';
    }
    return false;
}

// Skips up to kMaxDigits digits; false when more follow.
bool SkipDigits(std::string_view format, size_t& i)
{
    size_t n = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        ++i;
        ++n;
    }
    return n <= kMaxDigits;
}

// printf runs in the C locale for the duration, on this thread only.
class CLocaleScope
{
public:
    // uselocale returns the thread's earlier setting, which the destructor puts back; copying is
    // deleted so that this happens once.
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }

    locale_t m_previous;
};

template <class T> std::string Print(const std::string& format, T value)
{
    const CLocaleScope scope;
    // This call only measures. Zero means empty output and a negative size an error; both give
    // empty text.
    const int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size <= 0) {
        return {};
    }
    std::string text(size_t(size), '\0');
    // The extra one is for the terminating zero, which lands on the string's own.
    std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
    return text;
}

template <class T>
std::string FormatChecked(std::string_view format, T value, std::string_view fallback, FormatArg kind)
{
    std::optional<std::string> checked = CheckFormat(format, kind);
    // The fallback is used unchecked.
    return Print(checked ? *checked : std::string(fallback), value);
}

} // namespace

std::optional<std::string> CheckFormat(std::string_view format, FormatArg kind)
{
    // Cuts at an embedded zero, where printf would stop. The strchr tests below would also match a
    // zero, since it ends their lists.
    format = format.substr(0, format.find('\0'));
    std::string out;
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        out += format[i];
        if (format[i] != '%') {
            continue;
        }
        if (++i < format.size() && format[i] == '%') {
            out += '%';
            continue;
        }
        const size_t start = i;
        while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr) {
            ++i;
        }
        if (!SkipDigits(format, i)) {
            return std::nullopt;
        }
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!SkipDigits(format, i)) {
                return std::nullopt;
            }
        }
        out.append(format.substr(start, i - start));
        // "%5.2lf" becomes "%5.2f". For text and characters the modifier is not skipped and fails
        // the test below, because %ls and %lc expect wide arguments.
        while (i < format.size() && (format[i] == 'h' || format[i] == 'l') && kind != FormatArg::Text &&
               kind != FormatArg::Char) {
            ++i;
        }
        // This also refuses a format that ends inside a conversion, and a '*', which would make
        // printf read an argument that is not passed.
        if (i >= format.size() || !Fits(format[i], kind) || ++conversions > 1) {
            return std::nullopt;
        }
        out += format[i];
    }
    if (conversions != 1) {
        return std::nullopt;
    }
    return out;
}

std::string FormatInteger(std::string_view format, int32_t value, std::string_view fallback)
{
    return FormatChecked(format, int(value), fallback, FormatArg::Integer);
}

std::string FormatReal(std::string_view format, double value, std::string_view fallback)
{
    return FormatChecked(format, value, fallback, FormatArg::Real);
}

std::string FormatString(std::string_view format, const char* value, std::string_view fallback)
{
    return FormatChecked(format, value ? value : "", fallback, FormatArg::Text);
}
