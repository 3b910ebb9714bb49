#pragma once

#include <string>
#include <vector>

// The most recently used VDB paths, newest first, kept in the settings profile as "File1" ...
// under a section. Changing the list does not write it: its users write it when they decide to.
class CRecentFileList
{
public:
    CRecentFileList(std::string section, std::string entryPrefix, int size);

    void ReadList();
    // Replaces the section with the entries there are.
    void WriteList() const;
    // Puts the path first, moving it when it is in the list already; the oldest falls out.
    void Add(const std::string& path);
    void Remove(int index);
    // Every entry equal to the path.
    void Remove(const std::string& path);

    int GetSize() const { return int(m_entries.size()); }
    // Empty for a slot without a path.
    const std::string& operator[](int index) const { return m_entries[size_t(index)]; }

private:
    std::string EntryName(int index) const;

    std::string m_section;
    std::string m_entryPrefix;
    std::vector<std::string> m_entries;
};
