/*
 * Keeps VDB rows in a std::list and uses the address of a row as its position, so positions and
 * row pointers survive the adding or removal of other rows. Tests fill the list with Add, run the
 * code under test, then check both the rows and the recorded calls. Imports and user VDBs go back
 * through Add when the chosen result is true, while a deletion depends only on whether the row
 * exists. One counter supplies both the generated identifiers and the directory names, so the two
 * do not share a number within one list.
 */
#pragma once

#include "core/ivdb_list.h"

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

// A VDB list in memory for dialog tests: rows the test sets, and every operation on directories
// recorded as one line of text ("import:...", "delete:ID:1") with the result the test chose. The
// operations change the rows as the real list would, without touching a disk.
class FakeVdbList : public IVdbList
{
public:
    CVdbInfo& Add(const std::string& name, const std::string& directory, const std::string& dataDirectory,
                  const std::string& origin, const std::string& description = {})
    {
        CVdbInfo row;
        row.name = name;
        row.directory = directory;
        row.dataDirectory = dataDirectory;
        row.origin = origin;
        row.description = description;
        // The counter rises before use, so the first row gets "id-1". A caller that needs another
        // identifier can replace it through the returned reference.
        row.identifier = "id-" + std::to_string(++m_made);
        rows.push_back(row);
        // Refers to the stored row and holds until that row is removed, since later insertions do
        // not move list elements.
        return rows.back();
    }

    bool Read() override { return true; }
    bool Write() override
    {
        calls.push_back("write");
        return true;
    }
    // Null means the list is empty, which ends a loop before it starts.
    VdbPosition GetHeadPosition() const override { return rows.empty() ? nullptr : &rows.front(); }
    VdbPosition GetNext(VdbPosition& position) const override
    {
        // Moves the caller's position one row on and returns that same new position, not the row
        // just left. With rows A and B, A leads to B and B to null. A position that matches no row
        // gives null as well.
        auto it = Find(position);
        // The end test must come first, because std::next on the end iterator is undefined.
        position = it == rows.end() || std::next(it) == rows.end() ? nullptr : &*std::next(it);
        return position;
    }
    int GetCount() const override { return int(rows.size()); }
    const std::string& GetName(VdbPosition position) const override { return position->name; }
    std::int64_t IsVdbDirectory(VdbPosition position) const override
    {
        const auto it = changed.find(position->identifier);
        return it == changed.end() ? 0 : it->second;
    }
    const std::string& GetDirectory(VdbPosition position) const override { return position->directory; }
    const std::string& GetDataDirectory(VdbPosition position) const override
    {
        return position->dataDirectory;
    }
    const std::string& GetDescription(VdbPosition position) const override { return position->description; }
    const std::string& GetOrigin(VdbPosition position) const override { return position->origin; }
    const std::string& GetIdentifier(VdbPosition position) const override { return position->identifier; }
    const std::string& GetFileIdentifier(VdbPosition position) const override
    {
        return position->fileIdentifier;
    }
    const std::string& GetVesselIdentifier(VdbPosition position) const override
    {
        return position->vesselIdentifier;
    }
    int GetNumber(VdbPosition position) const override { return position->number; }
    void RemoveAll() override { rows.clear(); }
    bool GetRowBytes(VdbPosition, std::size_t, std::string&) const override { return false; }
    bool GetRowText(VdbPosition) const override { return false; }
    void SetRowTexts(const std::string&, const std::string&, const std::string&, int) override {}
    // Searches by identifier, not by the name field; null when no row has it.
    const CVdbInfo* FindByName(const std::string& identifier) const override
    {
        return First([&](const CVdbInfo& r) { return r.identifier == identifier; });
    }
    const CVdbInfo* FindByNames(const std::string& name, const std::string& directory,
                                const std::string& dataDirectory) const override
    {
        return First([&](const CVdbInfo& r) {
            return r.name == name && r.directory == directory && r.dataDirectory == dataDirectory;
        });
    }
    const CVdbInfo* FindNext(const std::string& fileIdentifier, const std::string& vesselIdentifier,
                             int number, const CVdbInfo* after) const override
    {
        // The search resumes behind the given row, so passing each hit back in walks through the
        // duplicates until null. A non-null row must be in this list, because the end iterator
        // cannot be advanced.
        auto it = after ? std::next(Find(after)) : rows.begin();
        it = std::find_if(it, rows.end(), [&](const CVdbInfo& r) {
            return r.fileIdentifier == fileIdentifier && r.vesselIdentifier == vesselIdentifier &&
                   r.number == number;
        });
        return it == rows.end() ? nullptr : &*it;
    }
    void SetNames(const CVdbInfo* row, const std::string& name, const std::string& description) override
    {
        calls.push_back("names:" + row->identifier + ":" + name + ":" + description);
        // The interface hands out rows as const, but they are stored non-const in rows, so the
        // cast is valid as long as row points into this list.
        auto& own = const_cast<CVdbInfo&>(*row);
        own.name = name;
        own.description = description;
    }
    bool MakeVdbDirectoryName(std::string& directory) override
    {
        // Uses up a number without adding a row: after one Add the name ends in "-1002", and the
        // next Add gets "id-3". Nothing is created on disk, and no call is recorded.
        directory = store + "/2007-0315-1402-0731-" + std::to_string(1000 + ++m_made);
        return true;
    }
    bool ImportRecorderData(const std::string& name, const std::string& description,
                            const std::string& source, const std::string& destination,
                            const std::string& vdbDirectory, std::uint32_t first, std::uint32_t last,
                            bool copy, bool inherit) override
    {
        calls.push_back("import:" + name + "|" + description + "|" + source + "|" + destination + "|" +
                        vdbDirectory + "|" + std::to_string(first) + "|" + std::to_string(last) + "|" +
                        std::to_string(copy) + "|" + std::to_string(inherit));
        // A false result leaves the rows as they were, though the call is already recorded.
        if (result) {
            // A copied import takes the destination as its data directory, with origin "VDB". One
            // left in place keeps the source, with origin "USER", for which GetDataDeletion
            // answers Never unless the test overrides it.
            Add(name, vdbDirectory, copy ? destination : source, copy ? "VDB" : "USER", description);
        }
        return result;
    }
    bool AddUserVdb(const CVdbInfo* row, const std::string& newDirectory, const std::string& name,
                    const std::string& dataDirectory, const std::string& description,
                    const std::string& identifier) override
    {
        // Only the length of the identifier is recorded, so the line is the same for different
        // identifiers of equal length.
        calls.push_back("adduser:" + row->identifier + "|" + newDirectory + "|" + name + "|" + dataDirectory +
                        "|" + description + "|" + std::to_string(identifier.size()));
        if (result) {
            // Add first assigns a generated identifier, which the caller's then replaces; the
            // counter still advances.
            Add(name, newDirectory, dataDirectory, "USER", description).identifier = identifier;
        }
        return result;
    }
    // The test's verdict for the row; the data of a "USER" row stays, that of others goes with it.
    DataDeletion GetDataDeletion(VdbPosition position) const override
    {
        // An entry in dataDeletion for the row's identifier wins over the rule by origin.
        const auto it = dataDeletion.find(position->identifier);
        if (it != dataDeletion.end()) {
            return it->second;
        }
        return position->origin == "USER" ? DataDeletion::Never : DataDeletion::WithVdb;
    }
    bool DeleteVdb(const std::string& identifier, bool deleteData) override
    {
        calls.push_back("delete:" + identifier + ":" + std::to_string(deleteData));
        // The row count before and after tells whether a row went. result is not consulted here,
        // so false comes only from an identifier that no row has. deleteData is recorded but
        // changes nothing else.
        const auto before = rows.size();
        rows.remove_if([&](const CVdbInfo& r) { return r.identifier == identifier; });
        return rows.size() != before;
    }
    bool CheckDiskSpace(VdbPosition row, IVdb*, CTimeValue from, CTimeValue to,
                        const std::string& target) override
    {
        // Recorded as an export. The IVdb argument is ignored and no space is measured; the answer
        // is result.
        calls.push_back("export:" + row->identifier + "|" + from.Format(0x12) + "|" + to.Format(0x12) + "|" +
                        target);
        return result;
    }
    // The copy steps below the dialogs are the real list's; here they copy nothing.
    bool CopyHourRange(const std::string&, std::int64_t&, std::int64_t&, std::uint64_t&, std::uint64_t,
                       std::uint64_t&) override
    {
        return false;
    }
    bool CopyDirectory(VdbPosition, const std::string&) override { return false; }
    bool CopyRecorderFiles(VdbPosition, const std::string&) override { return false; }
    bool CopyHourDirectories(VdbPosition, CTimeIndexTable*, CTimeValue, CTimeValue, const std::string&,
                             const ProgressCallback&) override
    {
        return false;
    }
    bool CopyHourTree(VdbPosition, CTimeIndexTable*, CTimeValue, CTimeValue, const std::string&,
                      const PathCallback&, const PathCallback&) override
    {
        return false;
    }
    bool CopyConfigFiles(const CVdbInfo* row, IVdb*, const std::string& target) override
    {
        // Shares result with CheckDiskSpace, so making one succeed and the other fail takes a
        // change of result between the two calls.
        calls.push_back("config:" + row->identifier + "|" + target);
        return result;
    }
    // Both flags are returned as the test set them; a false result does not set either by itself.
    bool WasDeclined() const override { return declined; }
    bool WasReported() const override { return reported; }

    std::list<CVdbInfo> rows;
    std::vector<std::string> calls;
    std::string store = "/store";
    bool result = true; // of the operations on directories
    // A failed import or export was the user's No to the disk-space question.
    bool declined = false;
    // A failed export said why itself.
    bool reported = false;
    // IsVdbDirectory's answer by identifier; 0 for the others.
    std::map<std::string, std::int64_t> changed;
    std::map<std::string, DataDeletion> dataDeletion;

private:
    std::list<CVdbInfo>::const_iterator Find(const CVdbInfo* row) const
    {
        // Compares addresses, not contents, so two rows with equal fields stay distinct. Gives the
        // end iterator for null or a pointer from elsewhere.
        return std::find_if(rows.begin(), rows.end(), [&](const CVdbInfo& r) { return &r == row; });
    }
    // The first match in list order wins, and null means none. The pointer refers to the stored
    // row, not a copy, so it sees later changes such as those of SetNames.
    template <class Match> const CVdbInfo* First(Match match) const
    {
        const auto it = std::find_if(rows.begin(), rows.end(), match);
        return it == rows.end() ? nullptr : &*it;
    }

    // RemoveAll leaves it alone, so identifiers are not reused after the list is emptied.
    int m_made = 0;
};
