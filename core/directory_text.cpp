/*
 * Brings the end of a directory text into the form a caller needs, with or without a separator.
 */
#include "core/directory_text.h"

std::string RemoveTrailingSeparators(std::string directory)
{
    // The size test keeps a lone "/" from becoming empty.
    while (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\')) {
        directory.pop_back();
    }
    return directory;
}

std::string WithTrailingSeparator(std::string directory)
{
    if (directory.empty() || (directory.back() != '/' && directory.back() != '\\')) {
        directory += '/';
    }
    return directory;
}
