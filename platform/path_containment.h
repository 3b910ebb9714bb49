#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Paths built from recorded or stored input (picture and audio names, archive entries, layout names,
// folders named in stored lists) must stay inside the folder they belong to. Such names may come from
// Windows: '\' counts as a separator.

// Whether the name is relative and never steps out: not empty, not absolute, no drive (':'), no "..".
bool IsContainedName(const std::string& name);

// The folder joined with the name when it stays inside: a contained name whose every step below the
// folder that exists already is no symbolic link. Nothing otherwise.
std::optional<std::filesystem::path> ContainedPath(const std::filesystem::path& folder,
                                                   const std::string& name);

// The folder joined with a contained name whose every step is looked up without regard to case, as
// recorder media spell them (the exact spelling first); nothing when a step is missing or is a
// symbolic link.
std::optional<std::filesystem::path> FindContainedPath(const std::filesystem::path& folder,
                                                       const std::string& name);
