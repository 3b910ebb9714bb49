#include "platform/flex_input.h"

#include <algorithm>
#include <cerrno>

CFlexInput::CFlexInput(std::FILE* file) : m_file(file) {}

CFlexInput::CFlexInput(std::string_view text) : m_text(text) {}

std::size_t CFlexInput::Fill(char* buffer, std::size_t size)
{
    if (m_file == nullptr) {
        const std::size_t n = std::min(size, m_text.size());
        std::copy_n(m_text.data(), n, buffer);
        m_text.remove_prefix(n);
        return n;
    }
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, size, m_file);
    if (n < size && std::ferror(m_file)) {
        m_error = errno != 0 ? errno : EIO;
    }
    return n;
}

std::size_t CFlexInput::Read(char* buffer, std::size_t size)
{
    if (m_error != 0) {
        return 0;
    }
    // A CR LF split over two reads still makes one line end: the LF after a CR is dropped whenever
    // it comes. Dropping may empty a fill that was not the end, so fill again until one counts.
    for (;;) {
        const std::size_t n = Fill(buffer, size);
        if (n == 0 || m_error != 0) {
            return 0;
        }
        std::size_t out = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n' && m_afterCr) {
                m_afterCr = false;
                continue;
            }
            m_afterCr = c == '\r';
            buffer[out++] = m_afterCr ? '\n' : c;
        }
        if (out > 0) {
            return out;
        }
    }
}
