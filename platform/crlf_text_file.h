#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QFileDevice;

// The program's text files end their lines in CR LF, as the recorder's tools write them: every "\n"
// of the text becomes "\r\n".
std::string ToCrLf(std::string_view text);

// Replaces the file with the text, its lines ended in CR LF, or leaves the old file as it was; a
// failure, naming the file and the cause, is shown in a message box or gathered (platform/save_failures.h).
bool SaveTextFile(const std::filesystem::path& path, std::string_view text);

// A text file written with CR LF line ends. A failed open or write (disk full, no permission) is
// remembered with its cause, so the caller can check once, at the end.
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
    // True when the file was open and every write, the flush and the close itself succeeded.
    bool Close();
    // The file and the cause of the first failure, "\"<path>\"\n<cause>"; empty while nothing failed.
    const std::string& GetFailure() const { return m_failure; }
    // That cause alone, in the system's words.
    const std::string& GetErrorText() const { return m_cause; }

private:
    bool Open(const std::filesystem::path& path, std::unique_ptr<QFileDevice> file, bool replacing,
              bool append = false);
    // Keeps the cause of the failing call just made, unless an earlier one is kept.
    void Fail();
    void Note(const std::string& cause);

    std::unique_ptr<QFileDevice> m_file;
    std::string m_path;
    std::string m_failure;
    std::string m_cause;
    bool m_replacing = false;
    bool m_failed = false;
};
