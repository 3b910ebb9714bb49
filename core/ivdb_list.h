#pragma once

#include "core/iznr_common.h"
#include "core/time_value.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CTimeIndexTable;
class IVdb;

// One known VDB.
struct CVdbInfo
{
    std::string name;
    std::string directory;
    std::string dataDirectory; // the directory when the recorder data lies in the VDB directory
    std::string description;
    std::string origin;     // "VDB": the recorder data was copied into the program's own directory; "USER"
    std::string identifier; // the row's unique key, a GUID text
    std::string fileIdentifier;
    std::string vesselIdentifier;
    int number = 0; // the recorder configuration number
};

// A row's place in the list, valid until that row is removed; null for none.
using VdbPosition = const CVdbInfo*;

// What deleting a VDB does with its recorder data.
enum class DataDeletion
{
    WithVdb,   // it goes with the VDB: a folder of the store that no other row names
    WhenAsked, // it goes only when asked: a folder of the store that another row names too, or the minute
               // folders an import copied to a folder outside the store
    Never,     // it stays: the user's own recording outside the store, or a folder behind a link
};
// Why recorder data that stays is not deleted.
inline constexpr const char* kDataKeptReason =
    "Zennorith deletes recorder data only inside its database store or where it copied it, and never "
    "through a symbolic link.";

// The catalogue of known VDBs kept in the store's "databases.znr". Until it has been read it is empty
// and is never written, so a list that was never read cannot overwrite the file.
class IVdbList
{
public:
    virtual ~IVdbList() = default;

    virtual bool Read() = 0;
    virtual bool Write() = 0;
    virtual VdbPosition GetHeadPosition() const = 0;
    // Moves the position to the next row and returns it; null at the end.
    virtual VdbPosition GetNext(VdbPosition& position) const = 0;
    virtual int GetCount() const = 0;
    // The accessors take a valid position of this list.
    virtual const std::string& GetName(VdbPosition position) const = 0;
    // When the row's "configuration.znr" last changed, in seconds since 1970 (UTC); 0 when the row's
    // directory holds none, so a non-zero answer also says that it holds a VDB.
    virtual std::int64_t IsVdbDirectory(VdbPosition position) const = 0;
    virtual const std::string& GetDirectory(VdbPosition position) const = 0;
    virtual const std::string& GetDataDirectory(VdbPosition position) const = 0;
    virtual const std::string& GetDescription(VdbPosition position) const = 0;
    virtual const std::string& GetOrigin(VdbPosition position) const = 0;
    virtual const std::string& GetIdentifier(VdbPosition position) const = 0;
    virtual const std::string& GetFileIdentifier(VdbPosition position) const = 0;
    virtual const std::string& GetVesselIdentifier(VdbPosition position) const = 0;
    virtual int GetNumber(VdbPosition position) const = 0;
    // Drops every row; the list then counts as never read.
    virtual void RemoveAll() = 0;
    // A new directory in the store that neither a row nor the disk has yet; nothing is made.
    virtual bool MakeVdbDirectoryName(std::string& directory) = 0;
    virtual void SetNames(VdbPosition position, const std::string& name, const std::string& description) = 0;
    // The first row with exactly that identifier.
    virtual VdbPosition FindByName(const std::string& identifier) const = 0;
    virtual VdbPosition FindByNames(const std::string& name, const std::string& directory,
                                    const std::string& dataDirectory) const = 0;
    // At most size bytes of the row's name with every run of characters other than letters and digits
    // made one "_"; false for size 0.
    virtual bool GetRowBytes(VdbPosition position, std::size_t size, std::string& text) const = 0;
    // Whether the row's data directory exists.
    virtual bool GetRowText(VdbPosition position) const = 0;
    // The recording's values of the row with that identifier.
    virtual void SetRowTexts(const std::string& identifier, const std::string& fileIdentifier,
                             const std::string& vesselIdentifier, int number) = 0;
    // The first row after the position (from the first row for null) of that recording.
    virtual VdbPosition FindNext(const std::string& fileIdentifier, const std::string& vesselIdentifier,
                                 int number, VdbPosition position) const = 0;

    // The minutes firstKey..lastKey of the recorder tree at the source become a new VDB in its
    // directory: with copy their files go to the destination first (a "VDB" row), without it the data
    // stays where it is (a "USER" row). The root's current VDB is closed, given the new identity and
    // imported; the application opens it. A failure is shown and leaves no row and none of the
    // directories and files this call made; what it made in the store is removed at the next read of
    // the list when the program is killed on the way.
    virtual bool ImportRecorderData(const std::string& name, const std::string& description,
                                    const std::string& source, const std::string& destination,
                                    const std::string& vdbDirectory, std::uint32_t firstKey,
                                    std::uint32_t lastKey, bool copy, bool inherit) = 0;
    // What DeleteVdb does with the row's recorder data.
    virtual DataDeletion GetDataDeletion(VdbPosition position) const = 0;
    // Removes the row, its VDB directory and its recorder data as GetDataDeletion says; only what the
    // program made is deleted (see CVDBList::IsStoreDirectory), never through a link, and no folder of
    // the store is left that no row names. Asking for data that stays, or a folder that cannot be
    // removed, is shown and keeps the row: false then. The row leaves the list's file before the
    // folders go, so a program killed on the way leaves no row naming half a VDB. A delete that
    // removed some files and not others leaves the row, partly deleted: opening it shows a message
    // naming the file that stayed, and deleting it again removes the rest.
    virtual bool DeleteVdb(const std::string& identifier, bool deleteData) = 0;
    // Files, directories, bytes and bytes in whole clusters below the two-digit directories "00".."99"
    // of the directory.
    virtual bool CopyHourRange(const std::string& directory, std::int64_t& files, std::int64_t& directories,
                               std::uint64_t& bytes, std::uint64_t clusterBytes,
                               std::uint64_t& allocatedBytes) = 0;
    // Saves the current VDB as a new "USER" row that shares the row's recorder data.
    virtual bool AddUserVdb(VdbPosition position, const std::string& newDirectory, const std::string& name,
                            const std::string& dataDirectory, const std::string& description,
                            const std::string& identifier) = 0;
    // The row's VDB files and the recorder's description files copied into the destination; false,
    // with nothing written, where the destination is no absolute path or the root's gate refuses it
    // (IZennorith::MayWriteAt), as every copy below that is given a destination.
    virtual bool CopyConfigFiles(VdbPosition position, IVdb* vdb, const std::string& destination) = 0;
    // Copies the recorder data of the minutes that hold the two times into the destination, a new
    // folder, after asking about the disk space; false when the user says No, and without a question
    // where the destination may not be written. A destination that is there already, that cannot be
    // made, or whose drive has no room for the range is refused before the question. The copy is made
    // beside the destination and put there only when whole: a failure leaves nothing new behind.
    virtual bool CheckDiskSpace(VdbPosition position, IVdb* vdb, CTimeValue first, CTimeValue last,
                                const std::string& destination) = 0;
    // The last import or copy of recorder data ended because the user answered No to its disk-space
    // question: a choice, not a failure, and nothing to report.
    virtual bool WasDeclined() const { return false; }
    // The last import, Save As or export of recorder data failed and said why in a box of its own,
    // naming the file and the cause: the caller adds none.
    virtual bool WasReported() const { return false; }
    // The row's own files and folders, not its recorder data (the two-digit folders).
    virtual bool CopyDirectory(VdbPosition position, const std::string& destination) = 0;
    virtual bool CopyRecorderFiles(VdbPosition position, const std::string& destination) = 0;
    // The minute directories of the minutes that hold the two times, and what lies beside them.
    virtual bool CopyHourDirectories(VdbPosition position, CTimeIndexTable* table, CTimeValue first,
                                     CTimeValue last, const std::string& destination,
                                     const ProgressCallback& callback) = 0;
    // Reports what CopyHourDirectories would copy, from the data directory or the one given instead.
    virtual bool CopyHourTree(VdbPosition position, CTimeIndexTable* table, CTimeValue first, CTimeValue last,
                              const std::string& dataDirectory, const PathCallback& onFile,
                              const PathCallback& onDirectory) = 0;
};
