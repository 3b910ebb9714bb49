/*
 * Drives the channel kinds of a VDB (pictures, errors, vessel identity, configuration, reports,
 * exports and text files) with hand-built events and checks what they deliver, count or write. The
 * fixture shares one fake world, one temporary folder and one status receiver among its helpers.
 * Reports and exports are run as START_PLAY, some events, then STOP_PLAY, and their files are
 * compared byte by byte only after STOP_PLAY. Deliveries are recorded by the world's fake windows,
 * so a test that expects them opens a window first. A second fixture adds a store and a recorder
 * folder to test where files may be written.
 */
#include "channels/ch_error.h"
#include "channels/ch_exp_msg.h"
#include "channels/ch_log.h"
#include "channels/ch_picture.h"
#include "channels/ch_text_file.h"
#include "channels/ichannel_status.h"
#include "channels/text_line_buffer.h"
#include "channels/window_lines.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "support/channel_world.h"
#include "support/file_bytes.h"
#include "support/read_only_folder.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Every time lies on one fixed day, so results differ by time of day only. The export's date
// column shows this day as 05/06/24.
CTimeValue At(int hour, int minute, int second, int millisecond = 0)
{
    return CTimeValue(2024, 5, 6, hour, minute, second, millisecond);
}

// The main frame as the channel kinds see it.
class FakeChannelStatus : public IChannelStatus
{
public:
    // Registers itself as the one receiver of status calls, so a test needs no further setup to
    // see them.
    FakeChannelStatus() { SetChannelStatus(this); }
    // Takes the pointer back, or a later test's channel would report to a destroyed object.
    ~FakeChannelStatus() { SetChannelStatus(nullptr); }
    void SetErrorCount(int count, bool unseen) override { counts.emplace_back(count, unseen); }
    void SetVesselId(const std::string& text) override { vessel = text; }
    void SetConfigMatch(bool matches) override { config.push_back(matches); }

    // Keeps every call in order, as the pair (count, unseen). Tests mostly look at the last entry,
    // which is what the status bar would show now.
    std::vector<std::pair<int, bool>> counts;
    std::string vessel;
    std::vector<bool> config;
};

// Base fixture: helpers that build events, make a channel of one kind and play a short run through
// it. The casts from CChannel* are unchecked, so the type key given to Make must fit the class
// named in the cast.
class ChannelKinds : public testing::Test
{
protected:
    // Builds an event whose data equals its raw text. A null source is allowed and leaves the
    // address as the world made it. Callers mostly pass the result of get() straight into
    // ProcessEvent: the temporary lives until that call returns and no longer.
    std::unique_ptr<CEvent> Data(CESrc* source, const char* text, CTimeValue time, int command = UPDATE)
    {
        auto event = world.Event(source, text, command);
        event->SetData(event->GetRawText());
        event->time = time;
        if (source) {
            event->address = source->GetAddress();
        }
        return event;
    }
    static std::unique_ptr<CEvent> Command(int command, CTimeValue time)
    {
        // The factory hands back a raw pointer, and wrapping it here frees the event when the
        // caller's expression ends.
        return std::unique_ptr<CEvent>(CEvent::CEventCommand(time, command));
    }
    std::string Path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }
    static std::string Read(const std::string& path) { return ReadFileBytes(path); }

    // Makes a report channel on one heading source. The locale is switched off so that the
    // expected bytes do not depend on the machine's settings; the locale test switches it on
    // again.
    CChLog* Log(bool separated)
    {
        CESrc* heading = world.Source(1, 0, 0, "HDG_TH");
        auto* log = static_cast<CChLog*>(world.Make("LOG", {heading->GetAddress()}, "log"));
        log->SetReportPath(Path("report.txt"));
        log->SetSeparatedValues(separated);
        log->SetUseLocale(false);
        return log;
    }
    void Play(CChLog* log)
    {
        // The same address as in Log, so the value set below lands on the source that the report
        // reads.
        CESrc* heading = world.Source(1, 0, 0, "HDG_TH");
        log->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
        // Asks for a row before any value exists, which gives the tests their row with an empty or
        // starred field.
        log->ProcessEvent(Command(SHOW, At(12, 0, 0)).get());
        auto value = Data(heading, "$HEHDT,12.5,T", At(12, 0, 5));
        // The number differs from the 12.5 in the text on purpose of the check: rows that show 12
        // or 12.250000 can only come from the value, not from the sentence.
        value->SetValueDouble(12.25);
        // The value is put on the source and never sent to the log, so the rows at 12:00:10 and
        // 12:00:20 have to fetch it from the source's last event.
        heading->SetLastEvent(value.get());
        log->ProcessEvent(Command(SHOW, At(12, 0, 10)).get());
        // The end of the run writes a row of its own: with the two SHOW commands a run gives three
        // rows, at 12:00:00, 12:00:10 and 12:00:20.
        log->ProcessEvent(Command(STOP_PLAY, At(12, 0, 20)).get());
    }
    // Makes an export channel that writes into the temporary folder. The #DEFAULT# part of the
    // pattern is replaced by a name built from the source, such as UNNAMED-SRC-NMEA.txt, once a
    // run has started.
    CChExpMsg* Export()
    {
        CESrc* nmea = world.Source(1, 0, 0, "NMEA");
        auto* channel = static_cast<CChExpMsg*>(world.Make("EXPNMEA", {nmea->GetAddress()}, "export"));
        channel->SetFileNamePattern(Path("#DEFAULT#"));
        return channel;
    }
    // Sends one sentence at the given second after 12:00:00, under the address that Export
    // subscribes to.
    void Send(CChExpMsg* channel, const char* text, int second)
    {
        channel->ProcessEvent(Data(world.Source(1, 0, 0, "NMEA"), text, At(12, 0, second)).get());
    }
    // A text file in the VDB's data directory, named by its path or by the name given.
    CChTextFile* MakeTextFile(const std::string& content, std::size_t extraSize = 268, std::string name = {})
    {
        {
            // The inner block closes the stream, so the whole content is on disk before the
            // channel opens the file.
            std::ofstream out(Path("data.txt"), std::ios::binary);
            out << content;
        }
        // Set on every call. A test that needs an empty data directory therefore has to create its
        // channel without this helper.
        world.vdb.dataDirectory = dir.path().toStdString();
        CTextFileParams params;
        params.fileName = name.empty() ? Path("data.txt") : name;
        std::vector<std::uint8_t> extra = params.Write();
        // Cuts the block or pads it with zeros to the wanted size. The default of 268 bytes is
        // accepted, while 200 makes the creation fail.
        extra.resize(extraSize);
        SOURCES none;
        CChannel* channel =
            world.list->CreateChannel("TEXTFILE", none, "text file", {}, extra, {}, nullptr, 0, -1);
        // Creation gives null for a file that cannot be played. The null is passed on, since
        // several tests expect just that.
        if (channel) {
            // Without an open window nothing would be delivered, and the playing tests would have
            // nothing to look at.
            channel->ShowWindow(true);
        }
        return static_cast<CChTextFile*>(channel);
    }
    // Moves the channel to a time. Earlier deliveries are cleared first, so a test sees only what
    // this one step caused.
    void Pos(CChTextFile* channel, CTimeValue time)
    {
        world.windows.deliveries.clear();
        channel->ProcessEvent(Command(POS, time).get());
    }

    // Declared before the world, so it is registered before a channel can exist. Members are
    // destroyed in reverse order, so it is also still registered while the world and its channels
    // go.
    FakeChannelStatus status;
    ChannelWorld world;
    // Holds every file a test writes and is removed with the fixture, so no test finds files of
    // another.
    QTemporaryDir dir;
};

// Three pictures wait, at seconds 10, 20 and 30, when the one of second 20 is shown. Those of 10
// and 20 are dropped, and the one of 30 is sent ahead as PREPARE, which leaves the queue empty.
TEST_F(ChannelKinds, ThePictureQueueDropsWhatWasShownAndSendsTheNextOneAhead)
{
    CESrc* source = world.Source(2, 0, 0, "PICTURE");
    auto* channel = static_cast<CChPicture*>(world.Make("PICTURE", {source->GetAddress()}, "pictures"));
    ASSERT_TRUE(channel->ShowWindow(true));
    for (int second : {10, 20, 30}) {
        channel->PreloadEvent(Data(source, "picture", At(12, 0, second)).get());
    }
    // Forgets whatever opening and preloading caused, so that the indices below count from the
    // shown event.
    world.windows.deliveries.clear();

    channel->ProcessEvent(Data(source, "shown", At(12, 0, 20)).get());

    ASSERT_EQ(world.windows.deliveries.size(), 2u);
    EXPECT_EQ(world.windows.deliveries[0].command, UPDATE);
    EXPECT_EQ(world.windows.deliveries[0].time, At(12, 0, 20));
    EXPECT_EQ(world.windows.deliveries[1].command, PREPARE);
    EXPECT_EQ(world.windows.deliveries[1].time, At(12, 0, 30));
    EXPECT_EQ(channel->GetQueuedCount(), 0);
}

TEST_F(ChannelKinds, TheErrorListCountsEachErrorOnceAndKeepsItsLimit)
{
    CESrc* text = world.Source(1, 1, 0, "TEXT");
    auto* errors = static_cast<CChError*>(world.Make("ERROR", {}, "errors"));
    // The limit is set on the page's settings, the same place a user's choice for the window is
    // kept, and it bounds the channel's own lines.
    errors->GetPageState().settings.text.maxLines = 200;

    // Same source, text and time twice: the second is taken as a repeat, so it adds neither a line
    // nor a count.
    errors->ProcessEvent(Data(text, "disk full", At(12, 0, 1, 250)).get());
    errors->ProcessEvent(Data(text, "disk full", At(12, 0, 1, 250)).get());
    ASSERT_EQ(errors->GetLines().size(), 1u);
    // A line is made of the time with milliseconds, the main and sub numbers of the source, and
    // the text.
    EXPECT_EQ(errors->GetLines()[0], "<12:00:01.250> [1,1] disk full");
    EXPECT_EQ(errors->GetErrorCount(), 1);
    EXPECT_EQ(status.counts.back(), std::make_pair(1, true)); // no window: unseen

    // Commands and empty texts are no errors.
    errors->ProcessEvent(Command(SHOW, At(12, 0, 2)).get());
    errors->ProcessEvent(Data(text, "", At(12, 0, 2)).get());
    EXPECT_EQ(errors->GetErrorCount(), 1);

    // Without a source and a valid time a line is the bare text. Each number is a different text,
    // so none is taken as a repeat. With the first line that makes 201 lines for a limit of 200,
    // so the oldest goes and "0" comes to the front.
    for (int i = 0; i < 200; ++i) {
        errors->ProcessEvent(Data(nullptr, std::to_string(i).c_str(), CTimeValue::Invalid()).get());
    }
    ASSERT_EQ(errors->GetLines().size(), 200u);
    EXPECT_EQ(errors->GetLines().front(), "0");
    errors->ProcessEvent(Data(nullptr, "last", CTimeValue::Invalid()).get());
    EXPECT_EQ(errors->GetLines().size(), 200u);
    EXPECT_EQ(errors->GetLines().front(), "1");
    // The count goes on past the limit: 1 + 200 + 1 = 202 errors, though only 200 lines are kept.
    EXPECT_EQ(errors->GetErrorCount(), 202);

    // A reset empties the list and also reports zero errors, none unseen, to the status bar.
    errors->ProcessEvent(Command(RESET, At(12, 0, 3)).get());
    EXPECT_TRUE(errors->GetLines().empty());
    EXPECT_EQ(status.counts.back(), std::make_pair(0, false));
}

TEST_F(ChannelKinds, TheErrorLinesPassBetweenChannelAndWindow)
{
    // Static, so that the lambda below can reach it without a capture. It outlives the test, which
    // is why it is emptied first: a repeated run would otherwise start with old lines.
    static CTextLineBuffer window;
    window.RemoveAll();
    SetWindowLinesLookup([](QWidget*) { return &window; });
    auto* errors = static_cast<CChError*>(world.Make("ERROR", {}, "errors"));
    errors->ProcessEvent(Data(nullptr, "one", CTimeValue::Invalid()).get());
    // There is no widget here. The pointer is only passed on to the lookup, which ignores it, and
    // it must not be used as a QWidget.
    auto* widget = reinterpret_cast<QWidget*>(&window);

    // Attaching copies the channel's one line into the window's buffer. From then on the window
    // may change the lines, as the next two statements do.
    errors->AttachView(widget);
    ASSERT_EQ(window.GetCount(), 1);
    window.RemoveOldest();
    window.Append("kept by the window");
    // Detaching takes the window's lines back in place of the channel's own, so "one", which the
    // window removed, is gone for good.
    errors->DetachView(widget);
    EXPECT_EQ(errors->GetLines(), std::vector<std::string>{"kept by the window"});
    // A window that comes back gets the channel's lines, not twice.
    errors->AttachView(widget);
    EXPECT_EQ(window.GetCount(), 1);
    // The lookup is global and would hand this buffer to later tests.
    SetWindowLinesLookup(nullptr);

    // A channel made with 1 as the last argument takes no errors: its count stays at 0.
    CChannel* right = world.Make("ERROR", {}, "right", 1);
    right->ProcessEvent(Data(nullptr, "ignored", CTimeValue::Invalid()).get());
    EXPECT_EQ(static_cast<CChError*>(right)->GetErrorCount(), 0);
}

TEST_F(ChannelKinds, VesselIdentityAndConfigurationReachTheStatusBarOnly)
{
    CChannel* vessel = world.Make("VESSELID", {}, "vessel");
    CChannel* config = world.Make("CONFIG", {}, "config");
    // Neither kind has a window to show: what they take goes to the status bar alone.
    for (CChannel* channel : {vessel, config}) {
        EXPECT_FALSE(channel->ShowWindow(true)) << channel->GetName();
        EXPECT_FALSE(channel->HasWindow()) << channel->GetName();
    }
    auto id = Data(nullptr, "IMO 9123456 NORDIC STAR", At(12, 0, 0));
    // These events have no source to take an address from, so the event type, by which the channel
    // knows its events, is set by hand.
    id->address.eventType = world.root.eventTypes.FindByName("VESSEL");
    vessel->ProcessEvent(id.get());
    EXPECT_EQ(status.vessel, "IMO 9123456 NORDIC STAR");

    // The number that the events below are compared with: 7 matches and 8 does not.
    world.root.dispatcher.SetConfigNumber(7);
    auto number = Data(nullptr, "", At(12, 0, 0));
    number->address.eventType = world.root.eventTypes.FindByName("CONFNO");
    number->SetValuePair(7, 0);
    // The length is given because the zero bytes would end a C string. Only these bytes change
    // between the two events, so the second result, false, follows from them.
    number->SetValueBytes("\x07\0\0\0", 4);
    config->ProcessEvent(number.get());
    number->SetValueBytes("\x08\0\0\0", 4);
    config->ProcessEvent(number.get());
    EXPECT_EQ(status.config, (std::vector<bool>{true, false}));
    EXPECT_TRUE(world.windows.deliveries.empty());
}

// A column is 20 characters wide: the name is padded on the right, and the value stands at the
// right edge without decimals, so 12.25 becomes 12. Until the source has a value the field is
// filled with 20 stars. Three blank rows follow the heading.
TEST_F(ChannelKinds, FixedWidthReport)
{
    CChLog* log = Log(false);
    Play(log);
    EXPECT_EQ(Read(Path("report.txt")), "TIME     , True heading        \r\n"
                                        "         ,                     \r\n"
                                        "         ,                     \r\n"
                                        "         ,                     \r\n"
                                        "12:00:00 , ********************\r\n"
                                        "12:00:10 ,                   12\r\n"
                                        "12:00:20 ,                   12\r\n");
    EXPECT_TRUE(log->GetFileError().empty());
}

// The same run without padding: a missing value is an empty field, and 12.25 is written with six
// decimals. The three blank rows keep their separator, so each line has two fields.
TEST_F(ChannelKinds, SeparatedReport)
{
    CChLog* log = Log(true);
    Play(log);
    EXPECT_EQ(Read(Path("report.txt")), "TIME,True heading\r\n,\r\n,\r\n,\r\n"
                                        "12:00:00,\r\n12:00:10,12.250000\r\n12:00:20,12.250000\r\n");
}

TEST_F(ChannelKinds, WithTheUsersLocaleTheReportTakesItsNumberForms)
{
    // A default-constructed QLocale is the current default, kept here to be put back.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CChLog* log = Log(true);
    // Undoes the setting made by Log. With German forms the decimal sign is a comma, so the fields
    // are separated by semicolons instead: 12.25 becomes 12,250000 and still reads as one field.
    log->SetUseLocale(true);
    Play(log);
    // Restored before the checks, because the default locale belongs to the whole process and
    // would reach later tests.
    QLocale::setDefault(previous);
    EXPECT_EQ(Read(Path("report.txt")), "TIME;True heading\r\n;\r\n;\r\n;\r\n"
                                        "12:00:00;\r\n12:00:10;12,250000\r\n12:00:20;12,250000\r\n");
    // The process keeps reading and writing numbers the program's way.
    EXPECT_EQ(StringFormat("%.1f", 12.5), "12.5");
}

TEST_F(ChannelKinds, AReportThatCannotBeWrittenIsReportedOncePerRun)
{
    // Made before the run, since it can only count errors raised while it exists.
    CChannel* errors = world.Make("ERROR", {}, "errors");
    CChLog* log = Log(true);
    // A file where the report's folder would be made.
    std::ofstream(Path("taken"), std::ios::binary) << "a file";
    // "taken" is a plain file, so it can be neither used nor made as the report's folder, and the
    // system's reason is "Not a directory".
    log->SetReportPath(Path("taken/report.txt"));
    Play(log);
    EXPECT_EQ(log->GetFileError(),
              "Cannot write the report file " + Path("taken/report.txt") + ": Not a directory");
    // Play sends four commands to the report, but the failure is counted once for the run, not
    // once for each row.
    EXPECT_EQ(static_cast<CChError*>(errors)->GetErrorCount(), 1);
}

// The folder that cannot be made is the cause, not the file missing from it. Root writes whatever the
// permissions say: the folder is taken from it as from any user, and the case is skipped where that
// cannot be had.
TEST_F(ChannelKinds, AReportWhoseFolderCannotBeMadeSaysWhy)
{
    std::filesystem::create_directories(Path("locked"));
    // Has to live until the end of the test, as the run below needs the folder still locked.
    const ReadOnlyFolder locked(Path("locked"), ReadOnlyWay::Permissions);
    if (locked.Path().empty()) {
        GTEST_SKIP() << locked.SkipReason();
    }
    world.Make("ERROR", {}, "errors");
    CChLog* log = Log(true);
    // The folder "new" does not exist yet, so a write has to create it inside the locked folder
    // first, and that is the step that fails.
    const std::string report = (locked.Path() / "new/report.txt").string();
    log->SetReportPath(report);
    Play(log);
    EXPECT_EQ(log->GetFileError(), "Cannot write the report file " + report + ": Permission denied");
}

// A VDB in the store at "store/v1" over recorder data kept elsewhere.
class RecordingKept : public ChannelKinds
{
protected:
    // Builds two trees: "recorder" with one event log, and "store/v1" with an empty folder "copy".
    // The data directory points at the recorder, so by default the VDB's data lies outside its own
    // folder.
    RecordingKept()
    {
        std::filesystem::create_directories(Path("recorder/00/00/00/00"));
        std::ofstream(Path("recorder/00/00/00/00/vdrevent.log"), std::ios::binary) << "$HEHDT,1,T\r\n";
        std::filesystem::create_directories(Path("store/v1/copy"));
        world.root.directory = Path("store");
        world.vdb.directory = Path("store/v1");
        world.vdb.text = Path("store/v1/");
        world.vdb.dataDirectory = Path("recorder");
    }
    // Makes an export that keeps its default pattern. The pattern follows the data directory at
    // that moment, so a test changes the directory first and then makes a new channel.
    CChExpMsg* DefaultExport()
    {
        return static_cast<CChExpMsg*>(world.Make("EXPUNSUP", {world.Address(1, 0, 0, "NMEA")}, "export"));
    }
};

TEST_F(RecordingKept, ExportsGoBesideTheDataOnlyWhereTheStoreHoldsACopy)
{
    // By its name this folder lies in the store, but it leads to the recorder. The expected
    // fallback to store/v1 shows that the real place counts, not the spelling.
    std::filesystem::create_directory_symlink(Path("recorder"), Path("store/linked"));
    // Only "store/v1/copy" lies inside the VDB's own folder and gets the export beside the data.
    // The rest fall back to store/v1: the recorder, a link to it, the store's root, an empty path
    // and a relative one.
    const struct
    {
        std::string data;
        std::string folder;
    } cases[] = {
        {Path("recorder"), Path("store/v1")},
        {Path("store/v1/copy"), Path("store/v1/copy")},
        {Path("store/linked"), Path("store/v1")},
        {Path("store"), Path("store/v1")},
        {"", Path("store/v1")},
        {"relative/data", Path("store/v1")},
    };
    for (const auto& c : cases) {
        world.vdb.dataDirectory = c.data;
        EXPECT_EQ(DefaultExport()->GetFileNamePattern(), c.folder + "/TxtExport/#DEFAULT#") << c.data;
    }
}

TEST_F(RecordingKept, NothingIsWrittenIntoTheRecorderTree)
{
    // A second name for the recorder's folder, so that a path which does not mention the recorder
    // is tested too.
    std::filesystem::create_directory_symlink(Path("recorder"), Path("via"));
    CChannel* errors = world.Make("ERROR", {}, "errors");
    // Taken before the first run and compared after the last, so a leftover of a refused run would
    // show up as a change.
    const TreeListing before = ListTree(Path("recorder"));
    const char* const refusal = ": it lies in the recorder's data, which is kept as recorded";
    // Three ways in: a new folder in the tree, a new file through the link, and the recorded event
    // log itself, which would be overwritten.
    for (const std::string& pattern : {Path("recorder/TxtExport/#DEFAULT#"), Path("via/#DEFAULT#"),
                                       Path("recorder/00/00/00/00/vdrevent.log")}) {
        CChExpMsg* channel = DefaultExport();
        channel->SetFileNamePattern(pattern);
        channel->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
        Send(channel, "$HEHDT,1,T", 1);
        channel->ProcessEvent(Command(STOP_PLAY, At(12, 0, 2)).get());
        // The message names the path as it was configured, with the link unresolved.
        EXPECT_EQ(channel->GetFileError(),
                  "Cannot write the export file " + channel->GetFilePath() + refusal);
    }
    CChLog* log = Log(true);
    log->SetReportPath(Path("via/report.txt"));
    Play(log);
    EXPECT_EQ(log->GetFileError(), "Cannot write the report file " + Path("via/report.txt") + refusal);
    EXPECT_EQ(TreeChanges(before, ListTree(Path("recorder"))), "");
    // One error for each refused run: three exports and one report.
    EXPECT_EQ(static_cast<CChError*>(errors)->GetErrorCount(), 4);

    // The counterpart: with its default pattern the same kind of export goes to the VDB's own
    // folder and is written, so the refusals above depend on the place alone.
    CChExpMsg* kept = DefaultExport();
    kept->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
    Send(kept, "$HEHDT,1,T", 1);
    kept->ProcessEvent(Command(STOP_PLAY, At(12, 0, 2)).get());
    EXPECT_EQ(kept->GetFileError(), "");
    EXPECT_EQ(Read(Path("store/v1/TxtExport/UNNAMED-SRC-NMEA.txt")), "$HEHDT,1,T\r\n");
}

// Another program holds the store: the VDB's default export and a report beside it write nothing there.
TEST_F(RecordingKept, NothingIsWrittenInAStoreTheProgramDoesNotHold)
{
    // Set before the channels are made and run. The paths are the same ones that can be written
    // while the store is held.
    world.root.holdsStore = false;
    CChannel* errors = world.Make("ERROR", {}, "errors");
    const TreeListing before = ListTree(Path("store"));
    const char* const refusal = ": it lies in the database store, which this program does not hold";
    CChExpMsg* channel = DefaultExport();
    channel->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
    Send(channel, "$HEHDT,1,T", 1);
    channel->ProcessEvent(Command(STOP_PLAY, At(12, 0, 2)).get());
    EXPECT_EQ(channel->GetFileError(), "Cannot write the export file " + channel->GetFilePath() + refusal);
    CChLog* log = Log(true);
    log->SetReportPath(Path("store/v1/report.txt"));
    Play(log);
    EXPECT_EQ(log->GetFileError(), "Cannot write the report file " + Path("store/v1/report.txt") + refusal);
    EXPECT_EQ(TreeChanges(before, ListTree(Path("store"))), "");
    // One for the export and one for the report.
    EXPECT_EQ(static_cast<CChError*>(errors)->GetErrorCount(), 2);
}

TEST_F(ChannelKinds, ChecksumAndDollarAreAddedOnlyWhereMissing)
{
    // An NMEA checksum is the XOR of the characters after the "$", as two hex digits. For
    // HEHDT,12.5,T that is 19.
    EXPECT_EQ(ExportChecksum("$HEHDT,12.5,T"), "*19");
    EXPECT_EQ(ExportChecksum("$HEHDT,12.5,T*19"), "");
    // A checksum that is already there is left as it is, without being compared: 2b is not the sum
    // of this text, and still nothing is added.
    EXPECT_EQ(ExportChecksum("$HEHDT,12.5,T*2b"), "");

    CChExpMsg* channel = Export();
    ExportOptions& options = channel->GetOptions();
    options.addDollar = options.addChecksum = options.headerLine = options.channelColumns = true;
    // Kind 1 separates the columns by semicolons, so the commas inside a sentence do not split it.
    options.separatorKind = 1;
    channel->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
    Send(channel, "HEHDT,12.5,T", 1);
    // A sentence that starts with "!" gets no dollar, and one that carries a checksum gets no
    // second one, so this line goes out unchanged.
    Send(channel, "!AIVDM,1,1,,A,13aG*5C", 2);
    channel->ProcessEvent(Command(STOP_PLAY, At(12, 0, 3)).get());

    EXPECT_EQ(channel->GetFilePath(), Path("UNNAMED-SRC-NMEA.txt"));
    EXPECT_EQ(Read(channel->GetFilePath()), "CHANNEL-MAIN;CHANNEL-SUB;EVENT-STRING\r\n"
                                            "1;0;$HEHDT,12.5,T*19\r\n"
                                            "1;0;!AIVDM,1,1,,A,13aG*5C\r\n");
}

TEST_F(ChannelKinds, TimeColumns)
{
    CChExpMsg* channel = Export();
    ExportOptions& options = channel->GetOptions();
    options.dateTimeColumns = options.timeOffsetColumn = options.headerLine = options.splitFields = true;
    options.separatorKind = 1;
    // The offset column does not count from this start but from the first row: the row at 12:00:01
    // has offset 0 and the one at 12:00:03 has 2000 milliseconds.
    channel->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
    Send(channel, "$HEHDT,1,T", 1);
    Send(channel, "$HEHDT,2,T", 3);
    channel->ProcessEvent(Command(STOP_PLAY, At(12, 0, 4)).get());
    // The header names every column the rows have.
    EXPECT_EQ(Read(channel->GetFilePath()), "TIME-OFFSET;DATE;TIME;EVENT-STRING;FIELD-1;FIELD-2\r\n"
                                            "0;05/06/24;12:00:01.000;$HEHDT;1;T\r\n"
                                            "2000;05/06/24;12:00:03.000;$HEHDT;2;T\r\n");
}

// The header names as many columns as its rows have: the fields of an event string split at its commas
// each get one, as many as the first row has; without a row the string is one column.
TEST_F(ChannelKinds, TheHeaderNamesEveryColumnOfTheRows)
{
    // The first case splits two commas into three columns, so the header gains FIELD-1 and
    // FIELD-2. The second has no rows and the third does not split, so both keep the single
    // EVENT-STRING column.
    const struct
    {
        bool split;
        std::vector<std::string> sentences;
        std::string file;
    } cases[] = {
        {true,
         {"$SDDPT,23.6,0.5", "$SDDPT,23.7,0.5"},
         "CHANNEL-MAIN;CHANNEL-SUB;EVENT-STRING;FIELD-1;FIELD-2\r\n1;0;$SDDPT;23.6;0.5\r\n1;0;$SDDPT;23.7;0."
         "5\r\n"},
        {true, {}, "CHANNEL-MAIN;CHANNEL-SUB;EVENT-STRING\r\n"},
        {false, {"$SDDPT,23.6,0.5"}, "CHANNEL-MAIN;CHANNEL-SUB;EVENT-STRING\r\n1;0;$SDDPT,23.6,0.5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case makes a new channel for the same path, and its run replaces the file of the
        // case before.
        CChExpMsg* channel = Export();
        ExportOptions& options = channel->GetOptions();
        options.headerLine = options.channelColumns = true;
        options.splitFields = c.split;
        options.separatorKind = 1;
        channel->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
        for (std::size_t i = 0; i < c.sentences.size(); ++i) {
            Send(channel, c.sentences[i].c_str(), int(i) + 1);
        }
        // Without sentences the header can only be settled here, since its number of columns comes
        // from the first row.
        channel->ProcessEvent(Command(STOP_PLAY, At(12, 0, 4)).get());
        EXPECT_EQ(Read(channel->GetFilePath()), c.file);
    }
}

TEST_F(ChannelKinds, TheDefaultFileNameComesFromTheFirstSourcesNames)
{
    CESrc* nmea = world.Source(1, 0, 0, "NMEA");
    // Two levels up from the event source is the sub source, and its parent holds the main name.
    CSSrc* sub = nmea->GetParent()->GetParent();
    // The sub name goes before the main name, and without either the file is called UNNAMED-SRC.
    // Spaces and characters such as : " / ? are left out, so "Gyro 1/2?" becomes Gyro12 and cannot
    // point into another folder.
    const struct
    {
        const char* main;
        const char* sub;
        const char* file;
    } cases[] = {
        {"", "", "UNNAMED-SRC-NMEA.txt"},
        {"Bridge: \"A\"", "", "BridgeA-NMEA.txt"},
        {"Bridge", "Gyro 1/2?", "Gyro12-NMEA.txt"},
    };
    for (const auto& c : cases) {
        sub->GetParent()->SetName(c.main);
        sub->SetName(c.sub);
        CChExpMsg* channel = Export();
        channel->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
        EXPECT_EQ(channel->GetFilePath(), Path(c.file));
        channel->ProcessEvent(Command(STOP_PLAY, At(12, 0, 1)).get());
        // No sentence was sent, yet the end of the run still leaves a file.
        EXPECT_TRUE(std::filesystem::exists(channel->GetFilePath()));
    }
}

// The lines go out in tens, beside the file: the file itself appears whole at the run's end.
TEST_F(ChannelKinds, TheFileAppearsWholeAtTheRunsEnd)
{
    CChExpMsg* channel = Export();
    // The filter lets only sentences containing HDT through, and its text also becomes part of the
    // file name. It is set before START_PLAY, which fixes the path.
    channel->GetOptions().filterOn = true;
    channel->GetOptions().filterText = "HDT";
    channel->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
    EXPECT_EQ(channel->GetFilePath(), Path("UNNAMED-SRC-NMEA-HDT.txt"));
    for (int i = 0; i < 9; ++i) {
        Send(channel, "$HEHDT,1,T", i);
        Send(channel, "$GPGGA,skipped", i);
    }
    // The tenth accepted line completes a block of ten and the eleventh starts the next. Even so
    // the file must not exist under its final name yet.
    Send(channel, "$HEHDT,1,T", 9);
    Send(channel, "$HEHDT,2,T", 10);
    EXPECT_FALSE(std::filesystem::exists(channel->GetFilePath()));
    // The end of the run has to write the eleventh line, which no full block carried, before the
    // file gets its name.
    channel->ProcessEvent(Command(STOP_PLAY, At(12, 0, 11)).get());
    std::string lines;
    for (int i = 0; i < 10; ++i) {
        lines += "$HEHDT,1,T\r\n";
    }
    EXPECT_EQ(Read(channel->GetFilePath()), lines + "$HEHDT,2,T\r\n");
}

TEST_F(ChannelKinds, AVdbWithoutDirectoriesWritesNothingAnywhere)
{
    CChannel* errors = world.Make("ERROR", {}, "errors");
    auto* channel =
        static_cast<CChExpMsg*>(world.Make("EXPNMEA", {world.Address(1, 0, 0, "NMEA")}, "export"));
    // With no directory to build on, the default pattern is relative and would land in the folder
    // the tests run in.
    EXPECT_EQ(channel->GetFileNamePattern(), "TxtExport/#DEFAULT#");
    channel->ProcessEvent(Command(START_PLAY, At(12, 0, 0)).get());
    Send(channel, "$HEHDT,1,T", 1);
    channel->ProcessEvent(Command(STOP_PLAY, At(12, 0, 2)).get());
    EXPECT_FALSE(channel->GetFileError().empty());
    EXPECT_EQ(static_cast<CChError*>(errors)->GetErrorCount(), 1);
    // Checked relative to the working folder, where the relative pattern would have created it.
    EXPECT_FALSE(std::filesystem::exists("TxtExport"));
}

TEST_F(ChannelKinds, LinesPlayByTheirTimeStamps)
{
    // Mixes the three line endings on purpose of the check: CR LF, LF alone and CR alone. The last
    // line has only one field for two columns.
    CChTextFile* channel = MakeTextFile("DATE\tTIME\tSPEED\tNOTE\r\n"
                                        "1/2/05\t11:59:50.000\t12.5\tleft\n"
                                        "1/2/05\t12:00:00.000\t13\r");
    ASSERT_NE(channel, nullptr);
    // DATE and TIME make up the time stamp and are not counted as columns.
    EXPECT_EQ(channel->GetColumnNames(), (std::vector<std::string>{"SPEED", "NOTE"}));
    ASSERT_EQ(channel->GetTimeTable().size(), 2u);
    EXPECT_EQ(channel->GetTimeTable()[0].time, CTimeValue(2005, 1, 2, 11, 59, 50, 0));

    Pos(channel, CTimeValue(2005, 1, 2, 11, 59, 55, 0)); // positions on the first line, plays nothing
    EXPECT_TRUE(world.windows.deliveries.empty());
    EXPECT_EQ(channel->GetLastPlayed(), 0);

    // A text window is given the line once.
    Pos(channel, CTimeValue(2005, 1, 2, 12, 0, 30, 0));
    ASSERT_EQ(world.windows.deliveries.size(), 1u);
    // The text is the line without its date and time.
    EXPECT_EQ(world.windows.deliveries[0].text, "13");
    EXPECT_EQ(world.windows.deliveries[0].command, POS);
    EXPECT_EQ(channel->GetLastPlayed(), 1);

    // 61 seconds after the last line's stamp no line is current any more, while at 30 seconds the
    // last line still was.
    Pos(channel, CTimeValue(2005, 1, 2, 12, 1, 1, 0));
    EXPECT_TRUE(world.windows.deliveries.empty());
    EXPECT_EQ(channel->GetLastPlayed(), -1);

    // A strings window is given the fields, one for each column.
    channel->GetPageState().viewKind = world.root.GetViewClasses()->FindByKey("STRINGS");
    // After -1 the channel has to find its place again: this step positions it on the first line,
    // so that the next one plays the second.
    Pos(channel, CTimeValue(2005, 1, 2, 11, 59, 55, 0));
    Pos(channel, CTimeValue(2005, 1, 2, 12, 0, 30, 0));
    ASSERT_EQ(world.windows.deliveries.size(), 2u);
    EXPECT_EQ(world.windows.deliveries[0].text, "13");
    // The third number of the address is the column, counted from 0, and so tells the window which
    // field it is given.
    EXPECT_EQ(world.windows.deliveries[0].address, (CSourceAddress{0, 0, 0, 1}));
    EXPECT_EQ(world.windows.deliveries[1].text, ""); // fewer fields than columns
    EXPECT_EQ(world.windows.deliveries[1].address, (CSourceAddress{0, 0, 1, 1}));
}

// A line with more fields than the header names keeps the rest in its last column, which is as wide as
// its widest text.
TEST_F(ChannelKinds, TheLastColumnHoldsTheRestOfALineAndItsWidth)
{
    // One column is named after the time stamp, but the line has three fields there, as an event
    // string split at its separators would.
    CChTextFile* channel =
        MakeTextFile("DATE\tTIME\tEVENT-STRING\n1/2/05\t12:00:00.000\t$SDDPT\t23.6\t0.5\n");
    ASSERT_NE(channel, nullptr);
    // The tabs that stay inside the text count too: 6 + 1 + 4 + 1 + 3 = 15 characters.
    EXPECT_EQ(channel->GetWidestField(), int(std::string("$SDDPT\t23.6\t0.5").size()));
}

TEST_F(ChannelKinds, FilesThatCannotBePlayed)
{
    // A minimal playable file. Each refusal below changes one thing about it or its block, and the
    // last line shows that it is accepted unchanged.
    const std::string good = "DATE\tTIME\tA\n1/2/05\t12:00:00.000\t1\n";
    EXPECT_EQ(MakeTextFile(good, 200), nullptr);                            // a short EXTRA block
    EXPECT_EQ(MakeTextFile("DATE\tTIME\n1/2/05\t12:00:00.000\n"), nullptr); // one separator in the header
    EXPECT_EQ(MakeTextFile("DATE\tTIME\tA\n"), nullptr);                    // no lines
    // The line has enough fields, but its first two cannot be read as a date and a time, so no
    // line is left to play.
    EXPECT_EQ(MakeTextFile("DATE\tTIME\tA\nno\tstamp\there\n"), nullptr);
    EXPECT_NE(MakeTextFile(good), nullptr);
}

// The file a configuration names is opened only inside the VDB's data directory: the configuration
// may come from the recorder's medium.
TEST_F(ChannelKinds, ATextFileIsOpenedOnlyInsideTheDataDirectory)
{
    const std::string good = "DATE\tTIME\tA\n1/2/05\t12:00:00.000\t1\n";
    EXPECT_NE(MakeTextFile(good, 268, "data.txt"), nullptr);
    // Names are matched without regard to case, so a file named in capitals is found on a
    // case-sensitive file system too.
    EXPECT_NE(MakeTextFile(good, 268, "DATA.TXT"), nullptr);
    QTemporaryDir outside;
    const std::string elsewhere = outside.filePath("data.txt").toStdString();
    std::ofstream(elsewhere, std::ios::binary) << good;
    EXPECT_EQ(MakeTextFile(good, 268, elsewhere), nullptr);
    // Both temporary folders have the same parent, so this path does lead to an existing, playable
    // file. It is refused for its place, not because it is missing.
    EXPECT_EQ(MakeTextFile(good, 268,
                           "../" + std::filesystem::path(outside.path().toStdString()).filename().string() +
                               "/data.txt"),
              nullptr);
    // The link lies inside the data directory but its target does not.
    std::filesystem::create_symlink(elsewhere, Path("link.txt"));
    EXPECT_EQ(MakeTextFile(good, 268, "link.txt"), nullptr);
    // Without a data directory there is no inside, so a path that was good before is refused too.
    // MakeTextFile would set the directory again, so the channel is created directly.
    world.vdb.dataDirectory.clear();
    CTextFileParams params;
    params.fileName = Path("data.txt");
    SOURCES none;
    EXPECT_EQ(
        world.list->CreateChannel("TEXTFILE", none, "text file", {}, params.Write(), {}, nullptr, 0, -1),
        nullptr);
}

// Exports of a VDB whose data stays where it was recorded go to the VDB's own folder: a file there is
// read too. Whatever is refused says why, and where in the file.
TEST_F(ChannelKinds, ATextFileIsReadInTheVdbsOwnFolderTooAndARefusalSaysWhy)
{
    // Three separate folders: the data folder from the fixture, the VDB's own folder, and one that
    // belongs to neither.
    QTemporaryDir own;
    QTemporaryDir outside;
    world.vdb.dataDirectory = dir.path().toStdString();
    world.vdb.directory = own.path().toStdString();
    const std::string good = "DATE;TIME;A\n1/2/05;12:00:00.000;1\n";
    const std::string exported = own.filePath("export.txt").toStdString();
    const std::string elsewhere = outside.filePath("export.txt").toStdString();
    std::ofstream(exported, std::ios::binary) << good;
    std::ofstream(elsewhere, std::ios::binary) << good;
    std::filesystem::create_symlink(elsewhere, own.filePath("link.txt").toStdString());
    const auto params = [](const std::string& name, char separator) {
        CTextFileParams made;
        made.fileName = name;
        made.separator = separator;
        return made;
    };
    // FindFault gives an empty result for a playable file. The creation that follows has to agree
    // with it.
    EXPECT_FALSE(CChTextFile::FindFault(params(exported, ';'), &world.vdb));
    SOURCES none;
    EXPECT_NE(world.list->CreateChannel("TEXTFILE", none, "text file", {}, params(exported, ';').Write(), {},
                                        nullptr, 0, -1),
              nullptr);

    const struct
    {
        std::string name;
        char separator;
        TextFileFault fault;
    } refused[] = {
        {"export.txt", ';', {0, "No such file or directory"}}, // a relative name lies in the data folder
        {own.filePath("link.txt").toStdString(),
         ';',
         {0, "the file is reached through a symbolic link, which is not followed"}},
        {elsewhere,
         ';',
         {0, "a text file is read only in the VDB's data folder " + world.vdb.dataDirectory +
                 " or its own folder " + world.vdb.directory}},
        {exported,
         '%',
         {1, "the header has fewer than two separators ('%'): it names the date, the time and then the "
             "columns"}},
    };
    for (const auto& r : refused) {
        const std::optional<TextFileFault> found =
            CChTextFile::FindFault(params(r.name, r.separator), &world.vdb);
        // Stops the test here when there is no result, since the next lines dereference it.
        ASSERT_TRUE(found) << r.name;
        EXPECT_EQ(found->line, r.fault.line) << r.name;
        EXPECT_EQ(found->what, r.fault.what) << r.name;
    }
}

} // namespace
