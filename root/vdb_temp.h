#pragma once

#include "root/vdb.h"

// Carries the identity of a VDB other than the current one, so that its files can be copied; it is
// never imported, saved or opened.
class CVdbTemp : public CVdb
{
public:
    explicit CVdbTemp(IZennorith* root) : CVdb(root, false) {}

    bool Import() override { return false; }
    bool SaveConfiguration(const std::string&) override { return false; }
    bool Open() override { return false; }
};
