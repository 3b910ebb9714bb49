#pragma once

#include "dialogs/store_writes.h"

#include <string>

class CZnrDialog;
class IVdb;
class IVdbList;
class IZnrCommon;
class QWidget;
struct CVdbInfo;

// The folder chooser over `owner` for one folder text: opens at the text, takes a chosen folder.
// True when one was chosen.
bool BrowseFolder(QWidget* owner, const char* title, std::string& folder);

// Whether a folder the user typed may be made: an absolute path that the root's gate lets the program
// write; where not, a message says why, unless the gate has said it (dialogs/store_writes.h).
bool MayMakeFolder(const std::string& folder);

// Makes sure the folder exists and takes files: where it does not exist, asks "Directory not
// found\nCreate it?" and on OK makes it (MakeFolder). False when the user declined, the folder may not or
// cannot be made (MayMakeFolder), or an existing one takes no file, each said once with its cause.
bool AskCreateFolder(IZnrCommon& common, const std::string& folder);

// The program's own files never go into the database store: another program may hold it. False, after
// a box naming the `what` folder and the store, where the folder is the store or lies in it, also
// through a link.
bool CheckOutsideStore(const std::string& folder, const char* what, const std::string& store);

// Takes the export dialog's fields, `location` among them; false, after "Bad VDB Location for
// export.", where it is empty or only blanks, and where it is no absolute path (dialogs/typed_place.h).
bool TakeExportLocation(CZnrDialog& dialog, const std::string& location);

// What an export copies: the open VDB and its row in the VDB list.
struct ExportSource
{
    IVdbList* vdbs = nullptr;
    IVdb* vdb = nullptr;
    const CVdbInfo* row = nullptr;
};
// The open VDB's row; where it has none, says "The open VDB is not in the list of databases; nothing
// was exported." and the row is null.
ExportSource FindExportSource();
