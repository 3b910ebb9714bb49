#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QFileDevice;

// The program's text files end their lines in CR LF, as the recorder's tools write them: every "\n"
// of the text becomes "\r\n".
std::string ToCrLf(std::string_view text);

// A text file written with CR LF line ends. A failed write (disk full, no permission) is remembered,
// so the caller can check once per record or at the end.
class CCrLfTextFile
{
public:
    CCrLfTextFile();
    CCrLfTextFile(const CCrLfTextFile&) = delete;
    CCrLfTextFile& operator=(const CCrLfTextFile&) = delete;
    ~CCrLfTextFile();

    // Creates the file, or truncates an existing one, and writes straight into it.
    bool Create(const std::filesystem::path& path);
    // Opens the file, made when missing, and writes at its end.
    bool Append(const std::filesystem::path& path);
    // Writes beside the file and puts it in place of the old one only at a successful Close, so a failed
    // or abandoned write leaves the old file whole.
    bool Replace(const std::filesystem::path& path);
    void Write(std::string_view text);
    bool Failed() const { return m_failed; }
    // Why the last open, write or close failed, in the system's words; empty while none did.
    const std::string& GetErrorText() const { return m_errorText; }
    // True when the file was open and every write and the close itself succeeded.
    bool Close();

private:
    bool Open(std::unique_ptr<QFileDevice> file, bool replacing, bool append = false);
    void NoteError(const QFileDevice& file);

    std::unique_ptr<QFileDevice> m_file;
    bool m_replacing = false;
    bool m_failed = false;
    std::string m_errorText;
};
