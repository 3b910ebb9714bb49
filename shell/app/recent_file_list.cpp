/*
 * Keeps a fixed number of path slots and moves them between memory and the profile. The slot count
 * never changes after construction: a removed entry is made up for by an empty slot at the end.
 * StoredText and EntryOf convert between the bytes in memory and the text in the profile.
 */
#include "shell/app/recent_file_list.h"

#include "platform/codepage.h"
#include "platform/path_text.h"
#include "platform/profile.h"

#include <algorithm>

namespace {

// An entry is a VDB's folder, a path, and after the last '/' its name, a Windows-1252 text: each part is
// stored as the user reads it.
QString StoredText(const std::string& entry)
{
    // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole entry is the name. For
    // "a/b" the split is at 2: "a/" and "b".
    const size_t name = entry.rfind('/') + 1;
    return PathText(entry.substr(0, name)) + FromCp1252(entry.substr(name));
}

std::string EntryOf(const QString& stored)
{
    const qsizetype name = stored.lastIndexOf('/') + 1;
    return PathBytes(stored.left(name)) + ToCp1252(stored.mid(name));
}

} // namespace

CRecentFileList::CRecentFileList(std::string section, std::string entryPrefix, int size)
    : m_section(std::move(section)), m_entryPrefix(std::move(entryPrefix)),
      m_entries(size_t(std::max(size, 0)))
{}

std::string CRecentFileList::EntryName(int index) const
{
    return m_entryPrefix + std::to_string(index + 1);
}

void CRecentFileList::ReadList()
{
    for (int i = 0; i < GetSize(); ++i) {
        m_entries[size_t(i)] = EntryOf(CProfile::GetText(m_section, EntryName(i)));
    }
}

void CRecentFileList::WriteList() const
{
    // Empty slots are skipped below, so without this their old values would stay in the profile.
    CProfile::RemoveSection(m_section);
    for (int i = 0; i < GetSize(); ++i) {
        if (!m_entries[size_t(i)].empty()) {
            CProfile::WriteText(m_section, EntryName(i), StoredText(m_entries[size_t(i)]));
        }
    }
}

void CRecentFileList::Add(const std::string& path)
{
    if (m_entries.empty() || path.empty()) {
        return;
    }
    auto at = std::find(m_entries.begin(), m_entries.end(), path);
    if (at == m_entries.end()) {
        at = m_entries.end() - 1;
    }
    // Adding C to A, B, C, D gives C, A, B, D. A new path rotates the last slot to the front and
    // overwrites it.
    std::rotate(m_entries.begin(), at, at + 1);
    m_entries.front() = path;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize()) {
        return;
    }
    m_entries.erase(m_entries.begin() + index);
    m_entries.emplace_back();
}

void CRecentFileList::Remove(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    const std::size_t removed = std::erase(m_entries, path);
    m_entries.resize(m_entries.size() + removed);
}
