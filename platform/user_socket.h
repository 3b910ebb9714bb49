#pragma once

#include <string>
#include <sys/types.h>

// Where the local sockets of the current user's programs lie and whom they belong to. Another
// user's socket is never talked to: a socket is used only when its file and the program behind it
// both belong to the current user.

// The socket of that name in $XDG_RUNTIME_DIR when that is a private folder of the user's, else in
// the program's per-user temporary folder; empty when neither is there.
std::string UserSocketPath(const std::string& name);

// The path names a socket (not a link to one) that the user owns.
bool IsSocketOfUser(const std::string& path, uid_t user);

// The program at the other end of the connected local socket runs as the user.
bool IsPeerOfUser(int descriptor, uid_t user);
