#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

class CEvent;
class CEventQueue;
class CDispEl;

// Decodes an event of its type: takes over the event (deletes it or hands it back to the queue, with
// any derived events) and returns true.
using EventDecodeFn = bool (*)(CEvent* event, CEventQueue& queue);
// Gives the display name of a source-tree element of its type; leaves the text empty when it has none.
using EventSubNameFn = void (*)(std::string& text, CDispEl* element);

// One registered event type. A module fills a whole record (index 0, group-code count 0) and the
// registry copies it.
struct CEventTypeRecord
{
    int index = 0; // 0 marks an entry that is not live
    int baseType = 0;
    EventDecodeFn decode = nullptr;
    EventSubNameFn subName = nullptr;
    int valueKind = 0;           // CEventValueKinds
    int displayWidth = 0;        // -1 when not fixed
    int decimals = 0;            // negative when none is given
    std::array<int, 3> groups{}; // event-group codes, used ones first
    int unit = 0;                // CEventUnits
    std::string name;
    std::string description;
    int channelType = 0;
    std::string valueFormat;
    std::string displayMask;
    int groupCount = 0; // leading non-zero group codes, set by Finalise
};

struct CEventHandlerEntry
{
    EventDecodeFn handler = nullptr;
    std::string name;
};

// The event-type registry. Indexes identify types everywhere (events, sources, channels, files);
// 0 is the built-in "NULL" entry and the answer of a failed lookup.
class IEventTypes
{
public:
    virtual int Register(const CEventTypeRecord& record, bool replace) = 0;
    virtual bool SetValue(int index, EventDecodeFn decode) = 0;
    virtual bool ClearEntry(int index) = 0;
    virtual int GetCount() const = 0;
    virtual int FindByName(const std::string& name) const = 0;
    virtual const char* GetDescription(int index) const = 0;
    virtual const char* GetName(int index) const = 0;
    virtual int GetRecordIntB(int index) const = 0; // value kind
    virtual int GetUnit(int index) const = 0;
    virtual const char* GetUnitCodeOf(int index) const = 0;
    virtual const char* GetUnitSymbolOf(int index) const = 0;
    virtual int GetKeyCount(int index) const = 0;
    virtual int GetRecordIntD(int index) const = 0;         // decimals
    virtual int GetRecordIntC(int index) const = 0;         // display width
    virtual const char* GetSecondText(int index) const = 0; // display mask
    virtual const char* GetFirstText(int index) const = 0;  // value format
    virtual int GetKey(int index, int position) const = 0;
    // The entry itself, live or not; its address stays valid while the registry grows. Its handler is
    // changed through SetValue, which renews the stamp.
    virtual CEventTypeRecord* GetRecord(int index) = 0;
    virtual bool HasKey(int index, int groupCode) const = 0;
    virtual int First() const = 0;
    virtual int Next(int index) const = 0;
    virtual EventDecodeFn GetHandler(int index) const = 0;
    // Renewed by every change that may change what GetHandler gives (Register, SetValue, ClearEntry),
    // and never the same in two registries: handlers asked for under one stamp hold while it stays.
    virtual std::uint64_t GetHandlerStamp() const = 0;
    virtual int GetBaseType(int index) const = 0;
    virtual bool Dump(const std::filesystem::path& path) const = 0;
    virtual int GetUnitCount() const = 0;
    virtual const char* GetUnitSymbol(int unit) const = 0;
    virtual const char* GetUnitCode(int unit) const = 0;
    virtual int FindUnit(const std::string& code) const = 0;
    virtual int NextUnit(int unit) const = 0;
    virtual int GetValueKindCount() const = 0;
    virtual const char* GetValueKindName(int kind) const = 0;
    virtual const char* GetValueKindCode(int kind) const = 0;
    virtual int FindValueKind(const std::string& code) const = 0;
    virtual int NextValueKind(int kind) const = 0;
    virtual bool AddHandler(const std::string& name, EventDecodeFn handler) = 0;
    virtual EventDecodeFn FindHandler(const std::string& name) const = 0;
    virtual void Finalise() = 0;

protected:
    ~IEventTypes() = default;
};

class CEventTypes final : public IEventTypes
{
public:
    CEventTypes();

    int Register(const CEventTypeRecord& record, bool replace) override;
    bool SetValue(int index, EventDecodeFn decode) override;
    bool ClearEntry(int index) override;
    int GetCount() const override;
    int FindByName(const std::string& name) const override;
    const char* GetDescription(int index) const override;
    const char* GetName(int index) const override;
    int GetRecordIntB(int index) const override;
    int GetUnit(int index) const override;
    const char* GetUnitCodeOf(int index) const override;
    const char* GetUnitSymbolOf(int index) const override;
    int GetKeyCount(int index) const override;
    int GetRecordIntD(int index) const override;
    int GetRecordIntC(int index) const override;
    const char* GetSecondText(int index) const override;
    const char* GetFirstText(int index) const override;
    int GetKey(int index, int position) const override;
    CEventTypeRecord* GetRecord(int index) override;
    bool HasKey(int index, int groupCode) const override;
    int First() const override;
    int Next(int index) const override;
    EventDecodeFn GetHandler(int index) const override;
    std::uint64_t GetHandlerStamp() const override { return m_handlerStamp; }
    int GetBaseType(int index) const override;
    bool Dump(const std::filesystem::path& path) const override;
    int GetUnitCount() const override;
    const char* GetUnitSymbol(int unit) const override;
    const char* GetUnitCode(int unit) const override;
    int FindUnit(const std::string& code) const override;
    int NextUnit(int unit) const override;
    int GetValueKindCount() const override;
    const char* GetValueKindName(int kind) const override;
    const char* GetValueKindCode(int kind) const override;
    int FindValueKind(const std::string& code) const override;
    int NextValueKind(int kind) const override;
    bool AddHandler(const std::string& name, EventDecodeFn handler) override;
    EventDecodeFn FindHandler(const std::string& name) const override;
    void Finalise() override;

private:
    // A live entry, or null for an index out of range or a cleared entry.
    const CEventTypeRecord* Live(int index) const;

    // A deque keeps every record in place while it grows: sources keep record addresses.
    std::deque<CEventTypeRecord> m_types;
    std::vector<CEventHandlerEntry> m_handlers;
    std::uint64_t m_handlerStamp;
};
