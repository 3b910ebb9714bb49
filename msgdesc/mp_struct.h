#pragma once

#include "msgdesc/mp_channel_info.h"
#include "msgdesc/mp_message.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CDispatcher;
class IZennorith;

// What a REQUIRE declaration names, which another module must have registered.
enum RequiredKind : int
{
    REQUIRED_CLASS = 0,    // a named channel class
    REQUIRED_PROCFUNC = 1, // a processing handler
    REQUIRED_CHANNEL = 2,  // a channel type
    REQUIRED_MESSAGE = 3,  // an event type
    REQUIRED_KINDS = 4
};

// The catalogue of message descriptions: the messages and channel descriptions read from the
// description files, the names they require, and the links from registered event types back to
// messages and fields. The NMEA parser module owns it; the decode callbacks reach the one made first
// while it lives.
class CMP_Struct
{
public:
    CMP_Struct();
    ~CMP_Struct();
    CMP_Struct(const CMP_Struct&) = delete;
    CMP_Struct& operator=(const CMP_Struct&) = delete;

    static CMP_Struct* Current();

    // Adds what the file describes; false, after its error box, when it cannot be opened or read or
    // holds a syntax error (what was completed before the error stays).
    bool ReadMessageDescriptions(const std::string& path);
    // The same for a text in memory, named by `name` in the error box.
    bool ReadMessageDescriptionsText(std::string_view text, const std::string& name);
    // Writes the dump (CR LF); false when the file cannot be written.
    bool WriteMessageDescriptions(const std::string& path) const;
    // The dump: every channel description, then every message, in catalogue order.
    std::string DumpText() const;
    // Builds every message's expression; a message whose build fails is left without one.
    bool CompileAllPatterns();

    // The first message registered for the type keeps it.
    void RegisterMessageType(int eventType, CMP_Message* message);
    CMP_Message* FindMessageType(int eventType) const;
    // The latest field registered for the type replaces an earlier one.
    void SetFieldType(int eventType, CMP_Field* field);
    CMP_Field* FindFieldType(int eventType) const;

    // The root whose dispatcher numbers the index names of derived events.
    void SetRoot(IZennorith* root) { m_root = root; }
    CDispatcher* GetDispatcher() const;

    void AddMessage(std::unique_ptr<CMP_Message> message) { m_messages.push_back(std::move(message)); }
    CMP_ChannelInfo* AddChannel();
    void AddRequired(RequiredKind kind, const std::string& name) { m_required[kind].push_back(name); }

    const std::vector<std::unique_ptr<CMP_Message>>& GetMessages() const { return m_messages; }
    const std::vector<std::unique_ptr<CMP_ChannelInfo>>& GetChannels() const { return m_channels; }
    std::vector<std::string>& GetRequired(RequiredKind kind) { return m_required[kind]; }
    // The path of the file read last.
    const std::string& GetFileName() const { return m_fileName; }

private:
    bool Read(std::FILE* file, std::string_view text);

    std::vector<std::unique_ptr<CMP_Message>> m_messages;
    std::vector<std::unique_ptr<CMP_ChannelInfo>> m_channels;
    std::unordered_map<int, CMP_Message*> m_messageTypes;
    std::unordered_map<int, CMP_Field*> m_fieldTypes;
    std::array<std::vector<std::string>, REQUIRED_KINDS> m_required;
    std::string m_fileName;
    IZennorith* m_root = nullptr;
};
