#pragma once

#include <filesystem>
#include <map>
#include <string>

// Everything below a folder, by relative path: "dir", "link to <target>", "special" (a FIFO, a
// device) or "file <size> <checksum>".
// Links are listed, never followed, so a listing taken before and after an operation shows any change
// it made anywhere below the folder, and only there.
using TreeListing = std::map<std::string, std::string>;
TreeListing ListTree(const std::filesystem::path& folder);

// ListTree with each file's bytes whole in place of its checksum and the last-write time of each entry
// but a link: what an operation that must write nothing is held to, byte for byte.
TreeListing ListTreeExactly(const std::filesystem::path& folder);

// The entries of `before` that `after` lacks or holds otherwise, and those `after` adds, as "-path" and
// "+path"; empty when the two are the same.
std::string TreeChanges(const TreeListing& before, const TreeListing& after);
