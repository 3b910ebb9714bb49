#pragma once

#include "core/ivdb_list.h"
#include "core/iznr_common.h"
#include "platform/clock.h"

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

class IZennorith;

// The VDB list and its file "databases.znr" in the database store.
class CVDBList : public IVdbList
{
public:
    static constexpr const char* kFileName = "databases.znr";
    // Kept in a VDB's folder while a delete that could not take the row out of the list first removes
    // its files, and when a delete removed some files and not others: the VDB opens to a message that
    // names a file that stayed, and Delete removes the rest.
    static constexpr const char* kPartlyDeletedName = "partly_deleted.znr";

    // The clock names new VDB directories; the system's when none is given.
    explicit CVDBList(IZennorith* root, const IClock* clock = nullptr);

    // A missing file reads as an empty list. Each row's folders are normalised once, here
    // (platform/stored_path.h), and every later step uses those texts. A file with lines that cannot be
    // taken is reported and copied aside, by the program that holds the store, before anything could
    // overwrite it; the rows that could be taken are kept (also in a program that left the store, which
    // never writes the list). Not taken: a line that describes no row or holds a NUL byte, a row with the
    // identifier of an earlier one, a directory that is, holds or lies in an earlier row's, and a folder
    // text not yet in its normal form that would become a folder of another row. A file that cannot
    // be read, or is a symbolic link, is reported and leaves the list unread, so it is not overwritten.
    // The first read of a store, when whole and while this program holds the store, removes what an
    // import or a delete cut short left there (root/unfinished_folders.h): each noted folder that no row
    // names. A later read of that store removes nothing: the program may hold a row or still work there.
    bool Read() override;
    // Replaces the file when it does not hold the list already, or leaves it as it was and shows why,
    // naming the file and the cause. Only the program that holds the store writes; a file that has
    // become a symbolic link, or that names a VDB folder this program never read nor wrote there (another
    // program added it since), is refused, shown, and stays as it is.
    bool Write() override;
    // Whether a delete left the VDB directory partly deleted (kPartlyDeletedName).
    static bool IsPartlyDeleted(const std::string& directory);
    // What of a folder a delete left behind: the first file, in walking order, that is no directory
    // (the mark aside), quoted; else "the folder".
    static std::string LeftBehind(const std::filesystem::path& folder);
    VdbPosition GetHeadPosition() const override;
    VdbPosition GetNext(VdbPosition& position) const override;
    int GetCount() const override { return int(m_rows.size()); }
    const std::string& GetName(VdbPosition position) const override { return position->name; }
    std::int64_t IsVdbDirectory(VdbPosition position) const override;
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
    void RemoveAll() override;
    bool MakeVdbDirectoryName(std::string& directory) override;
    void SetNames(VdbPosition position, const std::string& name, const std::string& description) override;
    VdbPosition FindByName(const std::string& identifier) const override;
    VdbPosition FindByNames(const std::string& name, const std::string& directory,
                            const std::string& dataDirectory) const override;
    bool GetRowBytes(VdbPosition position, std::size_t size, std::string& text) const override;
    bool GetRowText(VdbPosition position) const override;
    void SetRowTexts(const std::string& identifier, const std::string& fileIdentifier,
                     const std::string& vesselIdentifier, int number) override;
    VdbPosition FindNext(const std::string& fileIdentifier, const std::string& vesselIdentifier, int number,
                         VdbPosition position) const override;

    bool ImportRecorderData(const std::string& name, const std::string& description,
                            const std::string& source, const std::string& destination,
                            const std::string& vdbDirectory, std::uint32_t firstKey, std::uint32_t lastKey,
                            bool copy, bool inherit) override;
    DataDeletion GetDataDeletion(VdbPosition position) const override;
    bool DeleteVdb(const std::string& identifier, bool deleteData) override;
    bool CopyHourRange(const std::string& directory, std::int64_t& files, std::int64_t& directories,
                       std::uint64_t& bytes, std::uint64_t clusterBytes,
                       std::uint64_t& allocatedBytes) override;
    // Copies the row's files first, saves the current VDB there and writes the list with the new row,
    // the new folder noted in the store's journal until then (root/unfinished_folders.h); false, with
    // nothing left behind and one message naming the file and the cause, when a step fails.
    bool AddUserVdb(VdbPosition position, const std::string& newDirectory, const std::string& name,
                    const std::string& dataDirectory, const std::string& description,
                    const std::string& identifier) override;
    bool CopyConfigFiles(VdbPosition position, IVdb* vdb, const std::string& destination) override;
    bool CheckDiskSpace(VdbPosition position, IVdb* vdb, CTimeValue first, CTimeValue last,
                        const std::string& destination) override;
    bool WasDeclined() const override { return m_declined; }
    bool WasReported() const override { return m_reported && !m_declined; }
    // False when something could not be copied; the rest is copied all the same.
    bool CopyDirectory(VdbPosition position, const std::string& destination) override;
    bool CopyRecorderFiles(VdbPosition position, const std::string& destination) override;
    bool CopyHourDirectories(VdbPosition position, CTimeIndexTable* table, CTimeValue first, CTimeValue last,
                             const std::string& destination, const ProgressCallback& callback) override;
    bool CopyHourTree(VdbPosition position, CTimeIndexTable* table, CTimeValue first, CTimeValue last,
                      const std::string& dataDirectory, const PathCallback& onFile,
                      const PathCallback& onDirectory) override;

    bool IsLoaded() const { return m_loaded; }
    // Whether the file holds the bytes this list last read or wrote (or is missing, as it was then).
    bool IsCurrent() const;
    // The store's "databases.znr"; empty while the root names no store.
    std::string GetFilePath() const;
    // The whole file as Write makes it.
    std::string FileText() const;
    // Whether the program may delete the directory: its text, normalised once (platform/stored_path.h),
    // names a folder strictly below the database store, reached without a symbolic link, that is not
    // the home directory nor above it. Rows may name any folder, a recording the user keeps elsewhere
    // included; only these are the program's own.
    bool IsStoreDirectory(const std::string& directory) const;
    // Deletes the directory tree when IsStoreDirectory allows it, through the very path it checked;
    // false, with nothing deleted, otherwise.
    bool DeleteVdbDirectory(const std::string& directory, const PathCallback& callback);

private:
    // CopyRecorderFiles, each file that could not be written told to `onUnwritten` with its cause.
    bool CopyRecorderFiles(VdbPosition position, const std::string& destination,
                           const PathCallback& onUnwritten);
    // The text normalised once (platform/stored_path.h); nothing for a blank or relative text.
    static std::optional<std::filesystem::path> Normalised(const std::string& text);
    // The text of the normalised folder; empty for a blank or relative text.
    static std::string FolderText(const std::string& text);
    // The normalised folder when IsStoreDirectory allows it.
    std::optional<std::filesystem::path> StorePath(const std::string& text) const;
    // Whether a row other than the one at the position names the folder, a folder inside it or one
    // around it, as its directory or its data directory.
    bool IsNamedByOtherRow(VdbPosition position, const std::filesystem::path& folder) const;
    // Deletes a folder of the store with the progress of its file count, or with keepMark what it holds
    // but the mark of a partly deleted VDB; a folder that is gone already counts as deleted, one that
    // stays is shown by its path.
    bool DeleteWithProgress(const std::filesystem::path& folder, bool keepMark);
    // What a delete removes: the VDB's own folder and the recorder data's, each when it goes, and those
    // of them in the store, which the journal notes.
    struct Deletion
    {
        std::optional<std::filesystem::path> own;
        std::optional<std::filesystem::path> data;
        bool dataInStore = false;
        std::vector<std::string> removed;
    };
    Deletion PlanDeletion(VdbPosition position, bool withData) const;
    // Notes the folders in the journal and writes the list without the row, which moves to taken; the
    // row stays, and why not is given, when either fails.
    bool Unlist(std::list<CVdbInfo>& taken, std::list<CVdbInfo>::iterator at,
                const std::vector<std::string>& removed, std::string& failure);
    // Leaves the mark of a partly deleted VDB in its folder; false, shown after the text, when it cannot.
    static bool MarkPartlyDeleted(const std::filesystem::path& folder, const std::string& notDeleted);
    // Deletes the deletion's files, the own folder's mark and the folder itself aside.
    bool RemoveContents(const Deletion& deletion);
    // RefusedText for the list's file or the store's journal when either is a symbolic link.
    std::string StoreFileRefusal() const;
    // Whether the list was read and neither its file nor the journal is a link; when not, shows the
    // text and why, naming the file and the cause.
    bool CheckStoreFiles(const std::string& what) const;
    // Write without a message: why it failed, naming the file and the cause, goes to failure.
    bool WriteFile(std::string& failure);
    // Shows why the list is not read and keeps it for the operations refused then.
    bool Unread(const std::string& why);
    static std::string RefusedLinesText(const std::string& path, const std::map<int, std::string>& refused);
    // The folders of an import, each normalised once: the VDB directory strictly inside the store, the
    // source, the destination (which a copy may neither make hold the store nor reach through a link in
    // it), and the data directory the row names; false, with the fault shown, otherwise.
    struct ImportFolders
    {
        std::string vdb;
        std::string source;
        std::string destination;
        std::string data;
    };
    bool CheckImportFolders(const std::string& source, const std::string& destination,
                            const std::string& vdbDirectory, bool copy, ImportFolders& folders) const;
    // The import's VDB: the row, the VDB given its identity and imported; the row goes again when the
    // import fails.
    bool ImportVdb(const std::string& name, const std::string& description, const ImportFolders& folders,
                   std::uint32_t firstKey, std::uint32_t lastKey, bool copy, bool inherit,
                   const std::string& notDone);
    // Writes the list with its new last row; on failure the row goes and one message says why after
    // the text.
    bool ListNewRow(const std::string& notDone);
    // Counts the range, asks when it needs more than the free bytes, and copies it.
    bool CopyRecorderData(const std::string& source, const std::string& destination, std::uint32_t firstKey,
                          std::uint32_t lastKey, std::uint64_t driveBytes, std::uint64_t freeBytes);
    // CopyHourDirectories, telling the first file it could not write with the system's cause.
    bool CopyMinutes(VdbPosition position, CTimeIndexTable* table, CTimeValue first, CTimeValue last,
                     const std::string& destination, const ProgressCallback& callback,
                     const PathCallback& onUnwritten);
    // Outside the store only the minute folders an import copied are the program's own.
    bool DeleteMinuteDirectories(const std::filesystem::path& dataDirectory);
    // Once for the whole import, what the copy and the scan could not read: the count and the first
    // file; empty when they read everything. The copy's files are forgotten then.
    std::string UnreadFiles(const std::vector<std::string>& scanErrors);
    // Removes the store's noted folders that no row names, and forgets them.
    void RemoveUnfinished();
    // The name of a row of the file whose VDB folder this list neither read nor wrote there, nor holds;
    // empty when there is none.
    std::string RowAddedElsewhere(const std::string& path) const;
    // What the file holds now is what this list read or wrote last.
    void NoteFile(std::optional<std::string> bytes, std::vector<std::string> directories);
    // The folder a path of the store begins with that is yet to be made, strictly inside the store:
    // what an operation about to make the path must note; empty when there is none.
    std::string FirstMissingFolder(const std::string& path) const;
    // Those folders of the paths, each once.
    std::vector<std::string> FoldersToMake(const std::vector<std::string>& paths) const;
    // A row as a line of the file describes it, its folders normalised once.
    struct ReadRow
    {
        CVdbInfo row;
        int line = 0;
        bool plain = true; // its folder texts were in their normal form already
    };
    // The row a line of the file describes; false, with why when the line is one, when it describes none.
    bool TakeLine(const std::string& line, ReadRow& read, std::string& why) const;
    // Why the row read cannot join the rows taken so far, among all the rows read; empty when it can.
    // Each identifier and each VDB folder belongs to one row.
    std::string Conflict(const ReadRow& read, const std::vector<ReadRow>& rows) const;
    // Whether the two folder texts are one folder, or folders of the store one inside the other.
    bool SameFolders(const std::string& first, const std::string& second) const;
    // A copy of the file beside it that keeps its bytes, made only while this program holds the store;
    // its name, or empty when none could be made.
    std::string KeepAside() const;
    CVdbInfo* Find(VdbPosition position);

    std::list<CVdbInfo> m_rows;
    // The files the running import's copy could not read, as the copy names them.
    std::vector<std::string> m_copyErrors;
    // The file's bytes as this list last read or wrote them (nothing: there was no file), and the VDB
    // folders it named then.
    std::optional<std::string> m_fileBytes;
    std::vector<std::string> m_fileDirectories;
    // The store whose list was read first: its clean-up is done.
    std::string m_startedStore;
    // Why the list was not read; empty when it was, or was never tried.
    std::string m_unread;
    bool m_loaded = false;
    bool m_declined = false;
    bool m_reported = false;
    IZennorith* m_root;
    IZnrCommon* m_common;
    CSystemClock m_systemClock;
    const IClock* m_clock;

protected:
    // For lists read from another file (root/vdb_list_demo.h).
    void AppendRow(CVdbInfo row) { m_rows.push_back(std::move(row)); }
    void SetLoaded() { m_loaded = true; }
    IZennorith* Root() const { return m_root; }
    IZnrCommon* Common() const { return m_common; }
};
