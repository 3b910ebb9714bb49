#pragma once

#include <string>
#include <vector>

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

// The catalogue of known VDBs kept in the store's "databases.znr".
class IVdbList
{
public:
    virtual ~IVdbList() = default;

    virtual bool Read() = 0;
    virtual bool Write() = 0;
    // The first row with exactly that identifier; null when none.
    virtual const CVdbInfo* FindByName(const std::string& identifier) const = 0;
};
