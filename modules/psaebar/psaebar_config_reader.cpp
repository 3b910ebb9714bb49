#include "modules/psaebar/psaebar_config_reader.h"

#include "modules/psaebar/extra_psaebar.h"
#include "modules/psaebar/psaebar_parser.h"
// after the parser, whose value type it names
#include "modules/psaebar/psaebar_lex.h"
#include "platform/message_box.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

const char* const kParserFailed = "PSAEBAR configuration parser failed";

// Alarm and address are both cut to 16 bits.
std::int32_t AlarmNumber(std::int32_t address, std::int32_t alarm)
{
    return std::int32_t(std::uint32_t(std::uint16_t(address)) << 16 | std::uint16_t(alarm));
}

} // namespace

bool CPsaebarConfigReader::Read(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file == nullptr) {
        return true;
    }
    CFlexInput input(file.get());
    yyscan_t scanner = nullptr;
    if (psaebar_lex_init_extra(&input, &scanner) != 0) {
        ErrorBox(std::string(kParserFailed).append("\n").append(std::strerror(errno)));
        return false;
    }
    int result = 1;
    try {
        result = psaebar_parse(*this, scanner);
    } catch (const std::exception&) {
        SyntaxError(psaebar_get_lineno(scanner));
    }
    psaebar_lex_destroy(scanner);
    // A file cut short by a read error is reported by its cause, not by where its tokens stopped.
    if (input.GetError() != 0) {
        ErrorBox(std::string(kParserFailed).append("\n").append(std::strerror(input.GetError())));
        return false;
    }
    if (m_errorLine != 0) {
        ErrorBox(std::string(kParserFailed).append("\nLine ").append(std::to_string(m_errorLine)));
        return false;
    }
    return result == 0;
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
