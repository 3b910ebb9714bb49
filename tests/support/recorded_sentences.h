#pragma once

#include "core/source_address.h"
#include "core/sources.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

class TestRoot;

// The recorded sentences of a tree's logs whose sentence name is one of `names`, as the lines' fields.
std::vector<std::vector<std::string>> RecordedSentences(const std::filesystem::path& tree,
                                                        const std::set<std::string>& names);

// Every event source of the VDB whose type is one of `types`.
SOURCES SourcesOf(TestRoot& root, const std::set<std::string>& types);

// The label of the source an event came from, through its type's sub-name callback.
std::string SourceLabel(TestRoot& root, const CSourceAddress& address);
