#pragma once

#include "core/vdr_module.h"

#include <string>

// The module "CONNING" as the conning channel finds it (IZennorith::FindModule): a module with the
// conning directory, the folder of the layout templates and their pictures.
class IModuleConning : public CVdrModule
{
public:
    static constexpr const char* kName = "CONNING";

    virtual const std::string& GetDirectory() const = 0;
    // Takes the folder without its trailing separators.
    virtual void SetDirectory(const std::string& directory) = 0;
};
