#pragma once

#include "core/ivdb.h"

#include <memory>
#include <string>

class CMessageFilter;
class CPostScanFilter;
class IZennorith;
class ZNREventLoader;

// The VDB's identity, its message filter and its post-scan filter. Its files are not read or written
// here yet: Import, SaveConfiguration and Open refuse (false) and it has no other parts, so nothing
// reads or overwrites a VDB's files.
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
    IEventLoader* GetEventLoader() override;
    CTimeIndexTable* GetTimeTable() override { return nullptr; }
    CMessageFilter* GetMessageFilter() override;
    IVdbChannelsList* GetChannelsList() override { return nullptr; }
    IPostScanFilter* GetPostScanFilter() override;
    bool IsOpen() const override { return m_open; }
    void SetSourceAddress(const CSourceAddress& address) override;
    bool HasSourceAddress() const { return m_hasSourceAddress; }
    const CSourceAddress& GetSourceAddress() const { return m_sourceAddress; }
    const std::string& GetText1() const override { return m_name; }
    const std::string& GetText2() const override { return m_description; }
    const std::string& GetText3() const override { return m_identifier; }
    const std::string& GetDirectory() const override { return m_directory; }
    const std::string& GetDirectoryPath() const override { return m_directoryPath; }
    const std::string& GetSecondDirectory() const override { return m_dataDirectory; }
    const std::string& GetSecondDirectoryPath() const override { return m_dataDirectoryPath; }
    bool IsReal() const { return m_real; }
    bool GetInherit() const { return m_inherit; }

protected:
    IZennorith* m_root;

private:
    std::unique_ptr<CMessageFilter> m_messageFilter;
    std::unique_ptr<CPostScanFilter> m_postScanFilter;
    std::unique_ptr<ZNREventLoader> m_eventLoader;
    std::string m_directory;
    std::string m_dataDirectory;
    std::string m_directoryPath;
    std::string m_dataDirectoryPath;
    std::string m_name;
    std::string m_description;
    std::string m_identifier;
    CSourceAddress m_sourceAddress;
    bool m_hasSourceAddress = false;
    bool m_open = false;
    bool m_real;
    bool m_inherit = false;
};
