#pragma once

#include <memory>
#include <string>

class CDispatcher;
class CEventGroups;
class ZNREventLoader;
class CTimeIndexTable;
class CMessageFilter;
class CChannelsList;
class IPostScanFilter;
class CPostScanFilter;
class IZennorith;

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
    virtual ZNREventLoader* GetEventLoader() = 0;
    virtual CTimeIndexTable* GetTimeTable() = 0;
    virtual CMessageFilter* GetMessageFilter() = 0;
    virtual CChannelsList* GetChannelsList() = 0;
    virtual IPostScanFilter* GetPostScanFilter() = 0;
    virtual bool IsOpen() const = 0;
    virtual const std::string& GetText1() const = 0; // name
    virtual const std::string& GetText2() const = 0; // description
    virtual const std::string& GetText3() const = 0; // identifier
    // Directories without, and paths with, a trailing '/'.
    virtual const std::string& GetDirectory() const = 0;
    virtual const std::string& GetDirectoryPath() const = 0;
    virtual const std::string& GetSecondDirectory() const = 0;
    virtual const std::string& GetSecondDirectoryPath() const = 0;
};

// The VDB's identity and its post-scan filter. Its files are not read or written here yet: Import,
// SaveConfiguration and Open refuse (false) and it has no other parts, so nothing reads or
// overwrites a VDB's files.
class CVdb : public IVdb
{
public:
    CVdb(IZennorith* root, bool real);
    ~CVdb() override;

    void SetIdentity(const std::string& directory, const std::string& dataDirectory, const std::string& name,
                     const std::string& description, bool inherit, const std::string& identifier) override;
    bool Import() override;
    bool SaveConfiguration(const std::string& directory) override;
    bool Open() override;
    void Close() override;
    CDispatcher* GetDispatcher() override { return nullptr; }
    CEventGroups* GetEventGroups() override { return nullptr; }
    ZNREventLoader* GetEventLoader() override { return nullptr; }
    CTimeIndexTable* GetTimeTable() override { return nullptr; }
    CMessageFilter* GetMessageFilter() override { return nullptr; }
    CChannelsList* GetChannelsList() override { return nullptr; }
    IPostScanFilter* GetPostScanFilter() override;
    bool IsOpen() const override { return open_; }
    const std::string& GetText1() const override { return name_; }
    const std::string& GetText2() const override { return description_; }
    const std::string& GetText3() const override { return identifier_; }
    const std::string& GetDirectory() const override { return directory_; }
    const std::string& GetDirectoryPath() const override { return directoryPath_; }
    const std::string& GetSecondDirectory() const override { return dataDirectory_; }
    const std::string& GetSecondDirectoryPath() const override { return dataDirectoryPath_; }
    bool IsReal() const { return real_; }
    bool GetInherit() const { return inherit_; }

protected:
    IZennorith* root_;

private:
    std::unique_ptr<CPostScanFilter> postScanFilter_;
    std::string directory_;
    std::string dataDirectory_;
    std::string directoryPath_;
    std::string dataDirectoryPath_;
    std::string name_;
    std::string description_;
    std::string identifier_;
    bool open_ = false;
    bool real_;
    bool inherit_ = false;
};
