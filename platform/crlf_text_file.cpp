#include "platform/crlf_text_file.h"

#include "platform/codepage.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString FileName(const std::filesystem::path& path)
{
    return QFile::decodeName(path.c_str());
}

} // namespace

std::string ToCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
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
    if (!m_replacing) {
        Close();
    }
}

bool CCrLfTextFile::Create(const std::filesystem::path& path)
{
    return Open(std::make_unique<QFile>(FileName(path)), false);
}

bool CCrLfTextFile::Append(const std::filesystem::path& path)
{
    return Open(std::make_unique<QFile>(FileName(path)), false, true);
}

bool CCrLfTextFile::Replace(const std::filesystem::path& path)
{
    return Open(std::make_unique<QSaveFile>(FileName(path)), true);
}

bool CCrLfTextFile::Open(std::unique_ptr<QFileDevice> file, bool replacing, bool append)
{
    Close();
    m_failed = false;
    m_errorText.clear();
    if (!file->open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly)) {
        NoteError(*file);
        return false;
    }
    m_file = std::move(file);
    m_replacing = replacing;
    return true;
}

void CCrLfTextFile::Write(std::string_view text)
{
    if (!m_file) {
        m_failed = true;
        return;
    }
    const std::string bytes = ToCrLf(text);
    const auto size = qint64(bytes.size());
    // A short write gives no reason; the next attempt at the rest fails with it.
    for (qint64 done = 0; !m_failed && done < size;) {
        const qint64 written = m_file->write(bytes.data() + done, size - done);
        if (written <= 0) {
            m_failed = true;
            NoteError(*m_file);
        }
        done += written;
    }
}

void CCrLfTextFile::NoteError(const QFileDevice& file)
{
    if (m_errorText.empty()) {
        m_errorText = ToCp1252(file.errorString());
    }
}

bool CCrLfTextFile::Close()
{
    if (!m_file) {
        return false;
    }
    bool closed = false;
    if (m_replacing) {
        auto& saving = static_cast<QSaveFile&>(*m_file);
        if (m_failed) {
            saving.cancelWriting();
        }
        closed = saving.commit();
    } else {
        closed = m_file->flush();
        m_file->close();
        closed = closed && m_file->error() == QFileDevice::NoError;
    }
    if (!closed) {
        NoteError(*m_file);
    }
    m_file.reset();
    m_replacing = false;
    return closed && !m_failed;
}
