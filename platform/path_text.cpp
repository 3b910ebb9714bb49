/*
 * Converts between bytes and QString, file names through Qt's own file-name coding and messages by
 * a mixed decoding. FromMessageText scans a message once from the front and splits it at each
 * sequence that Utf8SequenceLength accepts. The bytes since the previous sequence are decoded as
 * Windows-1252, the sequence itself as UTF-8.
 */
#include "platform/path_text.h"

#include "platform/codepage.h"

#include <QFile>

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at `at`, or 0.
std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t at)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // The range of the second byte, which some lead bytes narrow; later bytes take the full 0x80
    // to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // Nothing above U+10FFFF.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathBytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

QString FromMessageText(const std::string& bytes)
{
    QString text;
    // Start of the bytes not yet decoded. In 41 E9 C3 A9 the first two are passed over, as C3
    // cannot follow E9; at C3 A9 they become "Aé", the pair becomes "é", and this moves to 4.
    std::size_t plain = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            ++at;
            continue;
        }
        text += FromCp1252(bytes.substr(plain, at - plain)) +
                QString::fromUtf8(bytes.data() + at, qsizetype(length));
        at += length;
        plain = at;
    }
    return text + FromCp1252(bytes.substr(plain));
}
