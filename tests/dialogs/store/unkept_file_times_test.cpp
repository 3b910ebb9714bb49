// A recorder tree whose files' times were not kept, as a fresh checkout of the sample or a copy that
// did not keep them leaves it, through the import dialog and the real root.
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/znr_dialog.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "shell/controls/range_slider.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The constructor sets things up in the order they are needed: the event loader factory before the
// root, and the store directory before the VDB list is read. The dialogs are installed last, on a
// root that is ready.
class UnkeptFileTimes : public testing::Test
{
protected:
    UnkeptFileTimes()
    {
        RegisterEventLoaderFactory();
        root = std::make_unique<TestRoot>(BuiltinModules());
        (*root)->Init();
        (*root)->SetDbStoreDirectory(root->environment.Path("db"));
        (*root)->GetVdbList()->Read();
        SetDialogs(&dialogs);
    }
    ~UnkeptFileTimes() override
    {
        // Teardown runs backwards: the dialogs are withdrawn first, and the factory stays
        // registered until the root is gone.
        SetDialogs(nullptr);
        root.reset();
        SetEventLoaderFactory({});
    }

    std::unique_ptr<TestRoot> root;
    CAppDialogs dialogs;
    CModalScript script;
};

TEST_F(UnkeptFileTimes, TheSampleStampedAllAtOnceIsOneThreeMinuteSessionImportedWhole)
{
    const fs::path tree = fs::path(root->environment.Path("checkout")) / "simulated-3min";
    fs::create_directories(tree);
    fs::copy(fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min", tree, fs::copy_options::recursive);
    // One moment for every file, decades after the recording, so a time taken from a file's stamp
    // would show up in the session text and the time table below.
    const CTimeValue checkedOut(2025, 3, 4, 9, 30, 0, 0);
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (entry.is_regular_file()) {
            SetWriteTime(entry.path(), checkedOut);
        }
    }

    script.Then("185", [&](QDialog& d) {
        auto& dialog = static_cast<CZnrDialog&>(d);
        dialog.Item<QLineEdit>(1037)->setText(QString::fromStdString(tree.string()));
        // The accept is queued, so it runs from the event loop once this step has returned.
        QTimer::singleShot(0, &d, [&d] { d.accept(); });
    });
    script.Then("356", [](QDialog& d) {
        auto* sessions = d.findChild<QListWidget*>("1396");
        ASSERT_EQ(sessions->count(), 1);
        EXPECT_EQ(sessions->item(0)->text().toStdString(), "1999.09.30 - 18:00:00  ...  18:03:00 (0h:03m)");
        auto* slider = d.findChild<CRangeSlider*>("1006");
        // The slider's ends are inclusive positions: 0 to 2 covers all three minutes, so accepting
        // without moving it imports the whole session.
        EXPECT_EQ(slider->GetLeft(), 0);
        EXPECT_EQ(slider->GetRight(), 2);
        d.accept();
    });
    DlgDatabaseImportData imported;
    ASSERT_EQ(dialogs.DatabaseImport(imported), IDOK);
    EXPECT_TRUE(script.Done());
    IVdbList& list = *(*root)->GetVdbList();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHeadPosition()->description, "New Database Info");
    ASSERT_TRUE((*root)->SelectVdb(list.GetIdentifier(list.GetHeadPosition())) && (*root)->GetVdb()->Open());
    const CTimeIndexTable* table = (*root)->GetTimeTable();
    // Three entries span 18:00:00.311 to 18:03:00.311. The session text above shows whole seconds,
    // so the 311 ms can be checked only here.
    ASSERT_EQ(table->GetCount(), 3);
    EXPECT_EQ(table->GetStartTime(), CTimeValue(1999, 9, 30, 18, 0, 0, 311));
    EXPECT_EQ(table->GetEndTime(), CTimeValue(1999, 9, 30, 18, 3, 0, 311));
    (*root)->GetVdb()->Close();
}

} // namespace
