#pragma once

#include "platform/flex_input.h"
#include "platform/message_box.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

// The generated functions of one reader pair NAME_lex / NAME_parser, whose parser takes the reader.
template <class Reader> struct GeneratedReader
{
    int (*init)(CFlexInput* input, void** scanner); // NAME_lex_init_extra
    int (*parse)(Reader& reader, void* scanner);    // NAME_parse
    int (*lineNumber)(void* scanner);               // NAME_get_lineno
    int (*destroy)(void* scanner);                  // NAME_lex_destroy
};

// Reads a site file that the recorder may deliver (a module's configuration): a file that cannot be
// opened has nothing to read and reads as success. A syntax error, whose line the reader keeps
// (Reader::SyntaxError, Reader::GetErrorLine, 0 while none), and a file that cannot be read to its end
// show the error box "<failure>\nLine N" or "<failure>\n<cause>" and give false; what the reader took
// before stays with it.
template <class Reader>
bool ReadSiteFile(const std::string& path, const char* failure, Reader& reader,
                  const GeneratedReader<Reader>& pair)
{
    if (path.empty()) {
        return true;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file == nullptr) {
        return true;
    }
    CFlexInput input(file.get());
    void* scanner = nullptr;
    if (pair.init(&input, &scanner) != 0) {
        ErrorBox(std::string(failure).append("\n").append(std::strerror(errno)));
        return false;
    }
    int result = 1;
    try {
        result = pair.parse(reader, scanner);
    } catch (const std::exception&) {
        reader.SyntaxError(pair.lineNumber(scanner));
    }
    pair.destroy(scanner);
    // A file cut short by a read error is reported by its cause, not by where its tokens stopped.
    if (input.GetError() != 0) {
        ErrorBox(std::string(failure).append("\n").append(std::strerror(input.GetError())));
        return false;
    }
    if (reader.GetErrorLine() != 0) {
        ErrorBox(std::string(failure).append("\nLine ").append(std::to_string(reader.GetErrorLine())));
        return false;
    }
    return result == 0;
}
