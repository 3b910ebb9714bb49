/*
 * Reads a recorder export description in two stages: during the parse the callbacks only collect
 * names and identifiers in members, and Apply hands them to the dispatcher and the VDB once the
 * whole input has parsed. Read and ReadText both go through Parse, which resets the state first,
 * so one reader can be used again. The configuration number collected so far decides which blocks
 * count and which are skipped.
 */
#include "events/recorder_export_reader.h"

#include "core/ivdb.h"
#include "events/dispatcher.h"
#include "platform/message_box.h"

#include "events/vdrconf_parser.h"
// after the parser, whose value type it names
#include "events/vdrconf_lex.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

CRecorderExportReader::CRecorderExportReader(CDispatcher& dispatcher, IVdb* vdb)
    : m_dispatcher(dispatcher), m_vdb(vdb)
{}

bool CRecorderExportReader::Read(const std::string& path)
{
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                  &std::fclose);
    if (!file) {
        return false;
    }
    // The path is kept only during the parse, for ShowFailure to add; ReadText has none to show.
    m_path = path;
    CRecorderExportInput input(file.get());
    const bool read = Parse(input);
    m_path.clear();
    return read;
}

bool CRecorderExportReader::ReadText(std::string_view text)
{
    CRecorderExportInput input(text);
    return Parse(input);
}

void CRecorderExportReader::Reset()
{
    m_resets = false;
    // Starting from the dispatcher's number makes the read take only greater ones: with 5 in the
    // dispatcher, block 5 is skipped and block 6 is taken.
    m_configNumber = m_dispatcher.GetConfigNumber();
    m_mainNames.clear();
    m_subNames.clear();
    m_fileId.reset();
    m_vesselId.reset();
    m_vdbNumber.reset();
    m_lineEnds = 0;
    m_comments = 0;
    m_lastConfig = -1;
    m_channel = 0;
    m_skipping = false;
    m_failed = false;
}

void CRecorderExportReader::ShowFailure(const std::string& text) const
{
    AppMessageBox(m_path.empty() ? text : text + "\n" + m_path, MessageIcon::None);
}

bool CRecorderExportReader::Parse(CRecorderExportInput& input)
{
    Reset();
    yyscan_t scanner = nullptr;
    if (vdrconf_lex_init_extra(&input, &scanner) != 0) {
        ShowFailure(std::string("vdrexport parser failed\n") + std::strerror(errno));
        return false;
    }
    // Stays 1 when the parser throws, so that an exception counts as a failed parse; catching it
    // also lets the scanner be destroyed below.
    int result = 1;
    try {
        result = vdrconf_parse(*this, scanner);
    } catch (const std::exception&) {
        m_failed = true;
    }
    vdrconf_lex_destroy(scanner);
    // GetLine adds the comments to the line ends, so they have to be copied before a message names
    // the line.
    m_comments = input.comments;
    if (input.GetError() != 0) {
        ShowFailure(std::string("vdrexport parser failed\n") + std::strerror(input.GetError()));
        return false;
    }
    if (result != 0 || m_failed) {
        // A fault inside a configuration that is not taken goes unreported, but the read still fails.
        if (m_lastConfig <= 0) {
            ShowFailure("vdrexport parser failed\nLine: " + std::to_string(GetLine()));
        } else if (m_lastConfig >= m_configNumber) {
            ShowFailure("vdrexport parser failed\nLine: " + std::to_string(GetLine()) +
                        "\nConfig: " + std::to_string(m_lastConfig));
        }
        return false;
    }
    Apply();
    return true;
}

void CRecorderExportReader::SetFileId(const char* id)
{
    m_resets = true;
    // With the number back at 0, the next positive block is taken even when the dispatcher already
    // has a greater one.
    m_configNumber = 0;
    m_mainNames.clear();
    m_subNames.clear();
    m_fileId = id;
    m_channel = 0;
    m_skipping = false;
}

void CRecorderExportReader::SetVesselId(const char* id)
{
    m_vesselId = id;
}

void CRecorderExportReader::BeginConfig(std::int32_t number)
{
    m_lastConfig = number;
    m_skipping = number <= m_configNumber;
    if (m_skipping) {
        return;
    }
    m_resets = true;
    m_configNumber = number;
    // Of blocks 3, 7 and 5, read from 0, block 7 replaces the names of block 3 and block 5 is
    // skipped.
    m_mainNames.clear();
    m_subNames.clear();
    m_vdbNumber = number;
}

void CRecorderExportReader::BeginChannel(std::int32_t number, const char* name)
{
    if (!m_skipping) {
        m_mainNames.emplace_back(number, name);
        m_channel = number;
    }
}

void CRecorderExportReader::SetSub(std::int32_t number, const char* name)
{
    if (!m_skipping) {
        // The sub goes to the channel begun last, or to main 0 when none has begun.
        m_subNames.push_back({{m_channel, number}, name});
    }
}

void CRecorderExportReader::Apply() const
{
    // Without a file identifier or a taken block, the names are added to what the dispatcher
    // already holds.
    if (m_resets) {
        m_dispatcher.Reset();
        m_dispatcher.SetConfigNumber(m_configNumber);
    }
    for (const auto& [main, name] : m_mainNames) {
        m_dispatcher.SetMainName(main, name);
    }
    for (const auto& [address, name] : m_subNames) {
        m_dispatcher.SetSubName(address.first, address.second, name);
    }
    if (!m_vdb) {
        return;
    }
    // Nothing is written to the VDB for a value that the file left out.
    if (m_fileId) {
        m_vdb->SetExtraTextA(*m_fileId);
    }
    if (m_vesselId) {
        m_vdb->SetExtraTextB(*m_vesselId);
    }
    if (m_vdbNumber) {
        m_vdb->SetNumber(*m_vdbNumber);
    }
}

bool CDispatcher::ImportRecorderExport(const std::string& path)
{
    return CRecorderExportReader(*this, m_vdb).Read(path);
}
