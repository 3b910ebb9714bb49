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

std::string g_message;
int g_line = 0;
const CDispatcher* g_loading = nullptr;

// Names, comments, formats and texts keep their first 63 bytes; event-type names are read whole.
std::string Field(const char* text)
{
    return std::string(text).substr(0, 63);
}

} // namespace

const std::string& GetSourcesParserMessage()
{
    return g_message;
}

int GetSourcesParserLine()
{
    return g_line;
}

CSourcesFileReader::CSourcesFileReader(CDispatcher& dispatcher) : dispatcher_(dispatcher) {}

CSourcesFileReader::~CSourcesFileReader() = default;

bool CSourcesFileReader::Read(std::FILE* file)
{
    g_message.clear();
    g_line = 0;
    yyscan_t scanner = nullptr;
    if (srcconf_lex_init(&scanner) != 0) {
        Fail(std::strerror(errno), 0);
        return false;
    }
    srcconf_set_in(file, scanner);
    int result = 1;
    try {
        result = srcconf_parse(*this, scanner);
    } catch (const std::exception&) {
        SyntaxError(srcconf_get_lineno(scanner));
        result = 1;
    }
    srcconf_lex_destroy(scanner);
    if (result == 2) {
        SyntaxError(g_line);
    }
    return result == 0;
}

void CSourcesFileReader::Fail(const std::string& message, int line)
{
    g_message = message;
    g_line = line;
}

bool CSourcesFileReader::SetVersion(int version, int line)
{
    versionSeen_ = true;
    versionOk_ = version == kVersion;
    if (!versionOk_) {
        Fail(kBadVersion, line);
    }
    return versionOk_;
}

bool CSourcesFileReader::CheckVersion(int line)
{
    if (!versionSeen_ || !versionOk_) {
        Fail(kOldVersion, line);
        return false;
    }
    return true;
}

void CSourcesFileReader::SyntaxError(int line)
{
    g_message.clear();
    g_line = line;
    ErrorBox(std::string(kParserFailed).append("\nLine ").append(std::to_string(line)));
}

void CSourcesFileReader::SetConfig(int number)
{
    dispatcher_.SetConfigNumber(number);
}

void CSourcesFileReader::SetMaxEventsCount(int count)
{
    dispatcher_.SetMaxEventsCount(count);
}

void CSourcesFileReader::RegisterIndexName(const char* name, int number)
{
    dispatcher_.RegisterIndexName(Field(name), number);
}

void CSourcesFileReader::BeginMain(int number)
{
    main_ = dispatcher_.GetOrCreateMain(number);
}

void CSourcesFileReader::SetMainName(const char* name)
{
    main_->SetName(Field(name));
}

void CSourcesFileReader::BeginSub(int number)
{
    sub_ = dispatcher_.GetOrCreateSub(main_->GetNumber(), number);
}

void CSourcesFileReader::SetSubName(const char* name)
{
    sub_->SetName(Field(name));
}

void CSourcesFileReader::SetSubComment(const char* comment)
{
    sub_->SetComment(Field(comment));
}

void CSourcesFileReader::BeginIndex(int number)
{
    index_ = dispatcher_.GetOrCreateIndex(main_->GetNumber(), sub_->GetNumber(), number);
}

void CSourcesFileReader::SetIndexName(const char* name)
{
    index_->SetName(Field(name));
}

void CSourcesFileReader::BeginEvent(const char* typeName)
{
    IEventTypes* types = dispatcher_.GetEventTypes();
    CSourceAddress address;
    address.mainSource = main_->GetNumber();
    address.subSource = sub_->GetNumber();
    address.index = index_->GetNumber();
    address.eventType = types ? types->FindByName(typeName) : 0;
    // While the file is read the ABB tables are not built yet, so ABB sources are made directly.
    const bool abb = address.eventType != 0 && (address.eventType == types->FindByName("PABB_ANA") ||
                                                address.eventType == types->FindByName("PABB_DIG"));
    source_ =
        abb ? dispatcher_.GetOrCreateEventSourceDirect(address) : dispatcher_.GetOrCreateEventSource(address);
}

void CSourcesFileReader::BeginExtra(int count, int line)
{
    declaredCount_ = count;
    blockLine_ = line;
    block_.clear();
}

bool CSourcesFileReader::EndExtra()
{
    if (int(block_.size()) != declaredCount_) {
        SyntaxError(blockLine_);
        return false;
    }
    if (source_) {
        source_->SetExtra(std::move(block_));
    }
    block_.clear();
    return true;
}

void CSourcesFileReader::AddByte(int value)
{
    block_.push_back(std::uint8_t(value & 0xFF));
}

void CSourcesFileReader::SetBounds(double min, double max)
{
    if (source_) {
        source_->UpdateBounds(min);
        source_->UpdateBounds(max);
    }
}

void CSourcesFileReader::SetGraph(int penWidth, int red, int green, int blue, int penStyle, int layer,
                                  bool hidden)
{
    CGraphSettings* graph = source_ ? source_->GetGraphSettings() : nullptr;
    if (!graph) {
        return;
    }
    graph->penWidth = penWidth;
    graph->colour = (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
    graph->penStyle = penStyle;
    graph->layer = layer;
    graph->hiddenInGraph = hidden;
}

void CSourcesFileReader::SetSwitch(int noData, int stateOne, int stateZero)
{
    if (CSwitchSettings* settings = source_ ? source_->GetSwitchSettings() : nullptr) {
        *settings = CSwitchSettings{noData, stateOne, stateZero};
    }
}

void CSourcesFileReader::SetConfigFlags(bool diff, bool curr)
{
    if (source_ && diff) {
        source_->SetDiff();
    }
    if (source_ && curr) {
        source_->SetCurr();
    }
}

void CSourcesFileReader::SetFormat(const char* format)
{
    if (source_) {
        source_->SetFormat(Field(format));
    }
}

void CSourcesFileReader::SetHidden(bool hidden)
{
    if (source_) {
        source_->SetHidden(hidden);
    }
}

void CSourcesFileReader::SetAbbSource(int main, int sub)
{
    dispatcher_.SetAbbSource(main, sub);
}

void CSourcesFileReader::SetAbbAnalog(const char* letter, int count)
{
    dispatcher_.SetAbbAnalog(letter[0], count);
}

void CSourcesFileReader::SetAbbDigital(const char* letter, int count)
{
    dispatcher_.SetAbbDigital(letter[0], count);
}

void CSourcesFileReader::SetPxovqSource(int main, int sub)
{
    dispatcher_.SetPxovqSource(main, sub);
    dispatcher_.ResolvePxovqSub();
}

void CSourcesFileReader::AddPxovqMapping(int central, int loop, int section, int address, int subAddress,
                                         int key)
{
    dispatcher_.AddPxovqMapping(central, loop, section, address, subAddress, key);
}

void CSourcesFileReader::SetNorcontrolSource(int main, int sub)
{
    dispatcher_.SetNorcontrolSource(main, sub);
}

void CSourcesFileReader::SetNorcontrolText(const char* tag, const char* text)
{
    dispatcher_.SetNorcontrolText(Field(tag), Field(text));
}

bool CSourcesFileReader::BeginValue(const char* name, const char* className, int count, int line)
{
    if (!CExtraDispatcherData::IsRegistered(Field(className))) {
        Fail(kBadClass, line);
        return false;
    }
    valueName_ = Field(name);
    valueClass_ = Field(className);
    declaredCount_ = count;
    blockLine_ = line;
    block_.clear();
    return true;
}

bool CSourcesFileReader::EndValue()
{
    if (int(block_.size()) != declaredCount_) {
        SyntaxError(blockLine_);
        return false;
    }
    if (!dispatcher_.FindExtraData(valueName_)) {
        std::unique_ptr<CExtraDispatcherData> data = CExtraDispatcherData::Create(valueClass_);
        data->SetData(block_.data(), block_.size());
        dispatcher_.SetExtraData(valueName_, std::move(data));
    }
    block_.clear();
    return true;
}

bool CDispatcher::Load(const std::string& path)
{
    Reset();
    if (g_loading) {
        return false;
    }
    // A VDB without the file has no sources yet; one whose file cannot be read must not open empty,
    // or the next save would lose its tree.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    g_message.clear();
    g_line = 0;
    if (status.type() == std::filesystem::file_type::not_found) {
        return true;
    }
    std::FILE* file =
        status.type() == std::filesystem::file_type::regular ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!file) {
        g_message = path + "\n" + std::strerror(error ? error.value() : errno ? errno : EISDIR);
        return false;
    }
    g_loading = this;
    CSourcesFileReader reader(*this);
    const bool ok = reader.Read(file);
    std::fclose(file);
    g_loading = nullptr;
    if (!ok) {
        Reset();
        return false;
    }
    SetupAbbRanges();
    ResolvePxovqSub();
    AggregateConfigFlags();
    return true;
}

std::string CDispatcher::Text() const
{
    std::string out = "#\n#\n#ZENNORITH SOURCES CONFIGURATION\n#\n#\n\n";
    AppendFormat(out, "VERSION = %d\nCONFIG = %s\nMAX_EVENTS_COUNT = %s\n\n", CSourcesFileReader::kVersion,
                 FileInt(configNumber_).c_str(), FileInt(maxEventsCount_).c_str());

    if (!indexNumbers_.empty()) {
        std::vector<std::pair<int, std::string>> names;
        for (const auto& [name, number] : indexNumbers_) {
            names.emplace_back(number, name);
        }
        std::sort(names.begin(), names.end());
        out += "INDEXES = {\n";
        for (const auto& [number, name] : names) {
            AppendFormat(out, "  \"%s\" -> %s\n", name.c_str(), FileInt(number).c_str());
        }
        out += "}\n\n";
    }
    if (!mains_.empty()) {
        out += "SOURCES = {\n";
        for (const auto& main : mains_) {
            main->Write(out);
        }
        out += "}\n\n";
    }
    if (abbMain_ != 0 || abbSub_ != 0) {
        AppendFormat(out, "ABB = {\n  SOURCE = %s, %s\n  ANALOG = \"%c\", %s\n  DIGITAL = \"%c\", %s\n}\n\n",
                     FileInt(abbMain_).c_str(), FileInt(abbSub_).c_str(), abbAnalogLetter_,
                     FileInt(abbAnalogCount_).c_str(), abbDigitalLetter_, FileInt(abbDigitalCount_).c_str());
    }
    if (!pxovqMap_.empty()) {
        AppendFormat(out, "PXOVQ = {\n  SOURCE = %s, %s\n", FileInt(pxovqMain_).c_str(),
                     FileInt(pxovqSubNumber_).c_str());
        for (const auto& [address, source] : pxovqMap_) {
            AppendFormat(out, "  (%s,%s,%s,%s,%s) -> %s\n", FileInt(address.central).c_str(),
                         FileInt(address.loop).c_str(), FileInt(address.section).c_str(),
                         FileInt(address.address).c_str(), FileInt(address.subAddress).c_str(),
                         FileInt(address.Key()).c_str());
        }
        out += "}\n\n";
    }
    if (!norcontrolTexts_.empty()) {
        AppendFormat(out, "NORCONTROL = {\n  SOURCE = %s, %s\n", FileInt(norcontrolMain_).c_str(),
                     FileInt(norcontrolSubNumber_).c_str());
        for (const auto& [tag, text] : norcontrolTexts_) {
            AppendFormat(out, "  \"%s\" -> \"%s\"\n", tag.c_str(), text.c_str());
        }
        out += "}\n\n";
    }
    // Data of a class the reader cannot make would keep the VDB from opening again, so it stays out.
    std::vector<const std::pair<const std::string, std::unique_ptr<CExtraDispatcherData>>*> readable;
    for (const auto& entry : extraData_) {
        if (CExtraDispatcherData::IsRegistered(entry.second->GetClassName())) {
            readable.push_back(&entry);
        }
    }
    if (!readable.empty()) {
        out += "MAP EXTRA = {\n";
        for (const auto* entry : readable) {
            const std::string& name = entry->first;
            const CExtraDispatcherData* data = entry->second.get();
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
    return ToCrLf(Text());
}

bool CDispatcher::Save(const std::string& path) const
{
    CCrLfTextFile file;
    if (!file.Replace(path)) {
        return false;
    }
    file.Write(Text());
    return file.Close();
}
