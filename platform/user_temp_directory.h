#pragma once

#include <string>

// The program's per-user folder below the system's temporary path, created when missing and kept
// readable by its owner only. A folder of that name that is not ours, or a link, is not used: a new
// private folder is made beside it instead. Empty when nothing could be made.
std::string MakeUserTempDirectory();
