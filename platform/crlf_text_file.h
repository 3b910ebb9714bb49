#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFileDevice;

// The program's text files end their lines in CR LF, as the recorder's tools write them: every "\n"
// of the text becomes "\r\n".
std::string ToCrLf(std::string_view text);

// The folder and those of its parents that do not exist (nor stand as a link), the deepest first: what
// a writer that makes them has to take away again.
std::vector<std::filesystem::path> MissingFolders(const std::filesystem::path& folder);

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
    // Replace, its missing folders made first: a write that fails or is abandoned takes them away again,
    // so nothing of it is left.
    bool ReplaceInNewFolders(const std::filesystem::path& path);
    // Abandons a Replace: the old file stays as it was and nothing written is left.
    void Discard();
    void Write(std::string_view text);
    bool Failed() const { return m_failed; }
    // True when the file was open and every write, the flush and the close itself succeeded.
    bool Close();
    // The file and the cause of the first failure, "\"<path>\"\n<cause>"; empty while nothing failed.
    const std::string& GetFailure() const { return m_failure; }
    // That cause alone, in the system's words.
    const std::string& GetErrorText() const { return m_cause; }

private:
    // Closes what was open and starts afresh for the path, no failure yet.
    void Begin(const std::filesystem::path& path);
    bool Open(const std::filesystem::path& path, std::unique_ptr<QFileDevice> file, bool replacing,
              bool append = false);
    bool OpenFile(std::unique_ptr<QFileDevice> file, bool replacing, bool append);
    // Keeps the cause of the failing call just made, unless an earlier one is kept.
    void Fail();
    void Note(const std::string& cause);
    bool MakeFolders(const std::filesystem::path& folder);
    void RemoveMadeFolders();

    std::unique_ptr<QFileDevice> m_file;
    // The folders a Replace made, the deepest last.
    std::vector<std::filesystem::path> m_madeFolders;
    std::string m_path;
    std::string m_failure;
    std::string m_cause;
    bool m_replacing = false;
    bool m_failed = false;
};
