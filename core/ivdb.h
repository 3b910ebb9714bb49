#pragma once

#include "core/source_address.h"

#include <string>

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
    virtual const std::string& GetText1() const = 0; // name
    virtual const std::string& GetText2() const = 0; // description
    virtual const std::string& GetText3() const = 0; // identifier
    // Directories without, and paths with, a trailing '/'.
    virtual const std::string& GetDirectory() const = 0;
    virtual const std::string& GetDirectoryPath() const = 0;
    virtual const std::string& GetSecondDirectory() const = 0;
    virtual const std::string& GetSecondDirectoryPath() const = 0;
};
