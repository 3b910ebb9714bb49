/*
 * Reads and writes a dispatcher's sources file. CDispatcher::Load resets the dispatcher, runs a
 * CSourcesFileReader over the file and then derives the ABB, PXOVQ and configuration-flag data
 * from what was read. During the parse the Begin methods set the current main, sub, index element
 * and event source, and the setters act on those, so a node must be begun before its parts.
 * CSourcesFileWriter turns the dispatcher back into text, which Write returns and Save stores.
 */
#include "events/sources_file.h"

#include "core/event_types.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/extra_dispatcher_data.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"
#include "events/srcconf_parser.h"
// after the parser, whose value type it names
#include "events/srcconf_lex.h"
#include "platform/crlf_text_file.h"
#include "platform/flex_input.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

const char* const kOldVersion = "Old configuration file version.\n You need to re-import databse.";
const char* const kBadVersion = "Invalid configuration file version.\n You need to re-import databse.";
const char* const kBadClass = "Invalid rin-time class";
const char* const kParserFailed = "Sources configuration parser failed";

// The dispatcher being loaded: a load never starts inside another.
const CDispatcher* g_loading = nullptr;

// Names, comments, formats and texts keep their first 63 bytes; event-type names are read whole.
std::string Field(const char* text)
{
    // Cut by bytes: a 70-byte name keeps its first 63, a shorter or empty one passes unchanged.
    // The text must not be null.
    return std::string(text).substr(0, 63);
}

} // namespace

CSourcesFileReader::CSourcesFileReader(CDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

CSourcesFileReader::~CSourcesFileReader() = default;

bool CSourcesFileReader::Load(const std::string& path)
{
    // A VDB without the file has no sources yet; one whose file cannot be read must not open empty,
    // or the next save would lose its tree.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Asked before the error, since a missing path can set an error code too, and here it is no
    // failure.
    if (status.type() == std::filesystem::file_type::not_found) {
        return true;
    }
    if (error) {
        Fail(path + "\n" + error.message(), 0);
        return false;
    }
    // Checked before fopen: on POSIX systems a directory can open for reading and fail only at the
    // first read, and opening a FIFO can block.
    if (status.type() != std::filesystem::file_type::regular) {
        Fail(path + "\n" +
                 std::strerror(status.type() == std::filesystem::file_type::directory ? EISDIR : ENODEV),
             0);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Fail(path + "\n" + std::strerror(errno), 0);
        return false;
    }
    const bool ok = Read(file);
    std::fclose(file);
    return ok;
}

bool CSourcesFileReader::Read(std::FILE* file)
{
    m_message.clear();
    m_line = 0;
    CFlexInput input(file);
    yyscan_t scanner = nullptr;
    if (srcconf_lex_init_extra(&input, &scanner) != 0) {
        Fail(std::strerror(errno), 0);
        return false;
    }
    int result = 1;
    // A std::exception is caught here so that the scanner is still destroyed below and Load still
    // closes the file.
    try {
        result = srcconf_parse(*this, scanner);
    } catch (const std::exception&) {
        SyntaxError(srcconf_get_lineno(scanner));
        result = 1;
    }
    // Taken now because the scanner, which holds the line number, is gone after the next call.
    const int line = srcconf_get_lineno(scanner);
    srcconf_lex_destroy(scanner);
    // A file that could not be read to its end is no file that parsed, whatever its tokens said.
    if (input.GetError() != 0) {
        // This replaces whatever a syntax error left, so GetMessage returns the system's cause.
        Fail(std::strerror(input.GetError()), line);
        return false;
    }
    if (result == 2) {
        SyntaxError(m_line);
    }
    return result == 0;
}

void CSourcesFileReader::Fail(const std::string& message, int line)
{
    m_message = message;
    m_line = line;
}

bool CSourcesFileReader::SetVersion(int version, int line)
{
    m_versionSeen = true;
    m_versionOk = version == kVersion;
    if (!m_versionOk) {
        Fail(kBadVersion, line);
    }
    return m_versionOk;
}

bool CSourcesFileReader::CheckVersion(int line)
{
    // Passes only after SetVersion has accepted kVersion. A file that has stated no version yet
    // gets kOldVersion, while a wrong number, such as 1508, already fails in SetVersion with
    // kBadVersion.
    if (!m_versionSeen || !m_versionOk) {
        Fail(kOldVersion, line);
        return false;
    }
    return true;
}

void CSourcesFileReader::SyntaxError(int line)
{
    m_message.clear();
    m_line = line;
    ErrorBox(std::string(kParserFailed).append("\nLine ").append(std::to_string(line)));
}

void CSourcesFileReader::SetConfig(int number)
{
    m_dispatcher.SetConfigNumber(number);
}

void CSourcesFileReader::SetMaxEventsCount(int count)
{
    m_dispatcher.SetMaxEventsCount(count);
}

void CSourcesFileReader::RegisterIndexName(const char* name, int number)
{
    m_dispatcher.RegisterIndexName(Field(name), number);
}

void CSourcesFileReader::BeginMain(int number)
{
    m_main = m_dispatcher.GetOrCreateMain(number);
}

void CSourcesFileReader::SetMainName(const char* name)
{
    m_main->SetName(Field(name));
}

void CSourcesFileReader::BeginSub(int number)
{
    // A sub is looked up by its main's number and its own, so BeginMain must have run.
    m_sub = m_dispatcher.GetOrCreateSub(m_main->GetNumber(), number);
}

void CSourcesFileReader::SetSubName(const char* name)
{
    m_sub->SetName(Field(name));
}

void CSourcesFileReader::SetSubComment(const char* comment)
{
    m_sub->SetComment(Field(comment));
}

void CSourcesFileReader::BeginIndex(int number)
{
    m_index = m_dispatcher.GetOrCreateIndex(m_main->GetNumber(), m_sub->GetNumber(), number);
}

void CSourcesFileReader::SetIndexName(const char* name)
{
    m_index->SetName(Field(name));
}

void CSourcesFileReader::BeginEvent(const char* typeName)
{
    IEventTypes* types = m_dispatcher.GetEventTypes();
    CSourceAddress address;
    address.mainSource = m_main->GetNumber();
    address.subSource = m_sub->GetNumber();
    address.index = m_index->GetNumber();
    // Without a registry the type is 0, and the test below then stops before it touches types.
    address.eventType = types ? types->FindByName(typeName) : 0;
    // While the file is read the ABB tables are not built yet, so ABB sources are made directly.
    const bool abb = address.eventType != 0 && (address.eventType == types->FindByName("PABB_ANA") ||
                                                address.eventType == types->FindByName("PABB_DIG"));
    // The setters for event statements accept a null m_source and then drop what they were given.
    m_source = abb ? m_dispatcher.GetOrCreateEventSourceDirect(address)
                   : m_dispatcher.GetOrCreateEventSource(address);
}

void CSourcesFileReader::BeginExtra(int count, int line)
{
    // The count, head line and bytes are shared with BeginValue, so only one block can be open at
    // a time.
    m_declaredCount = count;
    m_blockLine = line;
    m_block.clear();
}

bool CSourcesFileReader::EndExtra()
{
    // EXTRA (4) followed by three bytes fails here, at the line kept by BeginExtra.
    if (int(m_block.size()) != m_declaredCount) {
        SyntaxError(m_blockLine);
        return false;
    }
    if (m_source) {
        m_source->SetExtra(std::move(m_block));
    }
    // After the move the vector's content is unspecified, and without a source nothing was moved;
    // clearing covers both cases.
    m_block.clear();
    return true;
}

void CSourcesFileReader::AddByte(int value)
{
    // Only the low 8 bits stay: 255 is kept, 256 becomes 0 and -1 becomes 255.
    m_block.push_back(std::uint8_t(value & 0xFF));
}

void CSourcesFileReader::SetBounds(double min, double max)
{
    if (m_source) {
        // Both values widen the range instead of setting it, so their order does not matter: (10,
        // -5) on a source without bounds gives -5 to 10.
        m_source->UpdateBounds(min);
        m_source->UpdateBounds(max);
    }
}

void CSourcesFileReader::SetGraph(int penWidth, int red, int green, int blue, int penStyle, int layer,
                                  bool hidden)
{
    // Event types without graph settings ignore the statement; the CESrc constructor decides which
    // types have them.
    CGraphSettings* graph = m_source ? m_source->GetGraphSettings() : nullptr;
    if (!graph) {
        return;
    }
    graph->penWidth = penWidth;
    // Red sits in the low byte: 255, 128, 0 gives 0x0080FF, that is 33023. CESrc::Write takes the
    // number apart by the same shifts, so both must change together.
    graph->colour = (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
    graph->penStyle = penStyle;
    graph->layer = layer;
    graph->hiddenInGraph = hidden;
}

void CSourcesFileReader::SetSwitch(int noData, int stateOne, int stateZero)
{
    if (CSwitchSettings* settings = m_source ? m_source->GetSwitchSettings() : nullptr) {
        *settings = CSwitchSettings{noData, stateOne, stateZero};
    }
}

void CSourcesFileReader::SetConfigFlags(bool diff, bool curr)
{
    // Flags are only raised: a false argument leaves an earlier true in place.
    if (m_source && diff) {
        m_source->SetDiff();
    }
    if (m_source && curr) {
        m_source->SetCurr();
    }
}

void CSourcesFileReader::SetFormat(const char* format)
{
    if (m_source) {
        m_source->SetFormat(Field(format));
    }
}

void CSourcesFileReader::SetHidden(bool hidden)
{
    if (m_source) {
        m_source->SetHidden(hidden);
    }
}

void CSourcesFileReader::SetAbbSource(int main, int sub)
{
    m_dispatcher.SetAbbSource(main, sub);
}

void CSourcesFileReader::SetAbbAnalog(const char* letter, int count)
{
    // Only the first character of the string counts.
    m_dispatcher.SetAbbAnalog(letter[0], count);
}

void CSourcesFileReader::SetAbbDigital(const char* letter, int count)
{
    m_dispatcher.SetAbbDigital(letter[0], count);
}

void CSourcesFileReader::SetPxovqSource(int main, int sub)
{
    m_dispatcher.SetPxovqSource(main, sub);
    // CDispatcher::Load resolves again after the whole file, when the mappings that follow this
    // statement are in.
    m_dispatcher.ResolvePxovqSub();
}

void CSourcesFileReader::AddPxovqMapping(int central, int loop, int section, int address, int subAddress,
                                         int key)
{
    m_dispatcher.AddPxovqMapping(central, loop, section, address, subAddress, key);
}

void CSourcesFileReader::SetNorcontrolSource(int main, int sub)
{
    m_dispatcher.SetNorcontrolSource(main, sub);
}

void CSourcesFileReader::SetNorcontrolText(const char* tag, const char* text)
{
    // Tags equal in their first 63 bytes reach the dispatcher as one and the same tag.
    m_dispatcher.SetNorcontrolText(Field(tag), Field(text));
}

bool CSourcesFileReader::BeginValue(const char* name, const char* className, int count, int line)
{
    // Refused at the head, so that EndValue does not ask Create for a class that is not
    // registered. The name is cut here just as it is for m_valueClass, so both steps see the same
    // class.
    if (!CExtraDispatcherData::IsRegistered(Field(className))) {
        Fail(kBadClass, line);
        return false;
    }
    m_valueName = Field(name);
    m_valueClass = Field(className);
    m_declaredCount = count;
    m_blockLine = line;
    m_block.clear();
    return true;
}

bool CSourcesFileReader::EndValue()
{
    if (int(m_block.size()) != m_declaredCount) {
        SyntaxError(m_blockLine);
        return false;
    }
    // A name that already has data keeps it; the new block has its count checked and is then
    // dropped.
    if (!m_dispatcher.FindExtraData(m_valueName)) {
        std::unique_ptr<CExtraDispatcherData> data = CExtraDispatcherData::Create(m_valueClass);
        data->SetData(m_block.data(), m_block.size());
        m_dispatcher.SetExtraData(m_valueName, std::move(data));
    }
    m_block.clear();
    return true;
}

bool CDispatcher::Load(const std::string& path)
{
    Reset();
    if (g_loading) {
        return false;
    }
    // Stays set until the reader returns, so a Load called on any dispatcher in the meantime gives
    // false.
    g_loading = this;
    CSourcesFileReader reader(*this);
    const bool ok = reader.Load(path);
    g_loading = nullptr;
    // Copied on success too, which replaces the message and line of an earlier failed load.
    m_parserMessage = reader.GetMessage();
    m_parserLine = reader.GetLine();
    if (!ok) {
        // What the parser built before the error is dropped, so that no half-read tree remains.
        Reset();
        return false;
    }
    // Run only now that the whole file is in: the writer puts the ABB and PXOVQ settings after the
    // sources, so during the parse they are not known yet.
    SetupAbbRanges();
    ResolvePxovqSub();
    AggregateConfigFlags();
    return true;
}

std::string CSourcesFileWriter::Text() const
{
    const CDispatcher& d = m_dispatcher;
    std::string out = "#\n#\n#ZENNORITH SOURCES CONFIGURATION\n#\n#\n\n";
    // VERSION leads the file because CheckVersion refuses until it has been read.
    AppendFormat(out, "VERSION = %d\nCONFIG = %s\nMAX_EVENTS_COUNT = %s\n\n", CSourcesFileReader::kVersion,
                 FileInt(d.GetConfigNumber()).c_str(), FileInt(d.GetMaxEventsCount()).c_str());

    if (!d.IndexNumbers().empty()) {
        // The pairs are turned round to sort by number, then by name, so the list does not depend
        // on the order of IndexNumbers(): 2 "b", 1 "z", 1 "a" comes out as 1 "a", 1 "z", 2 "b".
        std::vector<std::pair<int, std::string>> names;
        for (const auto& [name, number] : d.IndexNumbers()) {
            names.emplace_back(number, name);
        }
        std::sort(names.begin(), names.end());
        out += "INDEXES = {\n";
        for (const auto& [number, name] : names) {
            AppendFormat(out, "  \"%s\" -> %s\n", name.c_str(), FileInt(number).c_str());
        }
        out += "}\n\n";
    }
    if (!d.Mains().empty()) {
        out += "SOURCES = {\n";
        for (const auto& main : d.Mains()) {
            main->Write(out);
        }
        out += "}\n\n";
    }
    // One non-zero number is enough; with both 0 the whole section is left out, letters and counts
    // included.
    if (d.GetAbbSourceMain() != 0 || d.GetAbbSourceSub() != 0) {
        AppendFormat(out, "ABB = {\n  SOURCE = %s, %s\n  ANALOG = \"%c\", %s\n  DIGITAL = \"%c\", %s\n}\n\n",
                     FileInt(d.GetAbbSourceMain()).c_str(), FileInt(d.GetAbbSourceSub()).c_str(),
                     d.GetAbbAnalogLetter(), FileInt(d.GetAbbAnalogCount()).c_str(), d.GetAbbDigitalLetter(),
                     FileInt(d.GetAbbDigitalCount()).c_str());
    }
    if (!d.PxovqMap().empty()) {
        AppendFormat(out, "PXOVQ = {\n  SOURCE = %s, %s\n", FileInt(d.GetPxovqSourceMain()).c_str(),
                     FileInt(d.GetPxovqSourceSub()).c_str());
        for (const auto& [address, source] : d.PxovqMap()) {
            // The number after the arrow is computed from the address by Key(), not taken from the
            // mapped source.
            AppendFormat(out, "  (%s,%s,%s,%s,%s) -> %s\n", FileInt(address.central).c_str(),
                         FileInt(address.loop).c_str(), FileInt(address.section).c_str(),
                         FileInt(address.address).c_str(), FileInt(address.subAddress).c_str(),
                         FileInt(address.Key()).c_str());
        }
        out += "}\n\n";
    }
    if (!d.NorcontrolTexts().empty()) {
        AppendFormat(out, "NORCONTROL = {\n  SOURCE = %s, %s\n", FileInt(d.GetNorcontrolSourceMain()).c_str(),
                     FileInt(d.GetNorcontrolSourceSub()).c_str());
        for (const auto& [tag, text] : d.NorcontrolTexts()) {
            AppendFormat(out, "  \"%s\" -> \"%s\"\n", tag.c_str(), text.c_str());
        }
        out += "}\n\n";
    }
    // Data of a class the reader cannot make would keep the VDB from opening again, so it stays out.
    std::vector<const std::pair<const std::string, std::unique_ptr<CExtraDispatcherData>>*> readable;
    for (const auto& entry : d.ExtraData()) {
        if (CExtraDispatcherData::IsRegistered(entry.second->GetClassName())) {
            readable.push_back(&entry);
        }
    }
    // Asked of the filtered list, so that a dispatcher holding only unregistered classes does not
    // get an empty section.
    if (!readable.empty()) {
        out += "MAP EXTRA = {\n";
        for (const auto* entry : readable) {
            const std::string& name = entry->first;
            const CExtraDispatcherData* data = entry->second.get();
            // Fetched once, so that the count in the head and the bytes below come from the same
            // block; EndValue refuses a file in which they differ.
            const std::vector<std::uint8_t> bytes = data->GetData();
            AppendFormat(out, "  VALUE(\"%s\", \"%s\", %d) = {\n", name.c_str(), data->GetClassName().c_str(),
                         int(bytes.size()));
            AppendByteLines(out, bytes, "    ");
            out += "  }\n";
        }
        out += "}\n\n";
    }
    return out;
}

std::string CDispatcher::Write() const
{
    return ToCrLf(CSourcesFileWriter(*this).Text());
}

bool CDispatcher::Save(const std::string& path) const
{
    // Passed on with bare "\n" line ends, whereas Write converts them itself.
    return SaveTextFile(path, CSourcesFileWriter(*this).Text());
}
