/*
 * Gives code under test a VDB without files behind it. The public members hold its state: a test
 * assigns them and the getters return their current values. Open and Close only flip a flag, and
 * the setters for the source address, the identifiers and the number store their argument for
 * inspection. The remaining disk operations do nothing, and those that return a bool return false.
 */
#pragma once

#include "core/ivdb.h"

#include <optional>
#include <string>

class CDispatcher;

// A VDB with a dispatcher, a time index, a channel list and a data directory of the test's and an open
// flag the test sets; it reads and writes nothing.
class FakeVdb : public IVdb
{
public:
    explicit FakeVdb(CDispatcher* dispatcher = nullptr) : dispatcher(dispatcher) {}

    // Drops its arguments; name and the directories change only when the test assigns them.
    void SetIdentity(const std::string&, const std::string&, const std::string&, const std::string&, bool,
                     const std::string&) override
    {}
    bool Import() override { return false; }
    std::vector<std::string> GetImportErrors() const override { return {}; }
    void ImportTextFiles() override {}
    bool SaveConfiguration(const std::string&) override { return false; }
    // The assignment is also the result, so opening succeeds each time.
    bool Open() override { return open = true; }
    void Close() override { open = false; }
    CDispatcher* GetDispatcher() override { return dispatcher; }
    CEventGroups* GetEventGroups() override { return nullptr; }
    IEventLoader* GetEventLoader() override { return eventLoader; }
    CTimeIndexTable* GetTimeTable() override { return timeTable; }
    CMessageFilter* GetMessageFilter() override { return nullptr; }
    IVdbChannelsList* GetChannelsList() override { return channels; }
    IPostScanFilter* GetPostScanFilter() override { return nullptr; }
    bool IsOpen() const override { return open; }
    void SetSourceAddress(const CSourceAddress& address) override { sourceAddress = address; }
    void SetExtraTextA(const std::string& id) override { fileIdentifier = id; }
    void SetExtraTextB(const std::string& id) override { vesselIdentifier = id; }
    void SetNumber(int number) override { configNumber = number; }
    bool CopyTo(const std::string&) override { return false; }
    // The counters passed by reference keep the caller's values.
    bool ScanHourDirectories(CTimeValue, CTimeValue, std::uint64_t&, std::int64_t&, std::uint64_t,
                             std::uint64_t&, const ProgressCallback&, const std::string&) override
    {
        return false;
    }
    bool WriteAisLimit(CTimeValue) override { return false; }
    bool ReadAisLimit(CTimeValue&) override { return false; }
    const std::string& GetText1() const override { return name; }
    // This, GetText3 and GetDirectoryPath return the same member, so assigning text changes all
    // three answers.
    const std::string& GetText2() const override { return text; }
    const std::string& GetText3() const override { return text; }
    const std::string& GetDirectory() const override { return directory; }
    const std::string& GetDirectoryPath() const override { return text; }
    // Neither this nor GetSecondDirectoryPath is derived from the other, so a test that needs both
    // sets both.
    const std::string& GetSecondDirectory() const override { return dataDirectory; }
    const std::string& GetSecondDirectoryPath() const override { return dataDirectoryPath; }

    // The pointers are borrowed: the fake never deletes them, so the test must keep the objects
    // alive while the fake is in use.
    CDispatcher* dispatcher;
    IVdbChannelsList* channels = nullptr;
    IEventLoader* eventLoader = nullptr;
    CTimeIndexTable* timeTable = nullptr;
    // With its trailing '/'.
    std::string dataDirectoryPath;
    // Starts open, so a test of the closed state must call Close or clear the flag.
    bool open = true;
    // These four stay empty until their setter runs, which lets a test tell a call with an empty
    // string or 0 from no call.
    std::optional<CSourceAddress> sourceAddress;
    std::optional<std::string> fileIdentifier;
    std::optional<std::string> vesselIdentifier;
    std::optional<int> configNumber;
    std::string text;
    // The identity a VDB row is found by.
    std::string name;
    std::string directory;
    std::string dataDirectory;
};
