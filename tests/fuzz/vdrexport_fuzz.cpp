// Any bytes as a "vdrexport.txt": a faulty file changes neither the source tree nor the VDB, and a
// file without carriage returns reads the same with CR LF line ends. The boxes of refused files are
// expected and dropped.
#include "events/dispatcher.h"
#include "events/recorder_export_reader.h"
#include "scratch_folder.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Outcome
{
    bool read;
    std::string tree;
    std::string identity;
};

// The read over a dispatcher and a VDB that already hold something.
Outcome Read(FakeRoot& root, const std::string& text)
{
    FakeVdb vdb;
    vdb.SetExtraTextA("before");
    vdb.SetNumber(1);
    CDispatcher dispatcher(&root, &vdb);
    dispatcher.SetMainName(5, "Kept");
    dispatcher.SetConfigNumber(1);
    const std::string before = dispatcher.Write();
    const bool read = CRecorderExportReader(dispatcher, &vdb).ReadText(text);
    const std::string identity = vdb.fileIdentifier.value_or("-") + "|" + vdb.vesselIdentifier.value_or("-") +
                                 "|" + std::to_string(vdb.configNumber.value_or(-1));
    if (!read) {
        Require(dispatcher.Write() == before && identity == "before|-|1");
    }
    return {read, dispatcher.Write(), identity};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeUserInterface ui;
    static const ExpectMessageBoxes refusedFilesAreReported;
    static FakeRoot root;
    ui.boxes.clear();
    ui.calls.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Outcome plain = Read(root, text);
    Require(ui.boxes.size() <= 1 && (plain.read ? ui.boxes.empty() : true));
    if (text.find('\r') == std::string::npos) {
        std::string crlf;
        for (const char c : text) {
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        const Outcome again = Read(root, crlf);
        Require(again.read == plain.read && again.tree == plain.tree && again.identity == plain.identity);
    }
    return 0;
}
