/*
 * Converts text between Windows-1252 bytes and QString, one byte to one UTF-16 unit in both
 * directions. The two code sets differ only in 0x80..0x9F, so both functions go through the same
 * table there.
 */
#include "platform/codepage.h"

#include <array>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five codes the code page leaves undefined.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString FromCp1252(const std::string& bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (unsigned char c : bytes) {
        const bool high = c >= 0x80 && c < 0xA0;
        // Undefined codes keep their value so a round trip loses nothing.
        text.append(QChar(high && kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : char16_t(c)));
    }
    return text;
}

std::string ToCp1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // U+0080..U+009F go out as the same byte, which brings undefined codes back: 0x81 is read
        // as U+0081 and written as 0x81.
        if (u < 0x80 || (u >= 0xA0 && u < 0x100) || (u >= 0x80 && u < 0xA0)) {
            bytes.push_back(char(u));
            continue;
        }
        // A character outside the code page becomes '?', and one outside the basic plane becomes
        // two, one for each surrogate. The table's zeros match nothing, as U+0000 was handled
        // above.
        char out = '?';
        for (size_t i = 0; i < kCp1252High.size(); ++i) {
            if (kCp1252High[i] == u) {
                out = char(0x80 + i);
                break;
            }
        }
        bytes.push_back(out);
    }
    return bytes;
}
