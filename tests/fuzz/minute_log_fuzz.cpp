// Any bytes as a minute's log, decoded by every built-in module over a VDB whose data directory holds
// a site's files (ABB channel lists, "VDR.dat", "pxovqconfig.txt", "psaebar-config.txt"): the
// proprietary sentences, the AIS messages and the described sentences reach their decoders and the
// tables they read. Nothing may read or write outside what it owns; every event that leaves the loop
// has a registered type, a value of that type's kind and a data position inside its text; every event
// is freed.
#include "app/builtin_modules.h"
#include "core/event_value_kinds.h"
#include "events/event_queue.h"
#include "fuzz_input.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Readers take buffers of many KiB per file: no filling of new blocks, and a smaller quarantine for
// freed ones, keep a run quick while it still catches a use after free.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

namespace {

const char* const kSiteFiles[][2] = {
    {"abb_ana.txt", "C\r\nPump 1\r\nPump 2\r\nFan\r\n"},
    {"abb_dig.txt", "F\r\nValve\r\nDoor\r\n"},
    {"VDR.dat", "Norcontrol tag list\r\n# TT01   / Main engine temperature\r\n# PP02   / Lube oil\r\n\r\n"},
    {"psaebar-config.txt", "address(2) = {\r\n  alarm(1) = \"Fire door\"\r\n  alarm(8) = \"Bilge\"\r\n}\r\n"},
    {"pxovqconfig.txt", "central 1 = {\r\n  loop 3 = {\r\n    address 7.2 = { objectType = 15 objectName = "
                        "\"D7\" objectText = \"Door 7\" activeMask = 0x100 activeState = 0x100 activeText = "
                        "\"Open\" deactiveText = \"Closed\" }\r\n    address 7.0 = { objectType = 512 "
                        "objectName = \"C7\" }\r\n  }\r\n}\r\n"},
};

// Every built-in module, each initialised once what it waits for is there, as the root does it. The
// message-description parser installs the stock descriptions in the configuration folder.
void InitModules(FakeRoot& root)
{
    root.directory = (ScratchFolder("minute_log") / "configuration").string();
    std::filesystem::create_directories(root.directory);
    std::vector<IVdrModule*> waiting;
    for (const ModuleCreator& create : BuiltinModules()) {
        waiting.push_back(create());
    }
    while (!waiting.empty()) {
        const std::size_t before = waiting.size();
        std::erase_if(waiting, [&](IVdrModule* module) { return module->Init(&root); });
        Require(waiting.size() < before);
    }
    root.eventTypes.Finalise();
    root.channelTypes.Finalise();
}

FakeRoot& Root()
{
    static FakeRoot* root = [] {
        auto* made = new FakeRoot;
        InitModules(*made);
        auto* vdb = new FakeVdb(&made->dispatcher);
        for (const auto& [name, text] : kSiteFiles) {
            WriteInput("minute_log", name, text);
        }
        vdb->dataDirectory = ScratchFolder("minute_log").string();
        vdb->dataDirectoryPath = vdb->dataDirectory + "/";
        made->vdb = vdb;
        return made;
    }();
    return *root;
}

void Check(const CEvent& event, const IEventTypes& types)
{
    Require(event.address.eventType > 0 && event.address.eventType < types.GetCount());
    switch (types.GetRecordIntB(event.address.eventType)) {
    case VALUE_DBL:
        Require(event.GetValueSize() == sizeof(double));
        break;
    case VALUE_LOG:
        Require(event.GetValueSize() == 1);
        break;
    default:
        break;
    }
    if (const char* data = event.GetData()) {
        const char* text = event.GetRawText();
        Require(data >= text && data < text + event.GetTextSize());
    }
}

} // namespace

// The AIS decoder reports characters outside the armouring on the standard output: not the run's.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Require(std::freopen("/dev/null", "w", stdout) != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FakeRoot& root = Root();
    QuietUserInterface();
    root.dispatcher.Reset();
    CEventQueue queue(true, &root);
    queue.AddLine("5,0,20240305,101500.000");
    // Each line as it stands, and as the sentence of a record of the sources the site files name.
    const std::string_view input = InputText(bytes, size);
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string line(input.substr(start, end - start));
        if (line.find('\0') == std::string::npos) {
            queue.AddLine(line.c_str());
            queue.AddLine(("13,5,1,2," + line).c_str());
        }
        start = end + 1;
    }
    queue.Resolve();
    for (CEvent* event = nullptr; queue.RemoveHead(event);) {
        Check(*event, root.eventTypes);
        delete event;
    }
    return 0;
}
