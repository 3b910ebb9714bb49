#pragma once

#include <string>

class IZnrCommon;

// Whether the program may write at the path: outside the database store it may; inside it, also
// through a link, as the root's gate tells (IZennorith::MayWriteAt). In a store it leaves untouched
// (root/store_owner.h) it says so, naming the path and the store, for the user to choose another folder.
bool MayWriteAt(const std::string& path);

// Makes the folder with its missing parents; false, after a box naming it and the system's cause, where
// it cannot be made.
bool MakeFolder(IZnrCommon& common, const std::string& folder);

// Whether a file can be made in the existing folder, asked of the system with a file made there, as root
// writes whatever the permissions say; false after a box naming the folder and the system's cause.
bool CheckFolderWritable(const std::string& folder);

// Whether the folder of a file to be written can be made and takes files; false after one box naming the
// folder and the system's cause. A folder missing is made to be asked and taken away again: the file's
// writer makes it, and takes it away when the file fails.
bool CheckFileFolder(const std::string& file);
