/*
 * Drives the events export and the two VDB exports on the imported bridge sample and checks the
 * files, status bar messages and error lines they leave. The fixture starts the program on an
 * ExportDialogs, which answers the import and the events export itself and hands the VDB exports
 * to a real CAppDialogs. A test finds a source with Sentences and passes it to Export, which puts
 * it where the dialog answer picks it up, sends the command and reads the path back from the
 * export channel. PlayAWhile moves playback on by advancing the fake audio device.
 */
#include "channels/ch_error.h"
#include "channels/channel.h"
#include "core/event_types.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "events/dispatcher.h"
#include "events/itext_export_channel.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "shell/app_test_support.h"
#include "shell/bridge_sample.h"
#include "shell/program_road.h"
#include "support/expect_message_boxes.h"
#include "support/fake_audio_device.h"
#include "support/file_bytes.h"

#include <QLineEdit>
#include <algorithm>
#include <filesystem>

namespace {

constexpr int kImportCommand = 32788;
constexpr int kExportCommand = 32957;
constexpr int kPlayCommand = 32776;
constexpr int kStopCommand = 32779;
constexpr int kCloseVdbCommand = 32787;
constexpr int kExportVdbCommand = 32844;
constexpr int kExportConfigurationCommand = 32980;

// The import of the bridge sample, and the events export with "$" and checksum ticked over the whole
// recording for the sources the test chooses, under the file name the channel proposes or the test's.
// The two VDB exports are the program's own dialogs.
class ExportDialogs final : public FakeDialogs
{
public:
    // Takes the address of the fixture's root pointer, not its value: the dialogs are built with
    // the fixture, before SetUp starts the program, and the pointer is read only when the import
    // is asked for.
    explicit ExportDialogs(CZennorith** root) : m_root(root) {}
    int DatabaseExport(DlgDatabaseExportData& data) override { return own.DatabaseExport(data); }
    int ConfigVdbExport(DlgConfigVdbExportData& data) override { return own.ConfigVdbExport(data); }
    int DatabaseImport(DlgDatabaseImportData& data) override
    {
        return ImportBridgeSample(**m_root, data) ? IDOK : IDCANCEL;
    }
    int ExportNmea2(DlgExportData& data) override
    {
        // The range is widened to its bounds, so the 300 lines counted below are the whole
        // recording, wherever playback stands.
        data.rangeStart = data.boundsStart;
        data.rangeEnd = data.boundsEnd;
        data.events = sources;
        data.dollar = data.checksum = true;
        if (!fileName.empty()) {
            data.fileName = fileName;
        }
        return IDOK;
    }

    // Export replaces this list for each call; fileName, once a test has set it, holds for the
    // later exports of that test.
    std::vector<CESrc*> sources;
    std::string fileName;
    // Needs SetOwner before a VDB export is run through it.
    CAppDialogs own;

private:
    CZennorith** m_root;
};

class ExportEnds : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(&dialogs);
        frame->OnCommand(kImportCommand);
        // A fatal failure here keeps the test body from running, so the tests can count on an open
        // VDB.
        ASSERT_TRUE(IsOpen());
    }

    // The recorded sentences of a main source's sub source 1 of the named type.
    CESrc* Sentences(int main, const char* type) const
    {
        // Addresses hold the type as a number, so the name is translated once before the walk from
        // main source to sub source, index and event source. The first match is returned as a
        // pointer the caller does not own, or null when none matches.
        const int eventType = root->GetEventTypes()->FindByName(type);
        for (const auto& source : root->GetDispatcher()->Mains()) {
            for (const auto& sub : source->Subs()) {
                for (const auto& index : sub->Indexes()) {
                    for (const auto& events : index->EventSources()) {
                        const CSourceAddress address = events->GetAddress();
                        if (address.mainSource == main && address.subSource == 1 &&
                            address.eventType == eventType) {
                            return events.get();
                        }
                    }
                }
            }
        }
        return nullptr;
    }

    // The export's file, as Playback > "Export events as text ..." wrote it for the source.
    std::string Export(CESrc* source)
    {
        // The source must be in place before the command, because the dialog is answered while the
        // command runs. The tests read the file right after, so they count on the export being
        // finished when OnCommand returns.
        dialogs.sources = {source};
        frame->OnCommand(kExportCommand);
        const auto* exporter = dynamic_cast<ITextExportChannel*>(Channels()->GetExpNmeaChannel());
        // Without a text export channel the path is empty, which callers take as a failed export.
        return exporter ? exporter->GetFilePath() : std::string();
    }

    // Playback > "Start", some seconds of playing, then "Stop".
    void PlayAWhile()
    {
        frame->OnCommand(kPlayCommand);
        ASSERT_TRUE(Playing());
        // At most 40 rounds, fewer when Tick reports failure. The device has to be advanced by
        // hand, since it is a fake one.
        for (int second = 0; second < 40 && Tick(10); ++second) {
            audio.Device()->Advance(1000);
            Settle();
        }
        frame->OnCommand(kStopCommand);
        ASSERT_FALSE(Playing());
    }

    ExportDialogs dialogs{&root};
    // Declared before the audio device that is given its address, so that it is built first and
    // destroyed last.
    FakeClock steady;
    ScopedFakeAudioDevice audio{&steady};
};

// Only text closed by "\r\n" counts as a line: "a\r\nb\r\nc" gives "a" and "b". A last sentence
// without its line end would therefore make the count one short.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0, end = 0; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

TEST_F(ExportEnds, LaterPlaysLeaveTheExportedFilesAsWritten)
{
    const struct
    {
        int main;
        const char* type;
        const char* file;
        // The "$" and the checksum come from the two boxes the dialog answer ticks. 1B is the
        // exclusive or, in hex, of the characters between "$" and "*".
        const char* first;
    } cases[] = {
        {410, "HDT", "/TxtExport/Gyro1-HDT.txt", "$HEHDT,40.0,T*1B"},
        {700, "VTG", "/TxtExport/GPScourse-VTG.txt", "$GPVTG,40.0,T,36.0,M,12.0,N,22.2,K,A*23"},
    };
    for (const auto& c : cases) {
        CESrc* source = Sentences(c.main, c.type);
        ASSERT_NE(source, nullptr) << c.type;
        const std::string path = Export(source);
        EXPECT_TRUE(path.ends_with(c.file)) << path;
        const std::string exported = ReadFileBytes(path);
        const std::vector<std::string> lines = Lines(exported);
        ASSERT_EQ(lines.size(), 300u) << path;
        EXPECT_EQ(lines.front(), c.first);

        // The second play covers a start after an earlier stop; the bytes are compared with those
        // read before either play.
        PlayAWhile();
        PlayAWhile();
        EXPECT_EQ(ReadFileBytes(path), exported) << path;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ExportEnds, ClosingTheVdbTakesTheExportMessageAway)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string path = Export(Sentences(410, "HDT"));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(frame->GetStatusBar()->GetMessageText(), "Export written to " + path);

    // Queued before the trigger, because the question is answered while the close runs.
    boxes.answers = {IDNO};
    // Refreshes the enabled state first: triggering a disabled action does nothing.
    frame->UpdateCommandUI();
    ASSERT_TRUE(Action(kCloseVdbCommand)->isEnabled());
    Action(kCloseVdbCommand)->trigger();
    ASSERT_FALSE(IsOpen());
    EXPECT_EQ(frame->GetStatusBar()->GetMessageText(), "");
}

// An export that cannot write its file says so in System errors at the time playback stands at, not at a
// time of the range the export read.
TEST_F(ExportEnds, AnExportFailureIsListedAtThePlaybackTime)
{
    const ExpectMessageBoxes expectBoxes;
    PlayAWhile();
    // Taken before the export, so that it is the time playback stood at and not one the export may
    // have left.
    const CTimeValue standing = Loader()->GetTimeB();
    // Playback must be well past the start of the recording, or a line stamped with the start of
    // the exported range could not be told from a right one.
    ASSERT_GT(standing,
              root->GetTimeTable()->GetStartTime() + CTimeValue::FromMilliseconds(std::int64_t(10000)));
    // A path below a regular file cannot be opened, whatever rights the user running the test has.
    const std::string blocker = environment.Path("blocker");
    WriteFileBytes(blocker, "a file, not a folder");
    dialogs.fileName = blocker + "/export.txt";
    Export(Sentences(410, "HDT"));
    ASSERT_EQ(boxes.boxes.size(), 1U);
    auto* errors = dynamic_cast<CChError*>(Channels()->GetErrorChannel());
    ASSERT_NE(errors, nullptr);
    ASSERT_FALSE(errors->GetLines().empty());
    // The newest line must repeat the message box word for word after its time, in the form
    // "<09:00:00.060> ".
    EXPECT_EQ(errors->GetLines().back(),
              "<" + standing.Format(CTimeValue::kHmsMs) + "> " + boxes.boxes[0].text);
}

// Export VDB... and Export VDB configuration... say where they wrote, as the events export does.
TEST_F(ExportEnds, TheVdbExportsSayWhereTheyWrote)
{
    const ExpectMessageBoxes expectBoxes;
    // Leaves an events export message in the status bar, so the first VDB export has to replace a
    // text that is already there.
    ASSERT_FALSE(Export(Sentences(410, "HDT")).empty());
    const std::string location = environment.Path("exports");
    std::filesystem::create_directories(location);
    dialogs.own.SetOwner(frame);
    const struct
    {
        int command;
        const char* dialog;
        // Null for the configuration export, which is given no name and is expected in the folder
        // "ZNRConfig".
        const char* name; // the VDB export's
        std::string written;
        std::string said;
    } cases[] = {
        {kExportVdbCommand, "222", "exp1", location + "/exp1", "VDB written to " + location + "/exp1"},
        {kExportConfigurationCommand, "348", nullptr, location + "/ZNRConfig",
         "VDB configuration written to " + location + "/ZNRConfig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::string before = frame->GetStatusBar()->GetMessageText();
        CModalScript script;
        script.Then(c.dialog, [&](QDialog& d) {
            d.findChild<QLineEdit*>("1037")->setText(QString::fromStdString(location));
            if (c.name) {
                d.findChild<QLineEdit*>("1101")->setText(c.name);
            }
            // The VDB export's range and disk-space questions.
            boxes.answers = c.name ? std::deque<int>{IDYES, IDYES} : std::deque<int>{};
            // Accepting raises the questions, so their answers are queued above, before this call.
            d.accept();
        });
        frame->UpdateCommandUI();
        ASSERT_TRUE(Action(c.command)->isEnabled());
        frame->OnCommand(c.command);
        EXPECT_TRUE(script.Done());
        // An empty queue shows that each queued answer was used: two for the VDB export, none for
        // the configuration.
        EXPECT_TRUE(boxes.answers.empty());
        ASSERT_TRUE(std::filesystem::is_directory(c.written));
        EXPECT_FALSE(std::filesystem::is_empty(c.written));
        EXPECT_NE(frame->GetStatusBar()->GetMessageText(), before);
        EXPECT_EQ(frame->GetStatusBar()->GetMessageText(), c.said);
    }
}

} // namespace
