#pragma once

#include <string>

// Whether the program may write at the path: outside the database store it may; inside it, also
// through a link, as the root's gate tells (IZennorith::MayWriteAt). In a store it leaves untouched
// (root/store_owner.h) it says so, naming the path and the store, for the user to choose another folder.
bool MayWriteAt(const std::string& path);
