#pragma once

// True only while the import command opens the VDB it has just imported: modules then keep their
// questions about the new VDB to themselves.
extern bool OpeningImportedVdb;
