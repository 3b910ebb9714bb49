#pragma once

#include "control_test_support.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "dialogs/idialogs.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/message_box.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "support/fake_clock.h"
#include "support/fake_user_interface.h"
#include "support/test_root.h"

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

// The program as a user meets it: the application's own parts (root with the built-in modules, main
// frame, window factories, the real playback clock driven by a test clock) over the sample
// recording. `dialogs` null keeps the program's own dialogs; the message boxes always go to `boxes`.
class ProgramRoad : public FixedDesktopTest
{
protected:
    void StartProgram(IDialogs* dialogs)
    {
        CZennorithApp::Parts parts = CZennorithApp::ProgramParts();
        parts.bindMessageTextLibrary = [] { return true; };
        parts.dialogs = dialogs;
        app = std::make_unique<CZennorithApp>(std::move(parts));
        SetMessageBoxTarget(&boxes);
        ASSERT_TRUE(app->InitInstance());
        root = static_cast<CZennorith*>(app->GetRoot());
        frame = app->GetMainFrame();
        root->SetDbStoreDirectory(environment.Path("db"));
        Loader()->SetClock(clock);
    }
    void TearDown() override
    {
        if (app) {
            // The test's VDB goes without the question a user would get.
            app->CloseVdb(CZennorithApp::kCloseDiscard);
            app->ExitInstance();
            app.reset();
        }
        FixedDesktopTest::TearDown();
    }

    static std::string Sample()
    {
        return (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min")
            .lexically_normal()
            .string();
    }
    // The sample copied into the store as the VDB "Sample", which becomes the current one (closed);
    // its recent-VDB path, or empty when a step failed.
    std::string ImportSampleIntoStore(DlgDatabaseImportData* data = nullptr)
    {
        IVdbList& list = *root->GetVdbList();
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string directory;
        if (!list.Read() || !CTimeIndexTable::FormatHourKey(Sample(), first, last) ||
            !list.MakeVdbDirectoryName(directory) ||
            !list.ImportRecorderData("Sample", "three minutes", Sample(), directory, directory, first, last,
                                     true, false)) {
            return {};
        }
        if (data) {
            data->location = directory;
            data->name = "Sample";
        }
        return directory + "/Sample";
    }

    ZNREventLoader* Loader() const { return dynamic_cast<ZNREventLoader*>(root->GetEventLoader()); }
    IVdbChannelsList* Channels() const { return root->GetChannelsList(); }
    bool IsOpen() const { return root->GetVdb() && root->GetVdb()->IsOpen(); }
    bool Playing() const { return Loader()->IsPlaying(); }
    // As the program's 100 ms timer ticks; false when playback stopped before the ticks ran out.
    bool Tick(int ticks)
    {
        ZNREventLoader* loader = Loader();
        for (int tick = 0; tick < ticks && loader->IsPlaying(); ++tick) {
            clock.Advance(std::chrono::milliseconds(100));
            loader->OnTimer();
        }
        return loader->IsPlaying();
    }
    // Ticks until playback stops by itself, at most `ticks` times.
    void TickUntilStopped(int ticks)
    {
        for (int tick = 0; tick < ticks && Tick(1); ++tick) {
        }
    }
    QAction* Action(int id) const { return frame->GetCommands().Action(id); }
    std::string PaneText(int pane) const
    {
        std::string text;
        frame->GetStatusBar()->GetPaneText(pane, text);
        return text;
    }
    // Lets queued work of the event loop run, as the program's loop does between two events.
    static void Settle() { QApplication::processEvents(); }

    TestRootEnvironment environment;
    FakeUserInterface boxes;
    FakeClock clock;
    std::unique_ptr<CZennorithApp> app;
    CZennorith* root = nullptr;
    CMainFrame* frame = nullptr;
};
