/*
 * Runs the generated scanner and parser over an open file, whose actions fill the texts of a block
 * until EndBlock passes them to the callback.
 */
#include "modules/retyper/retyper_reader.h"

#include "modules/retyper/retyper_parser.h"
// after the parser, whose value type it names
#include "modules/retyper/retyper_lex.h"

#include <cerrno>
#include <cstring>
#include <exception>

bool CRetyperReader::Read(std::FILE* file)
{
    m_base.clear();
    m_description.clear();
    m_unit.clear();
    m_line = 0;
    m_failure.clear();
    CFlexInput input(file);
    yyscan_t scanner = nullptr;
    if (retyper_lex_init_extra(&input, &scanner) != 0) {
        m_failure = std::strerror(errno);
        return false;
    }
    // Starts as failed, so an exception from the parser or the callback counts as an error; the
    // scanner is still destroyed.
    int result = 1;
    try {
        result = retyper_parse(*this, scanner);
    } catch (const std::exception&) {
        SyntaxError(retyper_get_lineno(scanner));
    }
    retyper_lex_destroy(scanner);
    // A read error overrides the parser's result.
    if (input.GetError() != 0) {
        m_failure = std::strerror(input.GetError());
        result = 1;
    }
    return result == 0;
}

std::string CRetyperReader::GetFailure() const
{
    return m_failure.empty() ? "Line " + std::to_string(m_line) : m_failure;
}

void CRetyperReader::EndBlock(const char* name)
{
    m_onBlock(m_base, m_description, m_unit, name);
    // Cleared so the next block inherits nothing.
    m_base.clear();
    m_description.clear();
    m_unit.clear();
}
