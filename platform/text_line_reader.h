#pragma once

#include "platform/flex_input.h"

#include <cstdio>
#include <string>

// Reads a text file line by line, whatever its line ends (CR LF, LF, a lone CR): the plain-text
// counterpart of the generated readers, through the same CFlexInput.
class CTextLineReader
{
public:
    explicit CTextLineReader(const std::string& path);
    ~CTextLineReader();
    CTextLineReader(const CTextLineReader&) = delete;
    CTextLineReader& operator=(const CTextLineReader&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // The next line without its line end; false at the end of the file or after a read error.
    bool Next(std::string& line);
    // The errno of a failed open or read; 0 while none has failed.
    int GetError() const { return m_openError != 0 ? m_openError : m_input.GetError(); }

private:
    std::FILE* m_file;
    int m_openError = 0;
    CFlexInput m_input;
    std::string m_buffer;
    std::size_t m_position = 0;
    bool m_ended = false;
};
