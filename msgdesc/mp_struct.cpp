/*
 * Fills the catalogue of messages and channels from description files or text, dumps it again and
 * links event types to messages and fields. Both read entry points note the source's name and then
 * share Read, which runs the parser on this catalogue and reports errors in a message box. Reading
 * adds messages without building their expressions; CompileAllPatterns does that as a separate
 * step.
 */
#include "msgdesc/mp_struct.h"

#include "core/izennorith.h"
#include "msgdesc/msginfo_reader.h"
#include "platform/crlf_text_file.h"
#include "platform/message_box.h"

#include <memory>

namespace {

// The first catalogue made takes this place. When it goes, another one already alive does not move
// up; only one constructed afterwards can.
CMP_Struct* g_current = nullptr;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

CMP_Struct::CMP_Struct()
{
    if (g_current == nullptr) {
        g_current = this;
    }
}

CMP_Struct::~CMP_Struct()
{
    // The decode callbacks stay registered; they must not reach a catalogue that is going away.
    if (g_current == this) {
        g_current = nullptr;
    }
}

CMP_Struct* CMP_Struct::Current()
{
    return g_current;
}

bool CMP_Struct::ReadMessageDescriptions(const std::string& path)
{
    // Set before the file is opened, because the error text in Read uses it.
    m_fileName = path;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        AppMessageBox("Failed to open \"" + path + "\"", MessageIcon::Error);
        return false;
    }
    return Read(file.get(), {});
}

bool CMP_Struct::ReadMessageDescriptionsText(std::string_view text, const std::string& name)
{
    m_fileName = name;
    // A null file goes with the text in memory.
    return Read(nullptr, text);
}

bool CMP_Struct::Read(std::FILE* file, std::string_view text)
{
    CMsgInfoReader reader(*this);
    if (reader.Read(file, text)) {
        return true;
    }
    std::string message = "Error while parsing events configuration\nFile: " + m_fileName + "\n";
    // A file that could not be read to its end says why.
    if (!reader.GetReadError().empty()) {
        message += reader.GetReadError() + "\n";
    }
    AppMessageBox(message, MessageIcon::Error);
    return false;
}

std::string CMP_Struct::DumpText() const
{
    std::string text;
    for (const auto& channel : m_channels) {
        channel->Print({}, text);
    }
    for (const auto& message : m_messages) {
        message->Print({}, text);
    }
    return text;
}

bool CMP_Struct::WriteMessageDescriptions(const std::string& path) const
{
    CCrLfTextFile file;
    if (!file.Replace(path)) {
        return false;
    }
    file.Write(DumpText());
    // The result of Close decides whether the write counts as done.
    return file.Close();
}

bool CMP_Struct::CompileAllPatterns()
{
    for (const auto& message : m_messages) {
        // The result is dropped so that one bad description does not stop the others; HasPattern
        // tells which messages have an expression.
        message->BuildPattern();
    }
    return true;
}

void CMP_Struct::RegisterMessageType(int eventType, CMP_Message* message)
{
    // Unlike the assignment in SetFieldType, emplace leaves an existing entry alone. Both maps
    // hold plain pointers and own nothing.
    m_messageTypes.emplace(eventType, message);
}

CMP_Message* CMP_Struct::FindMessageType(int eventType) const
{
    const auto it = m_messageTypes.find(eventType);
    return it == m_messageTypes.end() ? nullptr : it->second;
}

void CMP_Struct::SetFieldType(int eventType, CMP_Field* field)
{
    m_fieldTypes[eventType] = field;
}

CMP_Field* CMP_Struct::FindFieldType(int eventType) const
{
    const auto it = m_fieldTypes.find(eventType);
    return it == m_fieldTypes.end() ? nullptr : it->second;
}

CDispatcher* CMP_Struct::GetDispatcher() const
{
    // Null until SetRoot has been given a root.
    return m_root != nullptr ? m_root->GetDispatcher() : nullptr;
}

CMP_ChannelInfo* CMP_Struct::AddChannel()
{
    m_channels.push_back(std::make_unique<CMP_ChannelInfo>());
    // The vector owns the object through a unique_ptr, so this pointer stays valid as more
    // channels are added.
    return m_channels.back().get();
}
