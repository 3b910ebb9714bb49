#pragma once

#include "core/source_address.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One mapping as "srcmapper.znr" writes it: event types by name, index names where the file gave
// them (the index word then holds -2).
struct SourceMapping
{
    CSourceAddress source;
    std::string sourceIndexName;
    std::string sourceTypeName;
    CSourceAddress target;
    std::string targetIndexName;
    std::string targetTypeName;
};

// One read of a source-mapping file: the generated parser's actions collect the mappings through it.
class CSourceMappingReader
{
public:
    // Parses the whole file; false after the first error, with its line kept.
    bool Read(std::FILE* file);
    const std::vector<SourceMapping>& GetMappings() const { return m_mappings; }
    // What went wrong: the system's cause when the file could not be read, else the line.
    std::string GetFailure() const;

    // The name given in place of the index of the side being read.
    void SetIndexName(const char* name);
    void SetSource(std::int32_t main, std::int32_t sub, std::int32_t index, const char* typeName);
    void SetTarget(std::int32_t main, std::int32_t sub, std::int32_t index, const char* typeName);
    void SyntaxError(int line);

private:
    std::vector<SourceMapping> m_mappings;
    SourceMapping m_current;
    std::string m_indexName;
    int m_line = 0;
    std::string m_failure;
};
