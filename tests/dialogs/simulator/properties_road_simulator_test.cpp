// The simulator's road: "GO !" writes a recorder tree that the import dialog scans and imports.
#include "app/builtin_modules.h"
#include "core/ivdb_list.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/simulator/simulate_vdr_files.h"
#include "events/znr_event_loader.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "support/test_root.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(PropertiesRoad, GoOverAOneMinutePeriodWritesATreeThatTheImportScansToOneSession)
{
    // The program's playback clock, set before the root makes its VDB, and its dialogs; both let go
    // however the test ends.
    struct Program
    {
        Program() { RegisterEventLoaderFactory(); }
        // The struct is declared before root and dialogs, so this runs after both are destroyed:
        // the loader factory stays registered for as long as the root exists. It also runs when an
        // ASSERT below leaves the test early.
        ~Program()
        {
            SetDialogs(nullptr);
            SetEventLoaderFactory({});
        }
    } program;
    TestRoot root{BuiltinModules()};
    root->Init();
    root->SetDbStoreDirectory(root.environment.Path("db"));
    root->GetVdbList()->Read();
    CAppDialogs dialogs;
    SetDialogs(&dialogs);
    CModalScript script;
    const fs::path location = root.environment.Path("simulated");
    fs::create_directories(location);

    // The step is queued before SimulateVdrFiles opens the dialog, because that call returns only
    // once the dialog has closed.
    script.Then("199", [&](QDialog& d) {
        auto& dialog = static_cast<CSimulateVDRFiles&>(d);
        // The blanks around the name must be dropped on the way: the tree is looked for under
        // "Bridge trial", and the import takes that same name.
        dialog.Item<QLineEdit>(1081)->setText(" Bridge trial ");
        dialog.Item<QLineEdit>(1082)->setText(QString::fromStdString(location.string()));
        dialog.Item<CExtDateTimeCtrl>(1083)->SetTime(CTimeValue(1999, 9, 30, 18, 0, 0, 0));
        dialog.Item<CExtDateTimeCtrl>(1085)->SetTime(CTimeValue(1999, 9, 30, 18, 1, 0, 0));
        // Accepting writes the tree but does not close the dialog, so the progress can be read
        // right after it and the reject below is what ends the modal call.
        d.accept(); // "GO !"
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_GT(dialog.GetProgress()->value(), 0);
        // The bar opens with a maximum of 100, so a larger one shows that the writing set its own
        // range.
        EXPECT_GT(dialog.GetProgress()->maximum(), 100) << "the writer's range";
        d.reject(); // "Exit"
    });
    dialogs.SimulateVdrFiles();
    const fs::path tree = location / "Bridge trial";
    // These two are ASSERTs because the import below has nothing to scan without them.
    ASSERT_TRUE(fs::exists(tree / "vdrexport.txt"));
    ASSERT_TRUE(fs::exists(tree / "00" / "00" / "00" / "00" / "vdrevent.log"));
    EXPECT_FALSE(fs::exists(tree / "00" / "00" / "00" / "01")) << "one minute, one folder";

    script.Then("185", [&](QDialog& d) {
        auto& dialog = static_cast<CZnrDialog&>(d);
        dialog.Item<QLineEdit>(1037)->setText(QString::fromStdString(tree.string()));
        dialog.Item<QCheckBox>(1262)->setChecked(false);
        // The accept is posted to the event loop, so this step has returned before the scan begins
        // and the next queued step can answer the session list. With the dialog as context, Qt
        // drops the call if the dialog is destroyed first.
        QTimer::singleShot(0, &d, [&d] { d.accept(); });
    });
    script.Then("356", [](QDialog& d) {
        auto* sessions = d.findChild<QListWidget*>("1396");
        ASSERT_NE(sessions, nullptr);
        EXPECT_EQ(sessions->count(), 1);
        d.accept();
    });
    DlgDatabaseImportData imported;
    EXPECT_EQ(dialogs.DatabaseImport(imported), IDOK);
    EXPECT_EQ(imported.name, "Bridge trial");
    EXPECT_TRUE(fs::exists(imported.location + "/configuration.znr"));
}
