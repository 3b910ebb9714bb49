#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "support/expect_message_boxes.h"
#include "support/fake_channel_windows.h"
#include "support/fake_clock.h"
#include "support/fake_import_dialogs.h"
#include "support/fake_playback_display.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"
#include "support/unreadable_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

fs::path LogOf(const fs::path& tree, std::uint32_t key)
{
    return tree / MinuteDirectoryPath(key) / "vdrevent.log";
}

// The log's lines, without their line ends.
Lines ReadLog(const fs::path& log)
{
    CTextFileLines reader;
    EXPECT_TRUE(reader.Load(log)) << log;
    Lines lines;
    std::string_view line;
    while (reader.NextLine(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

void WriteLog(const fs::path& log, const Lines& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    WriteFileBytes(log, bytes);
}

// Moves the minute's time records by so many milliseconds, as a recorder clock set at sea does.
void ShiftMinute(const fs::path& tree, std::uint32_t key, std::int64_t ms)
{
    Lines lines = ReadLog(LogOf(tree, key));
    for (std::string& line : lines) {
        int offset = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milli = 0;
        if (std::sscanf(line.c_str(), "5,%d,%4d%2d%2d,%2d%2d%2d.%3d", &offset, &year, &month, &day, &hour,
                        &minute, &second, &milli) != 8) {
            continue;
        }
        const CTimeValue t =
            CTimeValue(year, month, day, hour, minute, second, milli) + CTimeValue::FromMilliseconds(ms);
        char text[64];
        std::snprintf(text, sizeof text, "5,%d,%04d%02d%02d,%02d%02d%02d.%03d", offset, t.GetYear(),
                      t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond(),
                      t.GetMillisecond());
        line = text;
    }
    WriteLog(LogOf(tree, key), lines);
}

// The minute's log without the lines the predicate picks.
void DropLines(const fs::path& tree, std::uint32_t key, const std::function<bool(const std::string&)>& drop)
{
    Lines lines = ReadLog(LogOf(tree, key));
    std::erase_if(lines, drop);
    WriteLog(LogOf(tree, key), lines);
}

// The 100th sentence of the minute gets the offset.
void SetLateOffset(const fs::path& tree, std::uint32_t key, const std::string& offset)
{
    Lines lines = ReadLog(LogOf(tree, key));
    int sentences = 0;
    for (std::string& line : lines) {
        if (line.starts_with("13,") && ++sentences == 100) {
            line = "13," + offset + line.substr(line.find(',', 3));
        }
    }
    WriteLog(LogOf(tree, key), lines);
}

bool IsMinuteOffset(const std::string& sentence)
{
    long long offset = -1;
    return std::sscanf(sentence.c_str(), "13,%lld,", &offset) == 1 && offset >= 0 && offset <= 120000;
}

// The sentences (records of code 13) of the tree's minutes that can be read and placed, the ones the
// case loses left out; and the sentences whose offset lies outside their minute.
struct Sentences
{
    std::multiset<std::string> readable;
    Lines misplaced;
};

Sentences RecordedSentences(const fs::path& tree, const std::vector<std::uint32_t>& lost)
{
    Sentences sentences;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    EXPECT_TRUE(CTimeIndexTable::FormatHourKey(tree.string(), first, last));
    for (std::uint32_t key = first; key <= last; ++key) {
        if (!fs::exists(LogOf(tree, key)) || std::find(lost.begin(), lost.end(), key) != lost.end()) {
            continue;
        }
        for (const std::string& line : ReadLog(LogOf(tree, key))) {
            if (!line.starts_with("13,")) {
                continue;
            }
            if (IsMinuteOffset(line)) {
                sentences.readable.insert(line);
            } else {
                sentences.misplaced.push_back(line);
            }
        }
    }
    return sentences;
}

// The real root with its built-in modules and playback clock, a store of its own, the import's
// questions answered by default, and windows that record what reaches them.
class DamagedRecordings : public testing::Test
{
protected:
    DamagedRecordings() : factory((RegisterEventLoaderFactory(), 0)), root(BuiltinModules())
    {
        root->Init();
        root->SetDbStoreDirectory(root.environment.Path("db"));
        root->GetVdbList()->Read();
    }
    ~DamagedRecordings() override
    {
        root->GetVdb()->Close();
        SetEventLoaderFactory({});
    }

    // Three minutes of every sentence kind, one step a second.
    fs::path Tree()
    {
        const fs::path tree = MakeRecorderTree(root.environment.Path("medium"),
                                               {.minutes = 3, .timeStep = 1000, .everyKind = true});
        EXPECT_FALSE(tree.empty());
        return tree;
    }
    bool Import(const fs::path& tree, bool copy)
    {
        IVdbList& list = *root->GetVdbList();
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string directory;
        return CTimeIndexTable::FormatHourKey(tree.string(), first, last) &&
               list.MakeVdbDirectoryName(directory) &&
               list.ImportRecorderData("Damaged", "", tree.string(), directory, directory, first, last, copy,
                                       false);
    }
    bool Open()
    {
        IVdbList& list = *root->GetVdbList();
        return list.GetCount() >= 1 && root->SelectVdb(list.GetIdentifier(list.GetHeadPosition())) &&
               root->GetVdb()->Open();
    }
    // A text channel bound to every event source of the VDB, its window open.
    bool WatchEverySource()
    {
        SOURCES all;
        for (const auto& main : root->GetDispatcher()->Mains()) {
            for (const auto& sub : main->Subs()) {
                for (const auto& index : sub->Indexes()) {
                    for (const auto& source : index->EventSources()) {
                        all.AddTail(source->GetAddress());
                    }
                }
            }
        }
        CChannel* text =
            root->GetChannelsList()->CreateChannel("TEXT", all, "all", {}, {}, {}, nullptr, 0, -1);
        return text && text->ShowWindow(true);
    }
    // One window for every event source of the VDB and the errors channel's window; plays the whole
    // recording with the injected clock.
    void Play()
    {
        ASSERT_TRUE(WatchEverySource());
        IVdbChannelsList* channels = root->GetChannelsList();
        // The VDB's own errors channel, or one made for it.
        errors = channels->GetErrorChannel();
        if (!errors) {
            SOURCES none;
            errors = channels->CreateChannel("ERROR", none, "errors", {}, {}, {}, nullptr, 0, -1);
        }
        ASSERT_TRUE(errors && errors->ShowWindow(true));
        auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
        ASSERT_NE(loader, nullptr);
        loader->SetClock(clock);
        loader->Play(0);
        ASSERT_TRUE(loader->IsPlaying());
        for (int ticks = 0; ticks < 5000 && loader->IsPlaying(); ++ticks) {
            clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
            loader->OnTimer();
        }
        EXPECT_FALSE(loader->IsPlaying());
    }
    // How many of the readable sentences never reached the windows.
    int Missing(const std::multiset<std::string>& readable) const
    {
        std::multiset<std::string> delivered;
        for (const FakeChannelWindows::Delivery& d : windows.deliveries) {
            if (d.channel != errors && (d.command == UPDATE || d.command == UPDATE_NON_SHOW)) {
                delivered.insert(d.text);
            }
        }
        int missing = 0;
        for (auto it = readable.begin(); it != readable.end(); it = readable.upper_bound(*it)) {
            missing += delivered.count(*it) < readable.count(*it) ? 1 : 0;
        }
        return missing;
    }
    // The error lines playback made of recorded lines; the recorder's own error records go there too.
    Lines ErrorLines() const
    {
        Lines lines;
        for (const FakeChannelWindows::Delivery& d : windows.deliveries) {
            if (d.channel == errors && d.command == UPDATE && d.text.starts_with("Time offset")) {
                lines.push_back(d.text);
            }
        }
        return lines;
    }
    int Count(int command) const
    {
        return int(
            std::count_if(windows.deliveries.begin(), windows.deliveries.end(),
                          [&](const FakeChannelWindows::Delivery& d) { return d.command == command; }));
    }

    int factory;
    TestRoot root;
    FakeImportDialogs dialogs;
    FakeChannelWindows windows;
    FakePlaybackDisplay display;
    FakeClock clock;
    CChannel* errors = nullptr;

public:
    // Files the case made unreadable, for as long as the test runs.
    std::vector<std::unique_ptr<UnreadableFile>> unreadable;
};

struct DamageCase
{
    const char* name;
    std::function<void(DamagedRecordings& test, const fs::path& tree)> damage;
    bool copy = true;
    // The minutes whose sentences cannot be played.
    std::vector<std::uint32_t> lost;
    // How the one box the import shows ends (a file's path below the tree as a relative path), or
    // nothing when it shows none.
    std::string boxEnd;
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class DamageCases : public DamagedRecordings, public testing::WithParamInterface<DamageCase>
{
};

const std::string kUnreadOne =
    "1 file of the recorder data could not be read; what it holds was left out.\n\nThe first:\n";

// Every case imports, opens and plays through the real root and loader, delivers every sentence that
// can be read, and ends as a recording ends; what it could not read is told once.
TEST_P(DamageCases, WhatCanBeReadIsImportedOpenedAndPlayed)
{
    const ExpectMessageBoxes expectBoxes;
    const DamageCase& c = GetParam();
    const fs::path tree = Tree();
    c.damage(*this, tree);
    const Sentences sentences = RecordedSentences(tree, c.lost);
    ASSERT_GT(sentences.readable.size(), 4000U);

    ASSERT_TRUE(Import(tree, c.copy));
    if (c.boxEnd.empty()) {
        EXPECT_TRUE(root.ui.boxes.empty()) << root.ui.boxes[0].text;
    } else {
        ASSERT_EQ(root.ui.boxes.size(), 1U);
        EXPECT_TRUE(root.ui.boxes[0].text.ends_with(c.boxEnd)) << root.ui.boxes[0].text;
    }
    root.ui.boxes.clear();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(root.ui.boxes.empty());
    Play();
    EXPECT_EQ(Missing(sentences.readable), 0);
    Lines expectedErrors;
    for (const std::string& line : sentences.misplaced) {
        expectedErrors.push_back("Time offset outside its minute: " + line);
    }
    EXPECT_EQ(ErrorLines(), expectedErrors);
    ASSERT_FALSE(windows.deliveries.empty());
    EXPECT_EQ(windows.deliveries.back().command, STOP_SOUND_END_DATA);
}

void Unreadable(DamagedRecordings& test, const fs::path& tree)
{
    test.unreadable.push_back(std::make_unique<UnreadableFile>(LogOf(tree, 1)));
}

INSTANTIATE_TEST_SUITE_P(
    DamagedRecordings, DamageCases,
    testing::Values(
        DamageCase{.name = "ClockSetBackOneSecond",
                   .damage = [](DamagedRecordings&,
                                const fs::path& t) { ShiftMinute(t, 1, -1000), ShiftMinute(t, 2, -1000); }},
        DamageCase{.name = "ClockSetBackFiveSecondsForOneMinute",
                   .damage = [](DamagedRecordings&, const fs::path& t) { ShiftMinute(t, 1, -5000); }},
        DamageCase{.name = "MinutesOverlapByTenMilliseconds",
                   .damage = [](DamagedRecordings&,
                                const fs::path& t) { ShiftMinute(t, 1, -10), ShiftMinute(t, 2, -20); }},
        DamageCase{.name = "MangledTimeAnHourEarly",
                   .damage = [](DamagedRecordings&, const fs::path& t) { ShiftMinute(t, 1, -3600000); }},
        DamageCase{.name = "SparseRange",
                   .damage =
                       [](DamagedRecordings&, const fs::path& t) {
                           fs::create_directories(LogOf(t, 105).parent_path());
                           fs::rename(LogOf(t, 2), LogOf(t, 105));
                           fs::remove(LogOf(t, 2).parent_path());
                       }},
        DamageCase{.name = "UnreadableMinuteCopied",
                   .damage = Unreadable,
                   .lost = {1},
                   .boxEnd = "00/00/00/01/vdrevent.log\nPermission denied"},
        DamageCase{.name = "UnreadableMinuteInPlace",
                   .damage = Unreadable,
                   .copy = false,
                   .lost = {1},
                   .boxEnd = "00/00/00/01/vdrevent.log\nPermission denied"},
        DamageCase{.name = "EmptyMinute",
                   .damage = [](DamagedRecordings&, const fs::path& t) { WriteFileBytes(LogOf(t, 1), ""); },
                   .lost = {1},
                   .boxEnd = "00/00/00/01/vdrevent.log\nNo record: the log holds nothing to play"},
        DamageCase{.name = "OneLateOffset",
                   .damage = [](DamagedRecordings&, const fs::path& t) { SetLateOffset(t, 1, "3600000"); }},
        DamageCase{
            .name = "LargestOffset",
            .damage = [](DamagedRecordings&, const fs::path& t) { SetLateOffset(t, 0, "2147483647"); }},
        DamageCase{.name = "NegativeOffset",
                   .damage = [](DamagedRecordings&, const fs::path& t) { SetLateOffset(t, 2, "-5"); }},
        DamageCase{.name = "MinuteWithoutHeader",
                   .damage =
                       [](DamagedRecordings&, const fs::path& t) {
                           int line = 0;
                           DropLines(t, 1, [&line](const std::string&) { return line++ < 6; });
                       }},
        DamageCase{.name = "MinuteWithoutTimeRecord",
                   .damage =
                       [](DamagedRecordings&, const fs::path& t) {
                           DropLines(t, 1, [](const std::string& l) { return l.starts_with("5,"); });
                       },
                   .lost = {1},
                   .boxEnd = "00/00/00/01/vdrevent.log\nNo time record: its lines cannot be placed in time"},
        DamageCase{.name = "DamagedExportDescription",
                   .damage =
                       [](DamagedRecordings&, const fs::path& t) {
                           std::string text = ReadFileBytes(t / "vdrexport.txt");
                           text.replace(text.find("TIME ") + 5, 5, "9");
                           WriteFileBytes(t / "vdrexport.txt", text);
                       },
                   .boxEnd = "vdrexport.txt"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// The last minute's log goes before playback reaches it: the data ends there as a recording ends,
// without a restart that would clear the windows.
TEST_F(DamagedRecordings, AnUnreadableLastMinuteEndsPlaybackAsTheDataEnds)
{
    const fs::path tree = Tree();
    ASSERT_TRUE(Import(tree, false));
    ASSERT_TRUE(Open());
    const UnreadableFile gone(LogOf(tree, 2));
    Play();
    EXPECT_EQ(Missing(RecordedSentences(tree, {2}).readable), 0);
    ASSERT_FALSE(windows.deliveries.empty());
    EXPECT_EQ(windows.deliveries.back().command, STOP_SOUND_END_DATA);
    EXPECT_EQ(Count(STOP_SOUND), 0);
    EXPECT_EQ(Count(RESET), 2); // the start, in both windows
    ASSERT_FALSE(display.calls.empty());
    EXPECT_EQ(display.calls.back(), "mode");
}

// Archives that cannot be unpacked are gathered: one box at the end of the import names the first.
TEST_F(DamagedRecordings, BrokenArchivesAreToldOnceWithTheirCount)
{
    const ExpectMessageBoxes expectBoxes;
    const fs::path tree = Tree();
    for (std::uint32_t key : {1u, 2u}) {
        fs::remove(LogOf(tree, key));
        WriteFileBytes(LogOf(tree, key).parent_path() / "00000001.zip", "PK not really");
    }
    ASSERT_TRUE(Import(tree, true));
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    const std::string& text = root.ui.boxes[0].text;
    EXPECT_EQ(root.ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(
        text.starts_with("2 files of the recorder data could not be read; what they hold was left out.\n\n"
                         "The first:\n"))
        << text;
    EXPECT_NE(text.find("/00/00/00/01/00000001.zip\n"), std::string::npos) << text;
    EXPECT_EQ(root->GetTimeTable()->GetCount(), 1);
}

// An import that can read no minute fails: its one box says so and names the files it could not read.
TEST_F(DamagedRecordings, AnImportWithNothingReadableIsOneBoxSayingSoAndNamingTheFiles)
{
    const ExpectMessageBoxes expectBoxes;
    const fs::path tree = Tree();
    for (std::uint32_t key : {0u, 1u, 2u}) {
        fs::remove(LogOf(tree, key));
        WriteFileBytes(LogOf(tree, key).parent_path() / ("0000000" + std::to_string(key) + ".zip"),
                       "PK not really");
    }
    EXPECT_FALSE(Import(tree, true));
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    const std::string& text = root.ui.boxes[0].text;
    EXPECT_EQ(root.ui.boxes[0].icon, MessageIcon::Error);
    EXPECT_TRUE(text.starts_with("The recorder data of \"" + tree.string() +
                                 "\" was not imported.\n3 files of the recorder data could not be read"))
        << text;
    EXPECT_NE(text.find("/00/00/00/00/00000000.zip\n"), std::string::npos) << text;
    EXPECT_TRUE(root->GetVdbList()->WasReported());
    EXPECT_EQ(root->GetVdbList()->GetCount(), 0);
}

// Decoding outside the import's new-source scan leaves the names and elements of the tree alone.
TEST_F(DamagedRecordings, PlaybackLeavesTheSourceTreeAsItIs)
{
    ASSERT_TRUE(Import(Tree(), true));
    ASSERT_TRUE(Open());
    std::vector<std::string> names;
    for (const auto& main : root->GetDispatcher()->Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                index->SetName("kept " + std::to_string(names.size()));
                names.push_back(index->GetName());
            }
        }
    }
    ASSERT_GT(names.size(), 20U);
    Play();
    std::vector<std::string> after;
    for (const auto& main : root->GetDispatcher()->Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                after.push_back(index->GetName());
            }
        }
    }
    EXPECT_EQ(after, names);
}

// A VDB closed while it plays stops its playback clock first: no tick reaches the sources and
// channels the VDB let go, whether it closes alone or as the root switches to another VDB.
class CloseWhilePlaying : public DamagedRecordings
{
protected:
    // Plays the first seconds of the open VDB; the clock that plays it.
    ZNREventLoader* StartPlaying()
    {
        auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
        EXPECT_NE(loader, nullptr);
        EXPECT_TRUE(WatchEverySource());
        loader->SetClock(clock);
        loader->Play(0);
        for (int ticks = 0; ticks < 30; ++ticks) {
            clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
            loader->OnTimer();
        }
        EXPECT_TRUE(loader->IsPlaying());
        EXPECT_GT(loader->GetQueuedCount(), 0);
        return loader;
    }
    // What the timer would do next, had it not been stopped.
    void Tick(ZNREventLoader& loader)
    {
        for (int ticks = 0; ticks < 30; ++ticks) {
            clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
            loader.OnTimer();
        }
    }
};

TEST_F(CloseWhilePlaying, TheVdbStopsItsPlaybackAsItCloses)
{
    ASSERT_TRUE(Import(Tree(), true));
    ASSERT_TRUE(Open());
    ZNREventLoader* loader = StartPlaying();
    root->GetVdb()->Close();
    EXPECT_FALSE(loader->IsPlaying());
    EXPECT_FALSE(loader->IsTimerRunning());
    EXPECT_EQ(loader->GetQueuedCount(), 0);
    EXPECT_EQ(windows.deliveries.back().command, STOP_SOUND);
    const std::size_t delivered = windows.deliveries.size();
    Tick(*loader);
    EXPECT_EQ(windows.deliveries.size(), delivered);
}

TEST_F(CloseWhilePlaying, SwitchingToAnotherVdbStopsThePlayingOne)
{
    const fs::path tree = Tree();
    ASSERT_TRUE(Import(tree, true));
    ASSERT_TRUE(Import(tree, true));
    IVdbList& list = *root->GetVdbList();
    VdbPosition second = list.GetHeadPosition();
    list.GetNext(second);
    ASSERT_TRUE(root->SelectVdb(list.GetIdentifier(list.GetHeadPosition())) && root->GetVdb()->Open());
    ZNREventLoader* loader = StartPlaying();
    ASSERT_TRUE(root->SwitchVdb(list.GetIdentifier(second)));
    EXPECT_FALSE(loader->IsPlaying());
    EXPECT_FALSE(loader->IsTimerRunning());
    const std::size_t delivered = windows.deliveries.size();
    Tick(*loader);
    EXPECT_EQ(windows.deliveries.size(), delivered);
}

} // namespace
