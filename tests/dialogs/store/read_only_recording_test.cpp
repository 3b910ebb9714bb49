// Recorder data on media that cannot be written: the import says so before it starts and copies the
// data, whose archives it then unpacks in the copy; nothing in the tree changes.
#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/iimport_dialogs.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "core/sources.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/znr_dialog.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/text_file_lines.h"
#include "events/znr_event_loader.h"
#include "platform/disk_space.h"
#include "root/recorder_archives.h"
#include "support/expect_message_boxes.h"
#include "support/fake_channel_windows.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/read_only_folder.h"
#include "support/recorder_tree.h"
#include "support/source_addresses.h"
#include "support/test_root.h"
#include "support/tree_listing.h"
#include "support/zip_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

namespace {

// Builds a small recorder tree whose minutes exist only as archives, makes it unwritable in one of
// two ways and checks what the import does with it. The fixture supplies a program with its own
// store, the real dialogs and a scripted user. One test goes through the import dialog and plays
// the copy, one calls the import on the list directly, and one asks the write check alone. Each
// lists the tree before it is locked and compares it again at the end.
constexpr std::uint32_t kMinutes = 3;

// What the system says when a folder of the way is written.
const char* Cause(ReadOnlyWay way)
{
    // These are the system's texts for EROFS and EACCES; the tests compare them word for word, so
    // they hold for an untranslated system locale.
    return way == ReadOnlyWay::Mount ? "Read-only file system" : "Permission denied";
}

// Each test runs once for each way of making the folder read-only, and GetParam() names the way.
class ReadOnlyRecording : public testing::TestWithParam<ReadOnlyWay>
{
protected:
    ReadOnlyRecording()
    {
        root->Init();
        // The store folder is set before the list is read, so that the list comes from the test's
        // own folder.
        root->SetDbStoreDirectory(root.environment.Path("db"));
        root->GetVdbList()->Read();
        SetDialogs(&dialogs);
    }
    ~ReadOnlyRecording() override
    {
        // The VDB is closed while the dialogs are still set; the global pointer is then cleared
        // because the dialogs are a member and end with the fixture.
        root->GetVdb()->Close();
        SetDialogs(nullptr);
    }

    // Three minutes, each packed in its own archive, and the recorder's configuration archive beside
    // them; the last sentence of each minute is kept.
    fs::path ZippedTree()
    {
        // The count of minutes is written out here and has to match kMinutes, which bounds the
        // loop below and the ranges that the tests pass.
        const fs::path tree =
            MakeRecorderTree(root.environment.Path("medium"), {.minutes = 3, .timeStep = 1000});
        for (std::uint32_t minute = 0; minute < kMinutes; ++minute) {
            const fs::path folder = tree / MinuteDirectoryPath(minute);
            const std::string log = ReadFileBytes(folder / "vdrevent.log");
            // The log is read and its last sentence kept before it is removed; afterwards minute
            // 2, for example, exists only inside 00000002.zip. The name has eight digits only
            // while the minute is below 10.
            lastSentences.insert(LastSentence(folder / "vdrevent.log"));
            MakeZip(folder / ("0000000" + std::to_string(minute) + ".zip"), {{"vdrevent.log", log}});
            fs::remove(folder / "vdrevent.log");
        }
        MakeZip(tree / "xtracfg000101.zip", {{"xtracfg/notes.txt", "kept with the recording\r\n"}});
        return tree;
    }

    // Returns the last line that starts with "13,", passing over any other lines after it; a log
    // without such a line gives an empty text.
    static std::string LastSentence(const fs::path& log)
    {
        CTextFileLines reader;
        EXPECT_TRUE(reader.Load(log));
        std::string last;
        std::string_view line;
        while (reader.NextLine(line)) {
            last = line.starts_with("13,") ? std::string(line) : last;
        }
        return last;
    }

    // Imports the tree through the import dialog without ticking its copy box; its one session whole.
    int ImportThroughTheDialog(const fs::path& tree)
    {
        script.Then("185", [&](QDialog& d) {
            static_cast<CZnrDialog&>(d).Item<QLineEdit>(1037)->setText(QString::fromStdString(tree.string()));
            // The zero timer lets this step return first; the accept then runs from the dialog's
            // event loop, and it is dropped if the dialog is gone by then.
            QTimer::singleShot(0, &d, [&d] { d.accept(); });
        });
        script.Then("356", [](QDialog& d) {
            EXPECT_EQ(d.findChild<QListWidget*>("1396")->count(), 1);
            d.accept();
        });
        // Runs both dialogs to their end and fills "imported", from which the caller takes the
        // name and location of the copy.
        return dialogs.DatabaseImport(imported);
    }

    // Opens the VDB the import made and plays it to its end through a window on every source; the
    // sentences that reached it.
    std::set<std::string> OpenAndPlay()
    {
        std::set<std::string> delivered;
        if (!ReopenVdb(root)) {
            ADD_FAILURE() << "the imported VDB does not open";
            // The failure is already recorded, and the empty set makes the caller's check of the
            // sentences fail too.
            return delivered;
        }
        SOURCES all;
        for (const CSourceAddress& address : SourceAddresses(*root, [](const CESrc&) { return true; })) {
            all.AddTail(address);
        }
        CChannel* text =
            root->GetChannelsList()->CreateChannel("TEXT", all, "all", {}, {}, {}, nullptr, 0, -1);
        EXPECT_TRUE(text && text->ShowWindow(true));
        PlayToTheEnd(root);
        // The sentences are gathered into a set, so neither their order nor a repeated delivery
        // matters to the caller.
        for (const FakeChannelWindows::Delivery& d : windows.deliveries) {
            delivered.insert(d.text);
        }
        return delivered;
    }

    struct ProgramsEventLoader
    {
        ProgramsEventLoader() { RegisterEventLoaderFactory(); }
        ~ProgramsEventLoader() { SetEventLoaderFactory({}); }
    };

    // Declared before the root, so the factory is registered before the root is built and
    // withdrawn only after the root is destroyed.
    ProgramsEventLoader eventLoader;
    TestRoot root{BuiltinModules()};
    CAppDialogs dialogs;
    CModalScript script;
    FakeChannelWindows windows;
    DlgDatabaseImportData imported;
    std::set<std::string> lastSentences;
};

TEST_P(ReadOnlyRecording, TheImportCopiesItAndThePlaybackReachesEveryMinute)
{
    const fs::path tree = ZippedTree();
    const TreeListing before = ListTree(tree);
    const ReadOnlyFolder medium(tree, GetParam());
    // An empty path means that this way could not be set up on this machine; the test is then
    // skipped with the reason.
    if (medium.Path().empty()) {
        GTEST_SKIP() << medium.SkipReason();
    }
    const ExpectMessageBoxes expectBoxes;
    // One answer for the one box expected: OK lets the import go on with a copy.
    root.ui.answers = {IDOK};
    ASSERT_EQ(ImportThroughTheDialog(medium.Path()), IDOK);
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text, "The recorder data cannot be unpacked where it lies: \"" +
                                         medium.Path().string() + "\" cannot be written (" +
                                         Cause(GetParam()) + ").\n\nIt is copied into \"" +
                                         imported.location + "\" and imported from there.");
    const VdbPosition row =
        root->GetVdbList()->FindByNames(imported.name, imported.location, imported.location);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->origin, "VDB");
    // This file was packed in xtracfg000101.zip, so finding it here shows that the archive was
    // unpacked in the copy.
    EXPECT_TRUE(fs::exists(imported.location + "/xtracfg/notes.txt"));
    // Cleared so that the check after the playback sees only boxes from opening and playing.
    root.ui.boxes.clear();

    const std::set<std::string> delivered = OpenAndPlay();
    EXPECT_TRUE(root.ui.boxes.empty());
    // The last sentence of a minute arrives only if that minute was unpacked and played to its
    // end.
    for (const std::string& sentence : lastSentences) {
        EXPECT_TRUE(delivered.contains(sentence)) << sentence;
    }
    // The listing is of the original tree, not of the copy.
    EXPECT_EQ(TreeChanges(before, ListTree(tree)), "");
}

// Without the dialog the data is read where it lies: each minute that cannot be unpacked is named with
// its cause, and the import, which found nothing it could read, leaves nothing behind.
TEST_P(ReadOnlyRecording, EachMinuteThatCannotBeUnpackedIsNamedWithItsCause)
{
    const fs::path tree = ZippedTree();
    const TreeListing before = ListTree(tree);
    const ReadOnlyFolder medium(tree, GetParam());
    if (medium.Path().empty()) {
        GTEST_SKIP() << medium.SkipReason();
    }
    const ExpectMessageBoxes expectBoxes;
    FakeImportDialogs scans;
    std::string directory;
    IVdbList& list = *root->GetVdbList();
    ASSERT_TRUE(list.MakeVdbDirectoryName(directory));
    // The range names the first and last minute, both included: 0 to 2 for three minutes.
    EXPECT_FALSE(list.ImportRecorderData("Medium", "", medium.Path().string(), directory, directory, 0,
                                         kMinutes - 1, false, false));
    // The archives are there, so the failure must not be told as a recording without minutes.
    for (const MessageBoxRequest& box : root.ui.boxes) {
        EXPECT_FALSE(box.text.starts_with("No recorded minute")) << box.text;
    }
    ASSERT_EQ(scans.textBoxes.size(), 1U);
    // One text box holds all the minutes, each with the path of the log that could not be written
    // rather than that of its archive.
    const std::string& named = scans.textBoxes[0].text;
    for (std::uint32_t minute = 0; minute < kMinutes; ++minute) {
        const std::string log = (medium.Path() / MinuteDirectoryPath(minute) / "vdrevent.log").string();
        EXPECT_NE(named.find("cannot write " + log + ": " + Cause(GetParam())), std::string::npos) << named;
    }
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(fs::exists(directory));
    EXPECT_EQ(TreeChanges(before, ListTree(tree)), "");
}

// The check is the system's own answer, for root too, and its probe leaves no trace.
TEST_P(ReadOnlyRecording, TheWriteCheckAnswersForEveryFolderTheImportWouldUnpackInto)
{
    const fs::path tree = ZippedTree();
    // Creating and deleting a file changes the folder's modification time, so an equal time shows
    // more than that no probe file remained.
    const fs::file_time_type written = fs::last_write_time(tree);
    // An empty text is the answer for a folder that can be written; otherwise the text is the
    // cause.
    EXPECT_EQ(WhyFolderCannotBeWritten(tree), "");
    EXPECT_FALSE(FindUnwritableUnpackFolder(tree, 0, kMinutes - 1).has_value());
    EXPECT_EQ(fs::last_write_time(tree), written);
    const TreeListing before = ListTree(tree);
    const ReadOnlyFolder medium(tree, GetParam());
    if (medium.Path().empty()) {
        GTEST_SKIP() << medium.SkipReason();
    }
    EXPECT_EQ(WhyFolderCannotBeWritten(medium.Path()), Cause(GetParam()));
    const std::optional<UnwritableFolder> found = FindUnwritableUnpackFolder(medium.Path(), 0, kMinutes - 1);
    ASSERT_TRUE(found.has_value());
    // The tree's own root is reported, not a minute's folder below it.
    EXPECT_EQ(found->folder, medium.Path());
    EXPECT_EQ(found->cause, Cause(GetParam()));
    EXPECT_EQ(TreeChanges(before, ListTree(tree)), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadOnlyRecording,
                         testing::Values(ReadOnlyWay::Mount, ReadOnlyWay::Permissions),
                         [](const testing::TestParamInfo<ReadOnlyWay>& info) {
                             // These names replace the default index in the test's name; they may
                             // hold only letters, digits and underscores.
                             return info.param == ReadOnlyWay::Mount ? "ReadOnlyMount" : "NoWritePermission";
                         });

} // namespace
