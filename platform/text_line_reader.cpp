#include "platform/text_line_reader.h"

#include <cerrno>

// Decoders ask for a missing file at every sentence, by its empty path: that fails without a system call.
CTextLineReader::CTextLineReader(const std::string& path)
    : m_file(path.empty() ? nullptr : std::fopen(path.c_str(), "rb")), m_openError(m_file         ? 0
                                                                                   : path.empty() ? ENOENT
                                                                                                  : errno),
      m_input(m_file)
{}

CTextLineReader::~CTextLineReader()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

bool CTextLineReader::Next(std::string& line)
{
    line.clear();
    if (m_file == nullptr) {
        return false;
    }
    for (;;) {
        const std::size_t end = m_buffer.find('\n', m_position);
        if (end != std::string::npos) {
            line.append(m_buffer, m_position, end - m_position);
            m_position = end + 1;
            return true;
        }
        line.append(m_buffer, m_position);
        m_buffer.resize(4096);
        const std::size_t n = m_ended ? 0 : m_input.Read(m_buffer.data(), m_buffer.size());
        m_buffer.resize(n);
        m_position = 0;
        if (n == 0) {
            // A last line without a line end still counts.
            const bool last = !m_ended && !line.empty() && m_input.GetError() == 0;
            m_ended = true;
            return last;
        }
    }
}
