#pragma once

#include "core/source_address.h"

#include <cstddef>
#include <string>
#include <vector>

// The import scans of a VDB's playback clock, which the VDB import runs on the loader of the VDB
// being imported: every minute of the time index's key range is read once to build the time index
// and the source tree (ScanNew), or to check the tree (Rescan).
class IImportScans
{
public:
    virtual bool ScanNew() = 0;
    virtual bool Rescan() = 0;
    // The addresses the last Rescan found without an event source: GetNextDir gives the one at the
    // position and moves it on; position 0 is the end.
    virtual std::size_t GetFirstDirPosition() const = 0;
    virtual CSourceAddress GetNextDir(std::size_t& position) const = 0;
    // What the last scan could not read, one text a file: its path, a line end and the cause.
    virtual const std::vector<std::string>& GetScanErrors() const = 0;

protected:
    ~IImportScans() = default;
};
