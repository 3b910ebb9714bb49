#pragma once

#include <string>

// Whether the program may write at the path. Outside the database store it may; inside it, also through
// a link, only while it holds the store, taking hold when nobody does (the root says why it could not).
// In a store it leaves untouched (root/store_owner.h) it says so, naming the path and the store, for
// the user to choose another folder.
bool MayWriteAt(const std::string& path);
