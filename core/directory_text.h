#pragma once

#include <string>

// Directory texts: trailing separators ('/' or '\') removed, a root kept whole.
std::string RemoveTrailingSeparators(std::string directory);
// The directory with one trailing '/' unless it ends in a separator already.
std::string WithTrailingSeparator(std::string directory);
