#include "modules/psaebar/psaebar_config_reader.h"

#include "modules/psaebar/extra_psaebar.h"
#include "modules/psaebar/psaebar_parser.h"
// after the parser, whose value type it names
#include "modules/psaebar/psaebar_lex.h"
#include "platform/site_file_reader.h"

namespace {

// Alarm and address are both cut to 16 bits.
std::int32_t AlarmNumber(std::int32_t address, std::int32_t alarm)
{
    return std::int32_t(std::uint32_t(std::uint16_t(address)) << 16 | std::uint16_t(alarm));
}

} // namespace

bool CPsaebarConfigReader::Read(const std::string& path)
{
    return ReadSiteFile(path, "PSAEBAR configuration parser failed", *this,
                        GeneratedReader<CPsaebarConfigReader>{psaebar_lex_init_extra, psaebar_parse,
                                                              psaebar_get_lineno, psaebar_lex_destroy});
}

void CPsaebarConfigReader::AddAlarm(std::int32_t alarm, const char* text)
{
    m_target.records.push_back({AlarmNumber(m_address, alarm), text});
}

void CPsaebarConfigReader::SyntaxError(int line)
{
    if (m_errorLine == 0) {
        m_errorLine = line > 0 ? line : 1;
    }
}

bool ReadPsaebarConfig(const std::string& path, CExtraPsaebar& target)
{
    return CPsaebarConfigReader(target).Read(path);
}
