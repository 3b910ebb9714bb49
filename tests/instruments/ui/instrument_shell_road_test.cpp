/*
 * Runs the application object from start to exit over a copied recording: it imports the recording
 * through scripted dialogs, opens the page the import laid out, plays it on a fake clock and
 * compares the text the instrument windows draw. SetUp starts the program and puts the clock into
 * its event loader; Import must come before Play, which needs an open VDB. Play moves the clock
 * and calls the loader's timer by hand, so half a minute of recording takes no real waiting.
 */
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/modal_script.h"
#include "dialogs/znr_dialog.h"
#include "events/znr_event_loader.h"
#include "instrument_test_support.h"
#include "instruments/ui/digit_view.h"
#include "platform/message_box.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "support/expect_message_boxes.h"
#include "support/fake_clock.h"
#include "support/fake_user_interface.h"
#include "support/test_root.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kImportCommand = 32788;
constexpr int kStartCommand = 32776;
constexpr int kStopCommand = 32779;
constexpr int kCloseVdbCommand = 32787;

// The program as it starts (its root, modules, window factories, main frame, dialogs and playback
// clock) over a copy of the sample recording; only the clock is injected and the message boxes go
// to the test.
class InstrumentShellRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(recording);
        // The program works on a copy inside the test environment, so whatever it writes beside
        // the recording leaves the shared sample as it was.
        fs::copy(fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min", recording,
                 fs::copy_options::recursive);
        CZennorithApp::Parts parts = CZennorithApp::ProgramParts();
        parts.bindMessageTextLibrary = [] { return true; };
        app = std::make_unique<CZennorithApp>(std::move(parts));
        // Set before InitInstance, so that message boxes raised during the start also go to the
        // test and do not wait for a user.
        SetMessageBoxTarget(&boxes);
        ASSERT_TRUE(app->InitInstance());
        root = static_cast<CZennorith*>(app->GetRoot());
        root->SetDbStoreDirectory(environment.Path("db"));
        frame = app->GetMainFrame();
        auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
        ASSERT_NE(loader, nullptr);
        // Play advances this same clock member, so the loader has to read it and not the time of
        // day.
        loader->SetClock(clock);
    }
    // Runs even when an ASSERT in SetUp failed, hence the check for an app that was never made.
    // ExitInstance comes before the object is destroyed.
    void TearDown() override
    {
        if (app) {
            app->ExitInstance();
        }
        app.reset();
    }

    // File > Import of the recording, its whole range.
    void Import()
    {
        // The script is filled before the command is sent, because the command runs its dialogs
        // modally and returns only after they close.
        CModalScript script;
        script.Then("185", [this](QDialog& d) {
            auto& dialog = static_cast<CZnrDialog&>(d);
            dialog.Item<QLineEdit>(1037)->setText(QString::fromStdString(recording.string()));
            dialog.Item<QCheckBox>(1262)->setChecked(false);
            // Accepting is put off to the dialog's own event loop, so the handler has returned
            // before the dialog closes.
            QTimer::singleShot(0, &d, [&d] { d.accept(); });
        });
        script.Then("356", [](QDialog& d) { d.accept(); });
        // The enabled state of an action is only as fresh as the last update, so it is refreshed
        // before it is read.
        frame->UpdateCommandUI();
        ASSERT_TRUE(frame->GetCommands().Action(kImportCommand)->isEnabled());
        frame->OnCommand(kImportCommand);
        ASSERT_TRUE(script.Done());
    }
    void Play(int seconds)
    {
        frame->OnCommand(kStartCommand);
        // Ten ticks make a second, which holds for a tick of 100 ms: Play(30) is 300 ticks. The
        // clock moves before each OnTimer, so every call finds one more tick of time gone by.
        for (int tick = 0; tick < seconds * 10; ++tick) {
            clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
            static_cast<ZNREventLoader*>(root->GetEventLoader())->OnTimer();
        }
        frame->OnCommand(kStopCommand);
    }
    // The instrument windows of the page shown, by their channel's name.
    std::map<std::string, CDigitView*> InstrumentWindows() const
    {
        std::map<std::string, CDigitView*> windows;
        for (CChildWnd* child : frame->GetPaneView(0)->DataWindows()) {
            if (auto* window = dynamic_cast<CDigitView*>(child->GetView())) {
                // Keyed by channel name, so two windows of one name would leave a single entry;
                // the test compares the map's size with the number of data windows to notice that.
                windows[child->GetChannel()->GetName()] = window;
            }
        }
        return windows;
    }

    // Declared first because the recording's path is built from it, and because members are
    // destroyed in reverse order, it outlives the app.
    TestRootEnvironment environment;
    fs::path recording = fs::path(environment.Path("recordings")) / "simulated-3min";
    FakeUserInterface boxes;
    FakeClock clock;
    std::unique_ptr<CZennorithApp> app;
    // Root and frame are borrowed from the app and must not be used after TearDown resets it.
    CZennorith* root = nullptr;
    CMainFrame* frame = nullptr;
};

// File > Import lays the default windows of the navigation sources out on the "Navigation" page;
// the user opens the page and plays half a minute, and every window shows the last values recorded
// by then (the lines recorded 30 s into the sample: 13,30000,1000,1,ASDPT,8.377,10.6 and the like).
TEST_F(InstrumentShellRoad, TheImportsDefaultWindowsShowTheRecordedValues)
{
    Import();
    ASSERT_TRUE(root->GetVdb()->IsOpen());
    IVdbChannelsList* channels = root->GetChannelsList();
    int defaults = 0;
    ChannelPosition position = channels->GetHeadPosition();
    while (CChannel* channel = channels->GetNext(position)) {
        // Page 1 is the page behind tab 1, "Navigation", so the count is the number of windows
        // expected there.
        defaults += channel->GetPage(1).opened ? 1 : 0;
    }
    // With no default windows the loops over them would pass without checking anything.
    ASSERT_GT(defaults, 0);

    QTabBar* tabs = frame->GetPane(0)->GetTabStrip();
    ASSERT_EQ(tabs->tabText(1), "Navigation");
    tabs->setCurrentIndex(1);
    const std::map<std::string, CDigitView*> windows = InstrumentWindows();
    EXPECT_EQ(windows.size(), std::size_t(defaults));
    EXPECT_EQ(frame->GetPaneView(0)->DataWindows().size(), windows.size());
    // No value shows yet; labels may name numbered sources ("Angle 1").
    for (const auto& [name, window] : windows) {
        window->grab();
        for (const DrawnCell& cell : window->GetDrawnCells()) {
            const bool label = std::any_of(cell.text.begin(), cell.text.end(), [](char c) {
                return std::isalpha(static_cast<unsigned char>(c));
            });
            // A cell with a letter counts as a label, such as "Angle 1". Any other must be marked
            // as having no value or hold no digit from 1 to 9, so "0" passes and an unmarked "7"
            // fails.
            EXPECT_TRUE(cell.mark == CellMark::NoValue || label ||
                        cell.text.find_first_of("123456789") == std::string::npos)
                << name << ": " << cell.text;
        }
    }

    Play(30);
    for (const auto& [name, window] : windows) {
        window->grab();
        // Values are drawn one character to a cell, so a single digit marked as a value shows that
        // the window has received data.
        EXPECT_TRUE(std::any_of(window->GetDrawnCells().begin(), window->GetDrawnCells().end(),
                                [](const DrawnCell& cell) {
                                    return cell.mark == CellMark::Value && cell.text.size() == 1 &&
                                           std::isdigit(static_cast<unsigned char>(cell.text[0]));
                                }))
            << name << ": " << Shown(window->GetDrawnCells());
    }
    // The depth of 8.377 is shown rounded and padded as 008.4. The literals are split after \xB0
    // because a hex escape would otherwise swallow the digits that follow it.
    const std::map<std::string, std::string> recorded = {
        {"Depth 1 (Depth (DPT))", "Depth: 008.4 m"},
        {"HDG Heading 1 (Heading (HDG))", "Sensor:  336.9\xB0|Magnetic:  337.9\xB0|True:  337.9\xB0"},
        {"GGA Coordinates 1 (Position (GGA))", "Lat: 89\xB0"
                                               "57.130\x92N|Lon: 153\xB0"
                                               "53.630\x92W|Hdop: 14.04   Mode: GPS SPS"},
        {"Speed 1 (Speed (VBW))",
         "|ground:  66.86 KN 07.49 KN___.__ KN|water:      64.86 KN     05.45 KN    ___.__ KN"},
    };
    for (const auto& [name, shown] : recorded) {
        // Stops here on a missing window, since at() below would throw.
        ASSERT_EQ(windows.count(name), 1u) << name;
        EXPECT_EQ(Shown(windows.at(name)->GetDrawnCells()), shown) << name;
    }

    const ExpectMessageBoxes expectBoxes;
    // Even with No as the answer to a message box, the command has to leave the VDB closed.
    boxes.answers = {IDNO};
    frame->OnCommand(kCloseVdbCommand);
    EXPECT_FALSE(root->GetVdb()->IsOpen());
}

} // namespace
