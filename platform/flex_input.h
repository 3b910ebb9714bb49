#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

// The input of every generated scanner. It hands flex the file's bytes with each line end (CR LF, LF
// or a lone CR) as one '\n', so the rules see one kind of line end and line numbers count them all.
// A read error ends the input like its end does and is kept for the reader's message.
//
// A scanner uses it through its per-read data (%option extra-type): a pointer to a CFlexInput, or to
// a reader's context derived from it, and in its definitions section
//     #define YY_INPUT(buffer, result, size) result = yyextra->Read(buffer, std::size_t(size))
class CFlexInput
{
public:
    // The file stays the caller's; it is read from where it stands.
    explicit CFlexInput(std::FILE* file);
    // The text must outlive the read.
    explicit CFlexInput(std::string_view text);

    // Up to size bytes of the next input; 0 at the end of the input or after a read error.
    std::size_t Read(char* buffer, std::size_t size);
    // The errno of the read that failed; 0 while none has.
    int GetError() const { return m_error; }

private:
    std::size_t Fill(char* buffer, std::size_t size);

    std::FILE* m_file = nullptr;
    std::string_view m_text;
    bool m_afterCr = false;
    int m_error = 0;
};
