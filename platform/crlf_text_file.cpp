/*
 * Writes text files with CR LF line ends, either straight into the file or through a QSaveFile
 * that replaces the old one on Close. An opening call sets the path and clears the last failure,
 * Write adds text, and Close flushes and commits. The first failure sticks: later writes are
 * skipped, and a replacement is then cancelled. Folders made for a replacement are remembered
 * until Close or Discard settles whether they stay.
 */
#include "platform/crlf_text_file.h"

#include "platform/codepage.h"
#include "platform/path_text.h"
#include "platform/save_failures.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString FileName(const std::filesystem::path& path)
{
    return PathText(path);
}

// Qt keeps the system's errno of a failed call; its own text stands in when the call set none.
std::string Cause(int error, const QFileDevice& file)
{
    if (error != 0) {
        return std::strerror(error);
    }
    const QString text = file.errorString();
    return text.isEmpty() ? std::strerror(EIO) : ToCp1252(text);
}

} // namespace

std::vector<std::filesystem::path> MissingFolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // With only "/a" there, "/a/b/c" gives "/a/b/c", then "/a/b". The walk ends at the root or at
    // an empty relative path. symlink_status does not follow links, so a dangling link counts as
    // present.
    for (std::filesystem::path step = folder;
         step.has_relative_path() && !std::filesystem::exists(std::filesystem::symlink_status(step, error));
         step = step.parent_path()) {
        missing.push_back(step);
    }
    return missing;
}

std::string ToCrLf(std::string_view text)
{
    std::string out;
    // Leaves room for one line end in 16 bytes: 160 bytes of text reserve 170.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Each '\n' gets its own '\r', even after one already there, so callers pass bare "\n".
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

CCrLfTextFile::CCrLfTextFile() = default;

CCrLfTextFile::~CCrLfTextFile()
{
    // A replacement without a Close is abandoned, while a file written in place keeps what it got.
    if (m_replacing) {
        Discard();
    } else {
        Close();
    }
}

bool CCrLfTextFile::Create(const std::filesystem::path& path)
{
    return Open(path, std::make_unique<QFile>(FileName(path)), false);
}

bool CCrLfTextFile::Append(const std::filesystem::path& path)
{
    return Open(path, std::make_unique<QFile>(FileName(path)), false, true);
}

bool CCrLfTextFile::Replace(const std::filesystem::path& path)
{
    return Open(path, std::make_unique<QSaveFile>(FileName(path)), true);
}

bool CCrLfTextFile::ReplaceInNewFolders(const std::filesystem::path& path)
{
    // Must come before the folders are made, since it closes the previous file, and that close
    // clears the list of made folders.
    Begin(path);
    if (!MakeFolders(path.parent_path())) {
        RemoveMadeFolders();
        return false;
    }
    if (OpenFile(std::make_unique<QSaveFile>(FileName(path)), true, false)) {
        return true;
    }
    RemoveMadeFolders();
    return false;
}

void CCrLfTextFile::Discard()
{
    if (!m_replacing) {
        Close();
        return;
    }
    static_cast<QSaveFile&>(*m_file).cancelWriting();
    // Destroying the QSaveFile deletes its temporary file, and only then can rmdir find the folder
    // empty.
    m_file.reset();
    m_replacing = false;
    RemoveMadeFolders();
}

bool CCrLfTextFile::MakeFolders(const std::filesystem::path& folder)
{
    const std::vector<std::filesystem::path> missing = MissingFolders(folder);
    // The list has the deepest folder first, so it is walked backwards to make parents before
    // children.
    for (auto step = missing.rbegin(); step != missing.rend(); ++step) {
        if (::mkdir(step->c_str(), 0777) != 0) {
            Note(std::strerror(errno));
            return false;
        }
        // Only folders that mkdir has just made are listed, so the clean-up leaves alone those
        // that stood before.
        m_madeFolders.push_back(*step);
    }
    return true;
}

void CCrLfTextFile::RemoveMadeFolders()
{
    // Deepest first, as rmdir takes only empty folders; one that has gained other content stays.
    for (auto folder = m_madeFolders.rbegin(); folder != m_madeFolders.rend(); ++folder) {
        ::rmdir(folder->c_str());
    }
    m_madeFolders.clear();
}

void CCrLfTextFile::Begin(const std::filesystem::path& path)
{
    // A replacement still open is committed here unless it has failed, and the result is dropped.
    // Call Close first where it matters.
    Close();
    m_path = path.string();
    m_failure.clear();
    m_cause.clear();
    m_failed = false;
}

bool CCrLfTextFile::Open(const std::filesystem::path& path, std::unique_ptr<QFileDevice> file, bool replacing,
                         bool append)
{
    Begin(path);
    return OpenFile(std::move(file), replacing, append);
}

bool CCrLfTextFile::OpenFile(std::unique_ptr<QFileDevice> file, bool replacing, bool append)
{
    // Cleared so that an errno left by an earlier call is not reported as this one's cause.
    errno = 0;
    if (!file->open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly)) {
        // m_file stays empty after a failed open, so a later Write notes EBADF behind this first
        // cause and Close returns false.
        Note(Cause(errno, *file));
        return false;
    }
    m_file = std::move(file);
    m_replacing = replacing;
    return true;
}

void CCrLfTextFile::Fail()
{
    // Read before anything else can change errno.
    const int error = errno;
    Note(Cause(error, *m_file));
}

void CCrLfTextFile::Note(const std::string& cause)
{
    // Later failures often follow from the first, so only the first text is kept.
    if (m_failure.empty()) {
        m_cause = cause;
        m_failure = "\"" + m_path + "\"\n" + cause;
    }
    m_failed = true;
}

void CCrLfTextFile::Write(std::string_view text)
{
    if (!m_file) {
        Note(std::strerror(EBADF));
        return;
    }
    const std::string bytes = ToCrLf(text);
    const auto size = qint64(bytes.size());
    // A short write gives no reason; the next attempt at the rest fails with it.
    for (qint64 done = 0; !m_failed && done < size;) {
        errno = 0;
        const qint64 written = m_file->write(bytes.data() + done, size - done);
        if (written <= 0) {
            Fail();
        }
        done += written;
    }
}

bool CCrLfTextFile::Close()
{
    if (!m_file) {
        return false;
    }
    // Qt's buffer hides a failed write until the flush; a commit would not look at the flush's failure.
    errno = 0;
    if (!m_failed && !m_file->flush()) {
        Fail();
    }
    if (m_replacing) {
        auto& saving = static_cast<QSaveFile&>(*m_file);
        if (m_failed) {
            // After cancelWriting the commit drops the written bytes and returns false; the check
            // of m_failed below keeps the earlier cause.
            saving.cancelWriting();
        }
        errno = 0;
        if (!saving.commit() && !m_failed) {
            Fail();
        }
    } else {
        errno = 0;
        m_file->close();
        // QFile's close returns nothing, so its failure shows only in error().
        if (m_file->error() != QFileDevice::NoError && !m_failed) {
            Fail();
        }
    }
    m_file.reset();
    m_replacing = false;
    // Comes after the file is gone, for the folders must be empty. On success the list is just
    // forgotten, so the folders stay.
    if (m_failed) {
        RemoveMadeFolders();
    }
    m_madeFolders.clear();
    return !m_failed;
}

bool SaveTextFile(const std::filesystem::path& path, std::string_view text)
{
    CCrLfTextFile file;
    // The result needs no check: a failed open is remembered, and Close returns false for it.
    file.Replace(path);
    file.Write(text);
    if (file.Close()) {
        return true;
    }
    CSaveFailures::Note("Unable to save " + file.GetFailure());
    return false;
}
