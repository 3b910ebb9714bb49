/*
 * Collects the inputs of a DAU configuration while the generated parser runs. Read sets up the
 * scanner and the parser, and the parser calls back into the same reader: SetUnit gives the
 * sources for the inputs that follow, an analog input is built between BeginAnalog and EndAnalog,
 * and a digital one is added in a single call. The finished list stays in m_functions until the
 * next Read.
 */
#include "modules/dau/dau_reader.h"

#include "core/text_utils.h"
#include "modules/dau/dau_parser.h"
// after the parser, whose value type it names
#include "modules/dau/dau_lex.h"

#include <exception>
#include <string>

namespace {

std::string Trimmed(const char* text)
{
    std::string trimmed = text;
    return TrimString(trimmed);
}

// The description without its label: what stands up to and including the first colon.
std::string Unlabelled(const char* text)
{
    const std::string trimmed = Trimmed(text);
    const std::size_t colon = trimmed.find(':');
    return colon == std::string::npos ? trimmed : trimmed.substr(colon + 1);
}

} // namespace

bool CDauReader::Read(std::string_view text)
{
    m_functions.clear();
    m_building.reset();
    m_mainSource = m_subSource = 0;
    CFlexInput input(text);
    yyscan_t scanner = nullptr;
    if (dau_lex_init_extra(&input, &scanner) != 0) {
        return false;
    }
    // Starts as a failure. An exception from the parser or its actions is caught here so that the
    // scanner is still destroyed below.
    int result = 1;
    try {
        result = dau_parse(*this, scanner);
    } catch (const std::exception&) {
        result = 1;
    }
    dau_lex_destroy(scanner);
    // Drops an analog input that was begun but not ended when the parse stopped.
    m_building.reset();
    if (result != 0) {
        m_functions.clear();
    }
    return result == 0;
}

void CDauReader::SetUnit(std::int32_t mainSource, std::int32_t subSource)
{
    m_mainSource = mainSource;
    m_subSource = subSource;
}

CDauCalFunc CDauReader::Input(const char* name) const
{
    CDauCalFunc input;
    input.mainSource = m_mainSource;
    input.subSource = m_subSource;
    input.name = Trimmed(name);
    return input;
}

void CDauReader::BeginAnalog(const char* name, const char* description, const char* transducer)
{
    CDauCalFunc input = Input(name);
    input.analog = 1;
    input.description = Unlabelled(description);
    input.transducer = transducer[0];
    // An empty transducer text gives the letter 0, which goes to the type lookup like any other
    // letter.
    input.outputType = m_types.analog(input.transducer);
    m_building = std::move(input);
}

void CDauReader::AddPoint(double raw, double value)
{
    // A point outside an analog input has no table to go to and is ignored.
    if (m_building) {
        m_building->points.push_back({raw, value});
    }
}

void CDauReader::EndAnalog()
{
    if (m_building) {
        m_functions.push_back(std::move(*m_building));
        // A moved-from optional still holds a value, so without the reset later points would go
        // into the emptied input.
        m_building.reset();
    }
}

void CDauReader::AddDigital(const char* name, const char* description, bool longForm, std::int32_t kind,
                            const char* level)
{
    CDauCalFunc input = Input(name);
    input.description = longForm ? Unlabelled(description) : Trimmed(description);
    // Just a capital "H" first keeps the reading as it is; any other level, an empty one included,
    // inverts it.
    input.invert = level[0] == 'H' ? 0 : 1;
    input.outputType = kind == 0 ? m_types.alarm : m_types.door;
    m_functions.push_back(std::move(input));
}
