// Any bytes as a text-file channel: the first 268 as its parameter block (filled with zeros when the
// input is shorter), the rest as the user's text file. A block the reader takes writes back to the same
// settings; a channel made from the block's own name never opens the file that lies beside the VDB's
// data directory; the file, named by its place in the data directory with the block's separator, is
// read and played at each of its time stamps without reading outside what the channel owns.
#include "channels/ch_text_file.h"
#include "core/sources.h"
#include "events/event.h"
#include "scratch_folder.h"
#include "support/channel_world.h"
#include "support/expect_message_boxes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path& DataDirectory()
{
    static const fs::path data = [] {
        const fs::path made = ScratchFolder("text_file_channel") / "data";
        fs::create_directories(made);
        std::ofstream(made.parent_path() / "outside.txt", std::ios::binary)
            << "DATE\tTIME\tOUTSIDE\n1/2/05\t12:00:00.000\t1\n";
        return made;
    }();
    return data;
}

ChannelWorld& World()
{
    static ChannelWorld* world = [] {
        auto* made = new ChannelWorld;
        made->vdb.dataDirectory = DataDirectory().string();
        return made;
    }();
    return *world;
}

CChTextFile* Make(const std::vector<std::uint8_t>& block)
{
    SOURCES none;
    return static_cast<CChTextFile*>(
        World().list->CreateChannel("TEXTFILE", none, "text file", {}, block, {}, nullptr, 0, -1));
}

void Play(CChTextFile& channel)
{
    const int count = int(channel.GetTimeTable().size());
    for (const CChTextFile::TimeEntry& entry : channel.GetTimeTable()) {
        const int found = channel.FindLine(entry.time, 0);
        Require(found >= -1 && found < count);
        const std::unique_ptr<CEvent> position(CEvent::CEventCommand(entry.time, POS));
        channel.ProcessEvent(position.get());
        Require(channel.GetLastPlayed() >= -1 && channel.GetLastPlayed() < count);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ExpectMessageBoxes damagedFilesAreReported;
    ChannelWorld& world = World();
    world.ui.boxes.clear();
    world.ui.calls.clear();
    std::vector<std::uint8_t> block(data, data + std::min(size, CTextFileParams::kSize));
    block.resize(CTextFileParams::kSize, 0);
    const std::string text(reinterpret_cast<const char*>(data) + std::min(size, CTextFileParams::kSize),
                           size - std::min(size, CTextFileParams::kSize));
    std::ofstream(DataDirectory() / "data.txt", std::ios::binary | std::ios::trunc) << text;

    CTextFileParams params;
    if (!params.Read(block)) {
        return 0;
    }
    CTextFileParams again;
    Require(again.Read(params.Write()) && again.fileName == params.fileName &&
            again.separator == params.separator && again.second == params.second);

    if (CChTextFile* channel = Make(block)) {
        const std::vector<std::string>& columns = channel->GetColumnNames();
        Require(std::find(columns.begin(), columns.end(), "OUTSIDE") == columns.end() ||
                text.find("OUTSIDE") != std::string::npos);
        world.list->RemoveChannel(channel);
    }
    params.fileName = "data.txt";
    if (CChTextFile* channel = Make(params.Write())) {
        Play(*channel);
        world.list->RemoveChannel(channel);
    }
    return 0;
}
