#pragma once

#include <string>

class IVdb;

// Where the files of exports and reports go. A recording is evidence: the recorder's own tree, which is
// a VDB's data directory that lies outside the database store, is never written to.

// The folder, ending in '/', that a VDB's exports go to unless the user chooses another: its data
// directory when that is the import's copy inside the store and can be written to, else the VDB's own
// folder; empty when the VDB has neither.
std::string DefaultExportFolder(const IVdb& vdb, const std::string& store);

// Whether the path lies in the VDB's recorder tree, also when it reaches it through a link.
bool IsInRecorderTree(const std::string& path, const IVdb& vdb, const std::string& store);
