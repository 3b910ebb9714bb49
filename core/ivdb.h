#pragma once

#include "core/source_address.h"
#include "core/time_value.h"
#include "platform/user_interface.h"

#include <cstdint>
#include <string>
#include <vector>

class CDispatcher;
class CEventGroups;
class IEventLoader;
class CTimeIndexTable;
class CMessageFilter;
class IVdbChannelsList;
class IPostScanFilter;

// The program's handle on one VDB: its identity, its open state and the parts of the open VDB.
class IVdb
{
public:
    virtual ~IVdb() = default;

    virtual void SetIdentity(const std::string& directory, const std::string& dataDirectory,
                             const std::string& name, const std::string& description, bool inherit,
                             const std::string& identifier) = 0;
    virtual bool Import() = 0;
    // What the last Import could not read of the recorder data, one text a file: its path, a line end
    // and the cause.
    virtual std::vector<std::string> GetImportErrors() const = 0;
    virtual void ImportTextFiles() = 0;
    // An empty directory means the VDB's own.
    virtual bool SaveConfiguration(const std::string& directory) = 0;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual CDispatcher* GetDispatcher() = 0;
    virtual CEventGroups* GetEventGroups() = 0;
    virtual IEventLoader* GetEventLoader() = 0;
    virtual CTimeIndexTable* GetTimeTable() = 0;
    virtual CMessageFilter* GetMessageFilter() = 0;
    virtual IVdbChannelsList* GetChannelsList() = 0;
    virtual IPostScanFilter* GetPostScanFilter() = 0;
    virtual bool IsOpen() const = 0;
    // The source that a Norcontrol mapping of the source-mapping file names.
    virtual void SetSourceAddress(const CSourceAddress& address) = 0;
    // The recording's file identifier, vessel identifier and configuration number, as the recorder's
    // export description gives them; texts are kept without white space at their ends.
    virtual void SetExtraTextA(const std::string& fileIdentifier) = 0;
    virtual void SetExtraTextB(const std::string& vesselIdentifier) = 0;
    virtual void SetNumber(int configNumber) = 0;
    // Copies the VDB directory's whole tree into the destination, made when missing; false when
    // something could not be copied, and with nothing written where the destination is no absolute path
    // or the root's gate refuses it (IZennorith::MayWriteAt).
    virtual bool CopyTo(const std::string& destination) = 0;
    // Adds to the counters the recorder files of the minutes that hold the two times, and those beside
    // the minute directories, in the data directory or the one given instead. With cluster bytes, each
    // file's size rounded up to whole clusters goes to the allocated bytes. False when the time index
    // holds either time in no minute.
    virtual bool ScanHourDirectories(CTimeValue first, CTimeValue last, std::uint64_t& bytes,
                                     std::int64_t& files, std::uint64_t clusterBytes,
                                     std::uint64_t& allocatedBytes, const ProgressCallback& callback,
                                     const std::string& dataDirectory) = 0;
    // The AIS module's time limit, "ais_limit.znr" in the VDB directory. Reading leaves the limit as it
    // was when the file is missing or holds no number.
    virtual bool WriteAisLimit(CTimeValue limit) = 0;
    virtual bool ReadAisLimit(CTimeValue& limit) = 0;
    virtual const std::string& GetText1() const = 0; // name
    virtual const std::string& GetText2() const = 0; // description
    virtual const std::string& GetText3() const = 0; // identifier
    // Directories without, and paths with, a trailing '/'.
    virtual const std::string& GetDirectory() const = 0;
    virtual const std::string& GetDirectoryPath() const = 0;
    virtual const std::string& GetSecondDirectory() const = 0;
    virtual const std::string& GetSecondDirectoryPath() const = 0;
};
