#pragma once

#include <string>

class IVdb;

// A file the recorder delivers beside its data ("VDR.dat", "pxovqconfig.txt" ...) in the VDB's data
// directory, looked up without regard to case as recorder media spell it; empty when the VDB has no
// data directory or the file is missing or reached through a symbolic link, so that opening the empty
// path fails as a missing file does.
std::string FindVdbDataFile(const IVdb* vdb, const std::string& name);

// While one lives on a thread, the data folders that thread looks in are taken to hold still: the
// import scan's decoders look for the same missing files at every sentence, and the folder is asked
// for its state only once.
class CSteadyDataFolders
{
public:
    CSteadyDataFolders();
    ~CSteadyDataFolders();
    CSteadyDataFolders(const CSteadyDataFolders&) = delete;
    CSteadyDataFolders& operator=(const CSteadyDataFolders&) = delete;
};
