/*
 * Drives the generated scanner and parser over a configuration file and collects what the parser's
 * actions report. Read sets up the scanner, runs the parser and settles the outcome; during that
 * run the Begin, Set, Add and End calls fill one member per kind of block, and the End calls
 * append it to its list. A stored configuration must be in the target's list before a session
 * entry can refer to it.
 */
#include "demomaker/demomaker_reader.h"

#include "demomaker/demo_paths.h"
#include "demomaker/demomaker_parser.h"
// after the parser, whose value type it names
#include "demomaker/demomaker_lex.h"
#include "demomaker/module_demo_maker.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace {

std::string NormalisedText(const char* text)
{
    const auto path = NormalisedStoredPath(text);
    return path ? path->string() : std::string();
}

} // namespace

bool CDemoMakerReader::Read(std::FILE* file)
{
    m_line = 0;
    m_failure.clear();
    CFlexInput input(file);
    yyscan_t scanner = nullptr;
    if (demomaker_lex_init_extra(&input, &scanner) != 0) {
        m_failure = std::strerror(errno);
        return false;
    }
    int result = 1;
    // An exception during the parse leaves the result at 1 and counts as a syntax error at the
    // scanner's line; catching it here also lets the scanner be freed below.
    try {
        result = demomaker_parse(*this, scanner);
    } catch (const std::exception&) {
        SyntaxError(demomaker_get_lineno(scanner));
    }
    demomaker_lex_destroy(scanner);
    // A read error overrides even a successful parse, since a file cut short can still end between
    // two blocks.
    if (input.GetError() != 0) {
        m_failure = std::strerror(input.GetError());
        result = 1;
    }
    return result == 0;
}

std::string CDemoMakerReader::GetFailure() const
{
    return m_failure.empty() ? "Line " + std::to_string(m_line) : m_failure;
}

void CDemoMakerReader::BeginSession()
{
    m_session = m_target.newSession().value_or(CDiskSession());
    m_session.stored = true;
}

void CDemoMakerReader::EndSession()
{
    const auto temp = NormalisedStoredPath(m_session.temp);
    // Settled when the block closes, because the default folder is built from the UUID and that
    // may be read after TEMP.
    m_session.temp = temp && IsWorkFolder(*temp) ? temp->string() : m_target.workFolder(m_session.uuid);
    m_target.sessions.push_back(std::move(m_session));
}

void CDemoMakerReader::SetSessionUuid(const char* text)
{
    if (IsGuidText(text)) {
        m_session.uuid = text;
    }
}

void CDemoMakerReader::SetSessionMedia(char letter, std::int64_t driveType)
{
    // A session without a media letter is written with a blank one.
    m_session.mediaLetter = letter == ' ' ? char(0) : letter;
    // Keeps the low 32 bits, so a stored 4294967295 becomes -1.
    m_session.driveType = int(std::uint32_t(driveType));
}

void CDemoMakerReader::SetSessionPath(const char* text)
{
    m_session.path = NormalisedText(text);
}

void CDemoMakerReader::AddStoredEntry(const char* uuid)
{
    const auto& stored = m_target.configurations;
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const CConfigInfo& configuration) {
        return configuration.uuid == uuid;
    });
    // An entry whose UUID is not among the configurations known so far is dropped.
    if (*uuid != '\0' && it != stored.end()) {
        m_session.configurations.push_back(*it);
    }
}

void CDemoMakerReader::AddCurrentEntry(const char* db)
{
    if (*db != '\0') {
        m_session.configurations.push_back({{}, CModuleDemoMaker::kCurrentConfigName, db, m_target.now});
    }
}

void CDemoMakerReader::SetRangePath(const char* text)
{
    m_range.path = NormalisedText(text);
}

void CDemoMakerReader::EndConfiguration()
{
    if (IsGuidText(m_configuration.uuid)) {
        m_target.configurations.push_back(m_configuration);
    }
}
