/*
 * Holds the identity of one VDB as plain texts and owns its post-scan filter. SetIdentity fills
 * the texts that the header's getters hand out by reference.
 */
#include "core/vdb.h"

#include "core/directory_text.h"
#include "core/post_scan_filter.h"

CVdb::CVdb(IZennorith* root, bool real)
    : root_(root), postScanFilter_(std::make_unique<CPostScanFilter>()), real_(real)
{}

// Defined here because the unique_ptr's deleter needs the full CPostScanFilter, which the header
// only declares.
CVdb::~CVdb() = default;

IPostScanFilter* CVdb::GetPostScanFilter()
{
    return postScanFilter_.get();
}

void CVdb::SetIdentity(const std::string& directory, const std::string& dataDirectory,
                       const std::string& name, const std::string& description, bool inherit,
                       const std::string& identifier)
{
    directory_ = RemoveTrailingSeparators(directory);
    dataDirectory_ = RemoveTrailingSeparators(dataDirectory);
    directoryPath_ = WithTrailingSeparator(directory);
    dataDirectoryPath_ = WithTrailingSeparator(dataDirectory);
    name_ = name;
    description_ = description;
    inherit_ = inherit;
    identifier_ = identifier;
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
    // Only the flag changes: the identity and the filter outlive a close.
    open_ = false;
}
