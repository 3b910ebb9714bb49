#pragma once

#include <string>

class IZnrCommon;
class QWidget;

// The folder chooser over `owner` for one folder text: opens at the text, takes a chosen folder.
// True when one was chosen.
bool BrowseFolder(QWidget* owner, const char* title, std::string& folder);

// Makes sure the folder exists: while it does not, asks "Directory not found\nCreate it?" and on OK
// makes it with its missing parents. False when the user declined.
bool AskCreateFolder(IZnrCommon& common, const std::string& folder);
