#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

// A text file written as the recorder's tools write them: every "\n" becomes CR LF. A failed write
// (disk full, no permission) is remembered, so the caller can check once per record or at the end.
class CCrLfTextFile
{
public:
    CCrLfTextFile() = default;
    CCrLfTextFile(const CCrLfTextFile&) = delete;
    CCrLfTextFile& operator=(const CCrLfTextFile&) = delete;
    ~CCrLfTextFile();

    // Creates the file, or truncates an existing one.
    bool Create(const std::filesystem::path& path);
    void Write(std::string_view text);
    bool Failed() const { return m_failed; }
    // True when the file was open and every write and the close itself succeeded.
    bool Close();

private:
    void Put(const char* data, std::size_t size);

    std::FILE* m_file = nullptr;
    bool m_failed = false;
};
