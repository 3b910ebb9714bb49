/*
 * Writes text through a buffered binary stream and expands line feeds itself. Write cuts the text
 * at each line feed and hands the pieces to Put, whose first failure sticks until the next Create;
 * Close reports the outcome.
 */
#include "simulator/crlf_text_file.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

} // namespace

CCrLfTextFile::~CCrLfTextFile()
{
    Close();
}

bool CCrLfTextFile::Create(const std::filesystem::path& path)
{
    Close();
    m_failed = false;
    // Binary mode, so the C library translates no line ends and the CR LF goes out as written.
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        return false;
    }
    std::setvbuf(m_file, nullptr, _IOFBF, kBufferSize);
    return true;
}

void CCrLfTextFile::Put(const char* data, std::size_t size)
{
    // After a failure later pieces are dropped, so no text follows a gap.
    if (!m_failed && std::fwrite(data, 1, size, m_file) != size) {
        m_failed = true;
    }
}

void CCrLfTextFile::Write(std::string_view text)
{
    if (!m_file) {
        m_failed = true;
        return;
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            Put(text.data(), text.size());
            return;
        }
        Put(text.data(), end);
        Put("\r\n", 2);
        text.remove_prefix(end + 1);
    }
}

bool CCrLfTextFile::Close()
{
    if (!m_file) {
        return false;
    }
    // fclose flushes the buffer, so a full disk may show only here.
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return closed && !m_failed;
}
