#pragma once

#include "core/time_value.h"

#include <cstdint>
#include <string>
#include <vector>

class IVdb;

// One known VDB.
struct CVdbInfo
{
    std::string name;
    std::string directory;
    std::string dataDirectory;
    std::string description;
    std::string origin;
    std::string identifier;
    std::string fileIdentifier;
    std::string vesselIdentifier;
    int number = 0;
};

// The catalogue of known VDBs kept in the store's "databases.znr". A row's position is the row;
// rows keep their places while others come and go.
class IVdbList
{
public:
    virtual ~IVdbList() = default;

    virtual bool Read() = 0;
    virtual bool Write() = 0;

    // The rows in list order: GetNext gives the row at the position and moves the position on (null
    // after the last). A list that was not read has none.
    virtual const CVdbInfo* GetHeadPosition() const = 0;
    virtual const CVdbInfo* GetNext(const CVdbInfo*& position) const = 0;
    virtual int GetCount() const = 0;
    // The first row with exactly that identifier; null when none.
    virtual const CVdbInfo* FindByName(const std::string& identifier) const = 0;
    // The first row with exactly these three texts; null when none.
    virtual const CVdbInfo* FindByNames(const std::string& name, const std::string& directory,
                                        const std::string& dataDirectory) const = 0;
    // The next row after `after` (from the first for null) of the same recording; null when none.
    virtual const CVdbInfo* FindNext(const std::string& fileIdentifier, const std::string& vesselIdentifier,
                                     int number, const CVdbInfo* after) const = 0;
    virtual void SetNames(const CVdbInfo* row, const std::string& name, const std::string& description) = 0;
    // A directory in the database store that no row names yet; nothing is made on disk.
    virtual bool MakeVdbDirectoryName(std::string& directory) = 0;

    // The minutes first..last of the recorder tree at `source` become a new VDB with its directory,
    // its data copied to `destination` when `copy` is set, and the current VDB its identity.
    virtual bool ImportRecorderData(const std::string& name, const std::string& description,
                                    const std::string& source, const std::string& destination,
                                    const std::string& vdbDirectory, std::uint32_t first, std::uint32_t last,
                                    bool copy, bool inherit) = 0;
    // The current VDB saved as a new row that shares the row's recorder data.
    virtual bool AddUserVdb(const CVdbInfo* row, const std::string& newDirectory, const std::string& name,
                            const std::string& dataDirectory, const std::string& description,
                            const std::string& identifier) = 0;
    // Deletes the VDB's directory, and its recorder data only when asked to.
    virtual bool DeleteVdb(const std::string& identifier, bool deleteData) = 0;
    // Copies the recorder data of the time range into the target folder, after asking about room.
    virtual bool ExportRange(const CVdbInfo* row, IVdb* vdb, CTimeValue from, CTimeValue to,
                             const std::string& target) = 0;
    // Copies the VDB's configuration and the recorder's description files into the target folder.
    virtual bool CopyConfigFiles(const CVdbInfo* row, IVdb* vdb, const std::string& target) = 0;
};
