// Any bytes as a "databases.znr": the list reads without crashing, and what it takes writes back as a
// file that reads again whole, to the same rows, and writes again to the same bytes. The store lies in
// memory and the boxes of damaged files are expected, so a run is quick and quiet.
#include "platform/crlf_text_file.h"
#include "root/vdb_list.h"
#include "scratch_folder.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& Store()
{
    return ScratchFolder("vdb_list");
}

std::string Bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeUserInterface ui;
    static const ExpectMessageBoxes quiet;
    static FakeRoot root;
    ui.boxes.clear();
    ui.calls.clear();
    fs::remove_all(Store());
    fs::create_directories(Store());
    root.directory = Store().string();
    const fs::path file = Store() / CVDBList::kFileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    CVDBList list(&root);
    if (!list.Read()) {
        Require(!list.IsLoaded() && list.GetCount() == 0 && !list.Write());
        return 0;
    }
    Require(list.Write());
    const std::string written = Bytes(file);
    Require(written == ToCrLf(list.FileText()));
    ui.boxes.clear();
    CVDBList again(&root);
    Require(again.Read() && ui.boxes.empty() && again.GetCount() == list.GetCount());
    for (VdbPosition a = list.GetHeadPosition(), b = again.GetHeadPosition(); a;
         list.GetNext(a), again.GetNext(b)) {
        Require(b && a->directory == b->directory && a->number == b->number &&
                a->identifier == b->identifier);
    }
    Require(again.Write() && Bytes(file) == written);
    return 0;
}
