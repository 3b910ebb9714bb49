/*
 * Runs the flex scanner and the generated parser over the text; the parser calls back into the
 * reader, which gathers one block in m_building and moves it to m_functions when the block ends.
 */
#include "modules/calibrator/calibrator_reader.h"

#include "modules/calibrator/calibrator_parser.h"
// after the parser, whose value type it names
#include "modules/calibrator/calibrator_lex.h"

#include <exception>

bool CCalibratorReader::Read(std::string_view text)
{
    m_functions.clear();
    m_building.reset();
    CFlexInput input(text);
    yyscan_t scanner = nullptr;
    if (calibrator_lex_init_extra(&input, &scanner) != 0) {
        return false;
    }
    int result = 1;
    try {
        result = calibrator_parse(*this, scanner);
    } catch (const std::exception&) {
        result = 1;
    }
    // An exception has become a failed result by now, so the scanner is freed on that path too.
    calibrator_lex_destroy(scanner);
    // Discards a block that was begun but not ended when parsing stopped.
    m_building.reset();
    if (result != 0) {
        m_functions.clear();
    }
    return result == 0;
}

void CCalibratorReader::BeginFunction(std::int32_t mainSource, std::int32_t subSource, char transducer,
                                      char unit)
{
    m_building = CCalFunc{{}, mainSource, subSource, m_outputType(transducer, unit)};
}

void CCalibratorReader::AddPoint(double raw, double value)
{
    if (m_building) {
        m_building->points.push_back({raw, value});
    }
}

void CCalibratorReader::EndFunction()
{
    if (m_building) {
        m_functions.push_back(std::move(*m_building));
        m_building.reset();
    }
}
