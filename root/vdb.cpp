#include "root/vdb.h"

#include "core/directory_text.h"
#include "events/message_filter.h"
#include "events/post_scan_filter.h"
#include "events/znr_event_loader.h"

CVdb::CVdb(IZennorith* root, bool real)
    : m_root(root), m_messageFilter(std::make_unique<CMessageFilter>(root, this)),
      m_postScanFilter(std::make_unique<CPostScanFilter>()),
      m_eventLoader(std::make_unique<ZNREventLoader>(root, this)), m_real(real)
{}

CVdb::~CVdb() = default;

CMessageFilter* CVdb::GetMessageFilter()
{
    return m_messageFilter.get();
}

void CVdb::SetSourceAddress(const CSourceAddress& address)
{
    m_sourceAddress = address;
    m_hasSourceAddress = true;
}

IEventLoader* CVdb::GetEventLoader()
{
    return m_eventLoader.get();
}

IPostScanFilter* CVdb::GetPostScanFilter()
{
    return m_postScanFilter.get();
}

void CVdb::SetIdentity(const std::string& directory, const std::string& dataDirectory,
                       const std::string& name, const std::string& description, bool inherit,
                       const std::string& identifier)
{
    m_directory = RemoveTrailingSeparators(directory);
    m_dataDirectory = RemoveTrailingSeparators(dataDirectory);
    m_directoryPath = WithTrailingSeparator(directory);
    m_dataDirectoryPath = WithTrailingSeparator(dataDirectory);
    m_name = name;
    m_description = description;
    m_inherit = inherit;
    m_identifier = identifier;
}

bool CVdb::Import()
{
    return false;
}

bool CVdb::SaveConfiguration(const std::string&)
{
    return false;
}

bool CVdb::Open()
{
    return false;
}

void CVdb::Close()
{
    m_open = false;
}
