/*
 * Collects event-source mappings from a text file: Read drives the generated scanner and parser,
 * and the parser's calls fill one mapping at a time. SetIndexName, where it is used, must precede
 * the side it belongs to; SetSource starts the mapping, and SetTarget completes and stores it.
 * After a failed Read the list is empty and GetFailure gives the cause.
 */
#include "events/source_mapping_reader.h"

#include "events/srcmapper_parser.h"
// after the parser, whose value type it names
#include "events/srcmapper_lex.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

bool CSourceMappingReader::Read(std::FILE* file)
{
    m_mappings.clear();
    m_line = 0;
    m_failure.clear();
    CFlexInput input(file);
    yyscan_t scanner = nullptr;
    if (srcmapper_lex_init_extra(&input, &scanner) != 0) {
        m_failure = std::strerror(errno);
        return false;
    }
    int result = 1;
    try {
        result = srcmapper_parse(*this, scanner);
    } catch (const std::exception&) {
        // result keeps its initial 1 here, so a throwing parse counts as failed and the scanner is
        // still destroyed below.
        SyntaxError(srcmapper_get_lineno(scanner));
    }
    srcmapper_lex_destroy(scanner);
    // A file that could not be read to its end is no file that parsed, whatever its tokens said.
    if (input.GetError() != 0) {
        m_failure = std::strerror(input.GetError());
        result = 1;
    }
    if (result != 0) {
        m_mappings.clear();
    }
    return result == 0;
}

std::string CSourceMappingReader::GetFailure() const
{
    return m_failure.empty() ? "Line " + std::to_string(m_line) : m_failure;
}

void CSourceMappingReader::SetIndexName(const char* name)
{
    m_indexName = name;
}

void CSourceMappingReader::SetSource(std::int32_t main, std::int32_t sub, std::int32_t index,
                                     const char* typeName)
{
    m_current = {};
    m_current.source = {main, sub, index, 0};
    // Taking the name also empties it, so a target given by number does not inherit the source's
    // index name.
    m_current.sourceIndexName = std::exchange(m_indexName, {});
    m_current.sourceTypeName = typeName;
}

void CSourceMappingReader::SetTarget(std::int32_t main, std::int32_t sub, std::int32_t index,
                                     const char* typeName)
{
    m_current.target = {main, sub, index, 0};
    m_current.targetIndexName = std::exchange(m_indexName, {});
    m_current.targetTypeName = typeName;
    m_mappings.push_back(std::move(m_current));
}

void CSourceMappingReader::SyntaxError(int line)
{
    m_line = line;
}
