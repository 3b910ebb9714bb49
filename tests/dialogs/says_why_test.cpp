// A command that cannot do what its dialog asks says why while the dialog is still open with what the
// user chose, and one that can does not refuse late: Play to file makes a missing folder for its report
// as the exports do for theirs and refuses one it cannot make or write, Export VDB names the time that
// lies outside the recording, and a range that holds no time, ending before or where it starts, is
// refused where it is typed. A search that finds nothing says so, a command that cannot act is grey, and
// every dialog shows the recording's start as its first record.
#include "channels/channel.h"
#include "core/ievent_loader.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/place_refusals.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback_dialog_root.h"
#include "events/time_index_table.h"
#include "root/zennorith.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/ruler/ruler.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/read_only_folder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSetPlaybackTime = 32794;
constexpr int kSetVisibleInterval = 32857;
constexpr int kGraphWindow = 32854;
constexpr int kStart = 32776;
constexpr int kRewind = 32778;
constexpr int kForward = 32777;
constexpr int kFindCommand = 32793;

// The range fields of the dialogs that take a range: bounds, then range.
constexpr int kBoundsStart = 1079;
constexpr int kBoundsEnd = 1078;
constexpr int kRangeStart = 1077;
constexpr int kRangeEnd = 1080;
// Export VDB's From.
constexpr int kExportFrom = 1081;

CExtDateTimeCtrl& Time(QDialog& dialog, int id)
{
    return *dialog.findChild<CExtDateTimeCtrl*>(QString::number(id));
}

std::string Text(const CTimeValue& time)
{
    return time.Format(CExtDateTimeModel::kTextMode);
}

// What a dialog says of a range typed from its start field to its end field.
std::vector<std::string> EmptyRangeSaid(QDialog& d, int startId, int endId)
{
    return {"The time range from " + Edit(d, startId).text().toStdString() + " to " +
            Edit(d, endId).text().toStdString() + " is empty.\nPlease type a start before its end."};
}

// Every field's text, by the field's id.
std::map<std::string, std::string> Fields(const QDialog& dialog)
{
    std::map<std::string, std::string> texts;
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        texts[edit->objectName().toStdString()] = edit->text().toStdString();
    }
    return texts;
}

// A dialog given what its command cannot do at once.
struct Row
{
    std::string what;
    int command;
    const char* dialog;
    std::function<void(QDialog&)> fill;
    // The boxes its OK shows, from the dialog as filled: where there are any, the dialog stays open with
    // what it was given.
    std::function<std::vector<std::string>(QDialog&)> said;
    // The dialog that follows OK, answered with OK; none when none.
    const char* next;
    // What the command wrote, or left unwritten.
    std::function<void()> check;
};

class SaysWhy : public PlaceRefusals
{
protected:
    // The bridge sample, whose recording starts at 09:00:00.
    SaysWhy()
    {
        program.importSource =
            (std::filesystem::path(ProgramOnSample::SamplePath()).parent_path() / "bridge-5min").string();
    }

    std::string Status() const { return program.frame->GetStatusBar()->GetMessageText(); }
    CRuler& Ruler() const { return *program.frame->GetRuler(); }
    // The recording's first record, and a time that many seconds after it.
    CTimeValue Start() const { return program.root->GetTimeTable()->GetStartTime(); }
    CTimeValue At(int seconds) const
    {
        return Start() + CTimeValue::FromMilliseconds(seconds * std::int64_t(1000));
    }

    // Types the range into the dialog's range fields after `prepare` readies it.
    static std::function<void(QDialog&)> TypeRange(const std::function<void(QDialog&)>& prepare, int startId,
                                                   CTimeValue start, int endId, CTimeValue end)
    {
        return [=](QDialog& d) {
            prepare(d);
            Time(d, startId).SetTime(start);
            Time(d, endId).SetTime(end);
        };
    }
    static std::function<void(QDialog&)> PlaceFile(const std::string& path)
    {
        return [path](QDialog& d) { Edit(d, 1204).setText(QString::fromStdString(path)); };
    }
    static std::function<void(QDialog&)> Both(std::function<void(QDialog&)> one,
                                              std::function<void(QDialog&)> two)
    {
        return [one, two](QDialog& d) {
            one(d);
            two(d);
        };
    }

    // The dialog opened by the command, filled and given OK: it says what the row says, stays open with
    // what it was given where it says anything, and is followed by the row's next dialog.
    void Check(const Row& row)
    {
        SCOPED_TRACE(row.what);
        NewBoxes();
        CModalScript script;
        script.Then(row.dialog, [&](QDialog& d) {
            row.fill(d);
            const std::vector<std::string> said = row.said(d);
            const std::map<std::string, std::string> given = Fields(d);
            d.accept();
            EXPECT_EQ(NewBoxes(), said);
            EXPECT_EQ(d.isVisible(), !said.empty());
            if (d.isVisible()) {
                EXPECT_EQ(Fields(d), given);
                d.reject();
            }
        });
        if (row.next) {
            script.Then(row.next, [](QDialog& d) { d.accept(); });
        }
        Run(row.command);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(NewBoxes(), std::vector<std::string>());
        row.check();
    }

    // Play to file given a report in a folder it cannot make or write: refused with the folder and the
    // system's cause before the formatting dialog, and nothing written.
    static Row UnwritableReport(const char* what, const std::string& report, const std::string& said)
    {
        return {what,
                kPlayToFile,
                "253",
                Both(TickFirstSentence, PlaceFile(report)),
                [said](QDialog&) { return std::vector<std::string>{said}; },
                nullptr,
                [report] { EXPECT_FALSE(fs::exists(report)); }};
    }

    std::vector<Row> Rows()
    {
        const std::string report = program.environment.Path("reports") + "/new/report.txt";
        const std::string exports = program.environment.Path("exports");
        const std::string emptyReport = program.environment.Path("reports") + "/empty/report.txt";
        const std::string plainFile = program.environment.Path("reports") + "/plain";
        fs::create_directories(fs::path(plainFile).parent_path());
        std::ofstream(plainFile) << "a file, no folder";
        const CTimeValue visibleStart = Ruler().GetVisibleStart();
        const CTimeValue visibleEnd = Ruler().GetVisibleEnd();
        const auto unchangedRange = [this, visibleStart, visibleEnd] {
            EXPECT_EQ(Ruler().GetVisibleStart(), visibleStart);
            EXPECT_EQ(Ruler().GetVisibleEnd(), visibleEnd);
        };
        const auto emptyRange = [](int startId, int endId) {
            return [startId, endId](QDialog& d) { return EmptyRangeSaid(d, startId, endId); };
        };
        const auto nothingAt = [](const std::string& path) {
            return [path] { EXPECT_FALSE(fs::exists(path)); };
        };
        const IVdbChannelsList* channels = program.root->GetChannelsList();
        const auto noGraph = [channels] {
            EXPECT_FALSE(channels->GetStaticChannel()->HasWindow());
            EXPECT_TRUE(channels->GetStaticChannel()->GetEvents().empty());
        };
        // Every dialog that takes a range, and what its refusal leaves unwritten or unchanged.
        struct RangeDialog
        {
            const char* what;
            int command;
            const char* dialog;
            std::function<void(QDialog&)> prepare;
            int startId;
            std::function<void()> check;
        };
        const RangeDialog rangeDialogs[] = {
            {"Export unsupported data", kExportUnsupported, "258",
             Both(ChooseFirstSource, PlaceFile(exports + "/unsupported.txt")), kRangeStart,
             nothingAt(exports)},
            {"Export events", kExportEvents, "262",
             Both(TickFirstSentence, PlaceFile(exports + "/events.txt")), kRangeStart, nothingAt(exports)},
            {"Play to file", kPlayToFile, "253", Both(TickFirstSentence, PlaceFile(emptyReport)), kRangeStart,
             nothingAt(fs::path(emptyReport).parent_path())},
            {"Graph window setup", kGraphWindow, "228", TickFirstSentence, kRangeStart, noGraph},
            {"Set visible time interval", kSetVisibleInterval, "193", [](QDialog&) {}, kRangeStart,
             unchangedRange},
            {"Export VDB", kExportVdb, "222",
             [exports](QDialog& d) {
                 Edit(d, 1101).setText("Copy");
                 Edit(d, 1037).setText(QString::fromStdString(exports));
             },
             kExportFrom, nothingAt(exports)},
        };
        std::vector<Row> rows;
        // A range that ends before its start, and one that ends where it starts: neither holds a second.
        for (const RangeDialog& r : rangeDialogs) {
            for (const auto& [from, to, what] :
                 {std::tuple{180, 60, " from 09:03 to 09:01"}, std::tuple{60, 60, " from 09:01 to 09:01"}}) {
                rows.push_back({r.what + std::string(what), r.command, r.dialog,
                                TypeRange(r.prepare, r.startId, At(from), kRangeEnd, At(to)),
                                emptyRange(r.startId, kRangeEnd), nullptr, r.check});
            }
        }
        rows.insert(
            rows.end(),
            {
                UnwritableReport(
                    "Play to file into a folder under a regular file", plainFile + "/sub/report.txt",
                    "ERROR: Directory \"" + plainFile + "/sub\" cannot be created\nNot a directory"),
                {"Play to file into a missing folder", kPlayToFile, "253",
                 [report](QDialog& d) {
                     TickFirstSentence(d);
                     Edit(d, 1204).setText(QString::fromStdString(report));
                 },
                 [](QDialog&) { return std::vector<std::string>(); }, "243",
                 [this, report] {
                     EXPECT_FALSE(ReadFileBytes(report).empty());
                     EXPECT_EQ(Status(), "Report written to " + report);
                 }},
                {"Export VDB from after the recording's end", kExportVdb, "222",
                 [exports](QDialog& d) {
                     Edit(d, 1101).setText("Copy");
                     Edit(d, 1037).setText(QString::fromStdString(exports));
                     CTimeValue end;
                     Time(d, 1078).GetTime(&end);
                     Time(d, 1081).SetTime(end + CTimeValue::FromMilliseconds(std::int64_t(60000)));
                 },
                 [](QDialog& d) {
                     return std::vector<std::string>{"The export From " + Edit(d, 1081).text().toStdString() +
                                                     " lies outside the recording, which runs from " +
                                                     Edit(d, 1079).text().toStdString() + " to " +
                                                     Edit(d, 1078).text().toStdString() + "."};
                 },
                 nullptr, [exports] { EXPECT_FALSE(fs::exists(exports)); }},
                {"Export VDB to before the recording's start", kExportVdb, "222",
                 [exports](QDialog& d) {
                     Edit(d, 1101).setText("Copy");
                     Edit(d, 1037).setText(QString::fromStdString(exports));
                     CTimeValue start;
                     Time(d, kBoundsStart).GetTime(&start);
                     Time(d, kExportFrom).SetTime(start);
                     Time(d, kRangeEnd).SetTime(start - CTimeValue::FromMilliseconds(std::int64_t(60000)));
                 },
                 [](QDialog& d) {
                     return std::vector<std::string>{"The export To " +
                                                     Edit(d, kRangeEnd).text().toStdString() +
                                                     " lies outside the recording, which runs from " +
                                                     Edit(d, kBoundsStart).text().toStdString() + " to " +
                                                     Edit(d, kBoundsEnd).text().toStdString() + "."};
                 },
                 nullptr, [exports] { EXPECT_FALSE(fs::exists(exports)); }},
            });
        return rows;
    }
};

TEST_F(SaysWhy, ACommandRefusesWhileItsDialogIsOpenOrDoesWhatItWasGiven)
{
    const ExpectMessageBoxes expect;
    for (const Row& row : Rows()) {
        Check(row);
    }
}

// Root writes whatever the permissions say: the folder is taken from it as from any user, and the
// rows are skipped where that cannot be had.
TEST_F(SaysWhy, PlayToFileRefusesAFolderTheUserCannotWriteBeforeItsFormatting)
{
    const fs::path locked = fs::path(program.environment.Path("reports")) / "locked";
    fs::create_directories(locked);
    const ReadOnlyFolder folder(locked, ReadOnlyWay::Permissions);
    if (folder.Path().empty()) {
        GTEST_SKIP() << folder.SkipReason();
    }
    const std::string place = folder.Path().string();
    const ExpectMessageBoxes expect;
    for (const Row& row : {
             UnwritableReport("an existing folder", place + "/report.txt",
                              "ERROR: Directory \"" + place + "\" cannot be written\nPermission denied"),
             UnwritableReport("a missing folder in it", place + "/new/report.txt",
                              "ERROR: Directory \"" + place + "/new\" cannot be created\nPermission denied"),
         }) {
        Check(row);
    }
}

// The dialog only asks whether the report's folder can be made; the report's writer makes it. One that
// cannot be made by then (its parent locked while the formatting dialog was open) is named with the
// system's cause, not with the file missing from it, and nothing is left.
TEST_F(SaysWhy, TheReportWriterNamesWhyItsFolderCouldNotBeMade)
{
    const fs::path late = fs::path(program.environment.Path("reports")) / "late";
    fs::create_directories(late);
    const std::string report = (late / "new" / "report.txt").string();
    std::optional<ReadOnlyFolder> locked;
    const ExpectMessageBoxes expect;
    NewBoxes();
    CModalScript script;
    script.Then("253", [&](QDialog& d) {
        TickFirstSentence(d);
        PlaceFile(report)(d);
        d.accept();
    });
    script.Then("243", [&](QDialog& d) {
        EXPECT_TRUE(fs::is_empty(late));
        locked.emplace(late, ReadOnlyWay::Permissions);
        d.accept();
    });
    Run(kPlayToFile);
    EXPECT_TRUE(script.Done());
    ASSERT_TRUE(locked);
    if (locked->Path().empty()) {
        GTEST_SKIP() << locked->SkipReason();
    }
    EXPECT_EQ(NewBoxes(), std::vector<std::string>{"Cannot write the report file " + report + ": " +
                                                   std::strerror(EACCES)});
    EXPECT_EQ(Status().find("written"), std::string::npos) << Status();
    locked.reset();
    EXPECT_TRUE(fs::is_empty(late));
}

TEST_F(SaysWhy, ASearchThatFindsNothingSaysWhichWayFromWhen)
{
    std::vector<CESrc*> sources;
    program.root->GetDispatcher()->CollectSourcesOfType(program.root->GetEventTypes()->FindByName("HDT_TH"),
                                                        sources);
    ASSERT_FALSE(sources.empty());
    Run(kFindCommand);
    auto* find = dynamic_cast<CDlgFind*>(program.app->GetFindDialog());
    ASSERT_NE(find, nullptr);
    auto& tree = *find->Item<QTreeWidget>(CDlgFind::kTreeId);
    tree.setCurrentItem(FindSourceItem(tree, sources.front()));
    auto* relation = find->Item<QComboBox>(CDlgFind::kRealListId);
    relation->setCurrentIndex(2); // "> A"
    emit relation->activated(2);
    const auto search = [&](const char* above, bool backward) {
        find->Item<QLineEdit>(CDlgFind::kRealAId)->setText(above);
        find->Item<QRadioButton>(backward ? CDlgFind::kBackwardId : CDlgFind::kForwardId)->setChecked(true);
        find->Item<QPushButton>(kIdOk)->click();
    };
    struct Case
    {
        const char* what;
        CTimeValue from;
        bool backward;
    };
    for (const Case& c : {Case{"forward from the start", Start(), false}, Case{"backward", At(60), true}}) {
        SCOPED_TRACE(c.what);
        Ruler().Model().JumpTo(c.from, 2);
        const CTimeValue before = Ruler().GetPosition();
        search("400", c.backward);
        EXPECT_EQ(Status(), "No event meets the condition, searching " +
                                std::string(c.backward ? "backward" : "forward") + " from " + Text(c.from) +
                                ".");
        EXPECT_EQ(Ruler().GetPosition(), before);
    }
    // A search that finds says nothing of one that did not.
    search("0", true);
    EXPECT_EQ(Status(), "");
    EXPECT_LT(Ruler().GetPosition(), At(60));
}

TEST_F(SaysWhy, AtTheRecordingsEndStartIsGreyAndRewindActs)
{
    const auto enabled = [this](int command) {
        program.frame->UpdateCommandUI();
        return program.frame->GetCommands().Action(command)->isEnabled();
    };
    const CTimeValue end = Ruler().Model().GetDataEnd();
    // Played to its end.
    Ruler().Model().JumpTo(end - CTimeValue::FromMilliseconds(std::int64_t(2000)), 2);
    Run(kStart);
    for (int ticks = 0; ticks < 600 && program.root->GetEventLoader()->IsPlaying(); ++ticks) {
        program.Tick(1);
    }
    ASSERT_FALSE(program.root->GetEventLoader()->IsPlaying());
    EXPECT_EQ(Ruler().GetPosition(), end);
    EXPECT_FALSE(enabled(kStart));
    EXPECT_FALSE(enabled(kForward));
    EXPECT_TRUE(enabled(kRewind));
    Run(kRewind);
    EXPECT_LT(Ruler().GetPosition(), end);
    EXPECT_TRUE(enabled(kStart));
    EXPECT_TRUE(enabled(kForward));
}

TEST_F(SaysWhy, EveryDialogShowsTheRecordingsStartAsItsFirstRecord)
{
    const std::string first = Text(Start());
    EXPECT_TRUE(first.ends_with(" - 09:00:00")) << first;
    struct Case
    {
        const char* what;
        int command;
        const char* dialog;
        std::vector<int> fields; // the fields that show the start
    };
    const Case cases[] = {
        {"Set current playback time", kSetPlaybackTime, "192", {kBoundsStart, kRangeStart}},
        {"Set visible time interval", kSetVisibleInterval, "193", {kBoundsStart, kRangeStart}},
        {"Play to file", kPlayToFile, "253", {kBoundsStart, kRangeStart}},
        {"Graph window setup", kGraphWindow, "228", {kBoundsStart, kRangeStart}},
        {"Export events", kExportEvents, "262", {kBoundsStart, kRangeStart}},
        {"Export unsupported data", kExportUnsupported, "258", {kBoundsStart, kRangeStart}},
        {"Export VDB", kExportVdb, "222", {kBoundsStart, kExportFrom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModalScript script;
        script.Then(c.dialog, [&](QDialog& d) {
            for (const int field : c.fields) {
                EXPECT_EQ(Edit(d, field).text().toStdString(), first) << field;
            }
            d.reject();
        });
        Run(c.command);
        EXPECT_TRUE(script.Done());
    }
    // Taken as shown, the visible interval is the one the ruler had.
    const CTimeValue visibleStart = Ruler().GetVisibleStart();
    const CTimeValue visibleEnd = Ruler().GetVisibleEnd();
    const CTimeValue position = Ruler().GetPosition();
    CModalScript script;
    script.Then("193", [](QDialog& d) { d.accept(); });
    Run(kSetVisibleInterval);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Ruler().GetVisibleStart(), visibleStart);
    EXPECT_EQ(Ruler().GetVisibleEnd(), visibleEnd);
    EXPECT_EQ(Ruler().GetPosition(), position);
}

} // namespace
