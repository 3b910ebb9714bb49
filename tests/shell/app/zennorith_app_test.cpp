/*
 * Takes CZennorithApp from InitInstance to ExitInstance with exchangeable parts and checks the
 * startup status, the exit code, the message boxes and what is left in the profile. Parts() gives
 * a root without modules and a scripted user interface; a test replaces makeRoot or makeMainFrame
 * to make the start fail or to watch the VDB at shut-down. Other tests cover the services that
 * drive the frame, the reporting of exceptions, the recent file list and the dialogs. Ruler
 * settings, the message text library, the root and the dialogs are shared by the whole process, so
 * what a test changes there has to be put back.
 */
#include "core/ievent_loader.h"
#include "core/itime_controller.h"
#include "core/ivdb_list.h"
#include "dialogs/idialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/store/dlg_wait.h"
#include "events/znr_event_loader.h"
#include "modules/alarm_texts/quendel_binding.h"
#include "platform/profile.h"
#include "platform/save_failures.h"
#include "root/time_controller.h"
#include "root/vdb.h"
#include "root/zennorith.h"
#include "shell/app/recent_file_list.h"
#include "shell/app/zennorith_app.h"
#include "shell/app/zennorith_application.h"
#include "shell/app_exception.h"
#include "shell/controls/color_edit.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/ruler/ruler.h"
#include "shell/string_table.h"
#include "support/expect_message_boxes.h"
#include "support/fake_audio_bar.h"
#include "support/fake_event_loader.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/test_root.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRuler = CZennorithApp::kRulerSection;
// WrittenRulerValues looks for exactly these nine names, so 9 means that the whole set was written
// and 0 that none was.
const std::vector<std::string> kRulerValues = {
    "ColorBackground", "Color-TickMarkSmall", "Color-TickMarkLarge", "ColorText",    "Color-Invalid",
    "Color-Outbound",  "Color-Line",          "Font-Height",         "Font-Facename"};

// A root whose start fails, or whose VDB is open at shut-down.
class ScriptedRoot : public FakeRoot
{
public:
    // Stands in for a VDB with plain flags: Close only clears open, and a save writes no
    // configuration but is counted, so a test can tell a close with a save from one without.
    class OpenVdb : public CVdb
    {
    public:
        explicit OpenVdb(IZennorith* root) : CVdb(root, true) {}
        bool IsOpen() const override { return open; }
        void Close() override { open = false; }
        bool SaveConfiguration(const std::string&) override
        {
            ++saves;
            // Noted before the result is returned, so the details are already there when the
            // application words its box for a failed save.
            for (const std::string& failure : failures) {
                CSaveFailures::Note(failure);
            }
            return saveSucceeds;
        }
        bool open = true;
        bool saveSucceeds = true;
        // What the save says of each file it could not write.
        std::vector<std::string> failures;
        int saves = 0;
    };

    bool Init() override { return initSucceeds; }
    // Hands out the scripted VDB, so the application's questions at shut-down reach the flags and
    // the counter above.
    IVdb* GetVdb() override { return &vdb; }

    bool initSucceeds = true;
    OpenVdb vdb{this};
};

// Joins caption and text as in "Close|Save current VDB configuration?", so a whole run of boxes
// compares as one list, order included. Icon and buttons are left out; tests that need them read
// ui.boxes.
std::vector<std::string> Boxes(const FakeUserInterface& ui)
{
    std::vector<std::string> boxes;
    for (const MessageBoxRequest& box : ui.boxes) {
        boxes.push_back(box.caption + "|" + box.text);
    }
    return boxes;
}

} // namespace

class ZennorithApp : public testing::Test
{
protected:
    ZennorithApp() { GetRulerSettings() = RULER_SETTINGS{}; }
    // The directory is cleared first and the library bound again after it, so a test that pointed
    // the directory at an empty folder does not leave the next one without the library. The ruler
    // settings are reset here as well as in the constructor, since a run of the application may
    // have changed them.
    ~ZennorithApp() override
    {
        SetMessageTextLibraryDirectory({});
        BindMessageTextLibrary();
        GetRulerSettings() = RULER_SETTINGS{};
    }

    // The program's parts with a root of no modules and the scripted user interface.
    CZennorithApp::Parts Parts(FakeUserInterface* ui)
    {
        CZennorithApp::Parts parts;
        parts.bindMessageTextLibrary = BindMessageTextLibrary;
        parts.makeRoot = [](IZnrUserInterface* userInterface, ITimeController* timeController) {
            // The holder knows the root only as IZennorith, so its deleter casts back to the
            // concrete class before deleting. The empty braces are the list of modules.
            return CZennorithApp::RootHolder(new CZennorith(userInterface, timeController, {}),
                                             [](IZennorith* root) { delete static_cast<CZennorith*>(root); });
        };
        parts.makeMainFrame = [] { return std::make_unique<CMainFrame>(); };
        // May be null, as in TheProgramsOwnServicesDriveTheFrame; the root then gets the
        // application's own user interface, which acts on the frame.
        parts.userInterface = ui;
        return parts;
    }

    // The deleter does nothing because the root lives on the test's stack. It must be declared
    // before the application, so that it is destroyed after it and its VDB can still be read after
    // ExitInstance.
    static CZennorithApp::RootHolder Hold(ScriptedRoot* root)
    {
        return CZennorithApp::RootHolder(root, [](IZennorith*) {});
    }

    int WrittenRulerValues() const
    {
        int count = 0;
        for (const std::string& value : kRulerValues) {
            count += CProfile::GetString(kRuler, value, "<none>") != "<none>";
        }
        return count;
    }

    TestRootEnvironment environment;
    FakeUserInterface ui;
};

TEST_F(ZennorithApp, MissingQuendelStopsWithTwoBoxesAndKeepsTheRulerSettings)
{
    const ExpectMessageBoxes expectBoxes;
    QTemporaryDir empty;
    SetMessageTextLibraryDirectory(empty.path().toStdString());
    // One value is stored beforehand to catch a write at exit. The start stops before the settings
    // are read, so writing them back would replace 123 and raise the count from 1 to 9.
    CProfile::WriteInt(kRuler, "ColorBackground", 123);
    int exitCode = 0;
    {
        // The block ends the application's life before the profile is checked, so a write from its
        // destructor would show up too.
        CZennorithApp app(Parts(&ui));
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.GetStartupStatus(), -4);
        EXPECT_EQ(app.GetRoot(), nullptr);
        // The ruler's cursors do not exist yet at this point; in the next test the start gets
        // further and they do.
        EXPECT_EQ(GetRulerCursor(RulerCursor::Normal), nullptr);
        exitCode = app.ExitInstance();
    }
    EXPECT_EQ(exitCode, -4);
    EXPECT_EQ(Boxes(ui), (std::vector<std::string>{"Zennorith error|Failed to load requeried DLL",
                                                   "Zennorith error|Application init procedure failed"}));
    EXPECT_EQ(CProfile::GetInt(kRuler, "ColorBackground", 0), 123);
    EXPECT_EQ(WrittenRulerValues(), 1);
}

TEST_F(ZennorithApp, ExceptionWhileTheFrameIsMadeIsShownOnce)
{
    const ExpectMessageBoxes expectBoxes;
    // An application error is shown with its own string, here 5003. Another std::exception is
    // shown with the general string 5004, and its own text, "out of order", does not appear.
    struct Case
    {
        std::function<void()> fail;
        std::string text;
    };
    const Case cases[] = {
        {[] { ThrowAppError(5003); }, LoadAppString(5003)},
        {[] { throw std::runtime_error("out of order"); }, LoadAppString(5004)},
    };
    for (const Case& c : cases) {
        FakeUserInterface boxes;
        CZennorithApp::Parts parts = Parts(&boxes);
        parts.makeMainFrame = [&c]() -> std::unique_ptr<CMainFrame> {
            c.fail();
            // Not reached, as fail() throws in both cases; it only gives the lambda something to
            // return.
            return nullptr;
        };
        CZennorithApp app(parts);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.GetStartupStatus(), -1);
        // The cursors were made before the frame, so a start that fails this late still leaves
        // them for ExitInstance to release.
        ASSERT_NE(GetRulerCursor(RulerCursor::Normal), nullptr);
        EXPECT_EQ(app.ExitInstance(), -1);
        EXPECT_EQ(GetRulerCursor(RulerCursor::Normal), nullptr);
        EXPECT_EQ(Boxes(boxes),
                  (std::vector<std::string>{"Zennorith|" + c.text,
                                            "Zennorith error|Application init procedure failed"}));
        EXPECT_EQ(boxes.boxes[0].icon, MessageIcon::Error);
        // The throw came before the settings were read, and unread settings must not be written
        // over the profile.
        EXPECT_EQ(WrittenRulerValues(), 0);
    }
}

TEST_F(ZennorithApp, FailedRootInitShowsNothingAndWritesNoRulerValue)
{
    ScriptedRoot root;
    root.initSucceeds = false;
    // Without this the scripted VDB would count as open, its default, and the shut-down would ask
    // whether to save it.
    root.vdb.open = false;
    CZennorithApp::Parts parts = Parts(&ui);
    parts.makeRoot = [&root](IZnrUserInterface*, ITimeController*) { return Hold(&root); };
    CZennorithApp app(parts);
    EXPECT_FALSE(app.InitInstance());
    // A false result from InitInstance need not come with a startup status: the status stays 0
    // here, and ExitInstance then answers 1 rather than 0.
    EXPECT_EQ(app.GetStartupStatus(), 0);
    EXPECT_EQ(app.ExitInstance(), 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(WrittenRulerValues(), 0);
}

TEST_F(ZennorithApp, FrameThatCannotBeMadeEndsTheStartWithoutABox)
{
    CZennorithApp::Parts parts = Parts(&ui);
    // A null frame is handled differently from a throw in the same factory: no box, exit code 1
    // instead of -1, and the ruler values are written.
    parts.makeMainFrame = [] { return std::unique_ptr<CMainFrame>(); };
    CZennorithApp app(parts);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitInstance(), 1);
    EXPECT_TRUE(ui.boxes.empty());
    // The settings were read, so they are written back.
    EXPECT_EQ(WrittenRulerValues(), 9);
}

TEST_F(ZennorithApp, NormalRunShowsTheFrameAndWritesAllNineRulerValues)
{
    // The entries are numbered from 1 in the profile and from 0 in the list, so "File2" is read
    // back below as index 1.
    CProfile::WriteString("KOLT\\Recent File List", "File2", "/data/vdb/Voyage 1");
    CZennorithApp app(Parts(&ui));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetStartupStatus(), 0);
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    EXPECT_EQ((*app.GetRecentFileList())[1], "/data/vdb/Voyage 1");
    EXPECT_EQ(ui.calls.front(), "caption:");
    EXPECT_TRUE(app.GetShrinkToFit());
    EXPECT_FALSE(app.GetEnlargeToFit());
    // "Font-Height" 20 on the frame's ruler, as high as the ruler bar's other controls.
    const CRuler* ruler = app.GetMainFrame()->GetRuler();
    EXPECT_EQ(ruler->height(), app.GetMainFrame()->GetTimeEdit()->height());
    EXPECT_LT(RulerFontHeight(ruler->height()), 20);
    EXPECT_LE(QFontMetrics(ruler->GetLabelFont()).height(), RulerFontHeight(ruler->height()));
    // After a successful start the argument comes back as the exit code; after the failed starts
    // above the code is -4, -1 or 1.
    EXPECT_EQ(app.ExitInstance(7), 7);
    EXPECT_EQ(WrittenRulerValues(), 9);
    EXPECT_EQ(CProfile::GetInt(kRuler, "Color-Outbound", 0), 0x800000);
    EXPECT_EQ(CProfile::GetString(kRuler, "Font-Facename"), "Arial");
    EXPECT_EQ(CProfile::GetString("KOLT\\Recent File List", "File2"), "/data/vdb/Voyage 1");
    EXPECT_EQ(GetRulerCursor(RulerCursor::Normal), nullptr);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ZennorithApp, TheProgramsOwnServicesDriveTheFrame)
{
    // With no scripted interface given, the calls below go through the application's own services
    // and must show on the real frame.
    CZennorithApp::Parts parts = Parts(nullptr);
    CZennorithApp app(parts);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    EXPECT_EQ(frame->windowTitle(), "Velmorant Zennorith");
    IZennorith* root = app.GetRoot();
    root->GetUserInterface()->SetCaption("Voyage 12");
    EXPECT_EQ(frame->windowTitle(), "Velmorant Zennorith - Voyage 12");

    const CTimeValue ten(2024, 3, 1, 10, 0, 0, 0);
    const CTimeValue eleven(2024, 3, 1, 11, 0, 0, 0);
    ITimeController* controller = root->GetTimeController();
    controller->SetRange(TIME_RANGE_DATA, ten, eleven);
    // For a range from 10:00 the marker stands one millisecond earlier, at 09:59:59.999, while the
    // time field and the ruler's A time show the start of the range itself.
    EXPECT_EQ(frame->GetRuler()->GetPosition(), CTimeValue(2024, 3, 1, 9, 59, 59, 999));
    EXPECT_EQ(controller->GetRulerTimeA(), ten);
    EXPECT_EQ(controller->GetRulerTimeB(), eleven);
    EXPECT_EQ(frame->GetTimeEdit()->text(), "2024.03.01 - 10:00:00");
    controller->Reset();
    EXPECT_TRUE(frame->GetTimeEdit()->text().isEmpty());

    root->GetUserInterface()->SetStatusText("Reading");
    // Empty title and text fall back to the standard ones checked below; the status text "Reading"
    // does not get into the box.
    root->GetUserInterface()->BeginProgress(0, 0, "", "");
    ASSERT_NE(frame->GetWaitBox(), nullptr);
    EXPECT_EQ(frame->GetWaitBox()->windowTitle(), "Scanning VDR data...");
    EXPECT_EQ(frame->GetWaitBox()->Item<QLabel>(CDlgWait::kTextId)->text(), "Please wait...");
    // The frame is disabled for as long as the wait box exists, so a BeginProgress without its
    // EndProgress would leave the window unusable.
    EXPECT_FALSE(frame->isEnabled());
    root->GetUserInterface()->SetProgressPos(40);
    EXPECT_EQ(frame->GetWaitBox()->GetProgress()->value(), 40);
    root->GetUserInterface()->EndProgress();
    EXPECT_EQ(frame->GetWaitBox(), nullptr);
    EXPECT_TRUE(frame->isEnabled());
    // The controller is asked once more after this call, while app is still in scope; with the
    // frame gone it gives a default CTimeValue.
    EXPECT_EQ(app.ExitInstance(), 0);
    // After the frame went, the services touch nothing.
    EXPECT_EQ(controller->GetPosition(), CTimeValue());
}

// The program's own root plays through the real playback clock, which its VDB makes.
TEST_F(ZennorithApp, TheProgramsRootPlaysThroughTheRealClock)
{
    // Declared before the root, which is given its address, so that it is destroyed after the
    // root.
    CTimeController controller;
    CZennorithApp::RootHolder root = CZennorithApp::ProgramParts().makeRoot(&ui, &controller);
    SetEventLoaderFactory({});
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->Init());
    IEventLoader* loader = root->GetVdb()->GetEventLoader();
    EXPECT_NE(dynamic_cast<ZNREventLoader*>(loader), nullptr);
    EXPECT_EQ(root->GetEventLoader(), loader);
}

TEST_F(ZennorithApp, OpenVdbAtShutDownIsClosedAfterAsking)
{
    const ExpectMessageBoxes expectBoxes;
    struct Case
    {
        // Each case pairs the answer to the question with the boxes, the number of saves and the
        // state of the VDB expected after it. Only IDCANCEL leaves the VDB open; IDNO closes it
        // without a save, and IDYES closes it even when the save fails.
        int answer;
        bool saveSucceeds;
        std::vector<std::string> boxes;
        int saves;
        bool stillOpen;
        std::vector<std::string> failures = {};
    };
    const std::string question = "Close|Save current VDB configuration?";
    const Case cases[] = {
        {IDCANCEL, true, {question}, 0, true},
        {IDNO, true, {question}, 0, false},
        {IDYES, true, {question}, 1, false},
        {IDYES, false, {question, "Zennorith|Error when saving VDB configuration"}, 1, false},
        // Every file the save could not write is named in the one box.
        {IDYES,
         false,
         {question,
          "Zennorith|Error when saving VDB configuration\n\nUnable to save \"/vdb/sources.znr\"\nFile "
          "too large\nUnable to save \"/vdb/timetable.znr\"\nFile too large"},
         1,
         false,
         {"Unable to save \"/vdb/sources.znr\"\nFile too large",
          "Unable to save \"/vdb/timetable.znr\"\nFile too large"}},
    };
    for (const Case& c : cases) {
        FakeUserInterface boxes;
        boxes.answers = {c.answer};
        ScriptedRoot root;
        root.vdb.saveSucceeds = c.saveSucceeds;
        root.vdb.failures = c.failures;
        CZennorithApp::Parts parts = Parts(&boxes);
        parts.makeRoot = [&root](IZnrUserInterface*, ITimeController*) { return Hold(&root); };
        CZennorithApp app(parts);
        ASSERT_TRUE(app.InitInstance());
        // The profile is kept from case to case, so the path carries the answer's number: a
        // "File1" left by a case with another answer would not match.
        app.GetRecentFileList()->Add("/store/x/Voyage " + std::to_string(c.answer));
        // A cancel does not stop the shut-down, and the recent list is stored all the same.
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(CProfile::GetString(CZennorithApp::kRecentFileSection, "File1"),
                  "/store/x/Voyage " + std::to_string(c.answer));
        EXPECT_EQ(Boxes(boxes), c.boxes) << c.answer;
        EXPECT_EQ(boxes.boxes[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(root.vdb.saves, c.saves) << c.answer;
        EXPECT_EQ(root.vdb.open, c.stillOpen) << c.answer;
        EXPECT_EQ(WrittenRulerValues(), 9);
    }
}

TEST_F(ZennorithApp, ClosingTheVdbStopsPlaybackAndEmptiesTheAudioBar)
{
    const ExpectMessageBoxes expectBoxes;
    ScriptedRoot root;
    // The frame reaches the VDB through the process-wide root, as in the program.
    const struct RootScope
    {
        // The member previous is initialized before this body runs, so it holds the earlier root
        // and not the one being set. The scope is declared before the application and so puts the
        // earlier root back only after the application is gone.
        explicit RootScope(IZennorith* root) { SetZennorith(root); }
        ~RootScope() { SetZennorith(previous); }
        IZennorith* previous = GetZennorith();
    } scope(&root);
    FakeEventLoader loader;
    // Playback has to be running, so that the close finds something to stop.
    loader.playing = true;
    root.eventLoader = &loader;
    CZennorithApp::Parts parts = Parts(&ui);
    parts.makeRoot = [&root](IZnrUserInterface*, ITimeController*) { return Hold(&root); };
    CZennorithApp app(parts);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    FakeAudioBar audio;
    frame->SetAudioBarContent(&audio);
    frame->OnDataWindowCreated();
    frame->SplitAt(300);
    ASSERT_TRUE(frame->IsSplit());
    // The frame's close asks the application, which closes the VDB; its windows go meanwhile, and
    // the panes are one column again.
    ui.answers = {IDNO};
    root.vdb.open = true;
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(root.vdb.open);
    EXPECT_FALSE(frame->IsSplit());
    EXPECT_EQ(Boxes(ui), std::vector<std::string>{"Close|Save current VDB configuration?"});
    // The whole list is compared, so both the number of calls to the loader and their order count.
    EXPECT_EQ(loader.Operations(), (std::vector<std::string>{"Stop(0)", "StopIfPlaying"}));
    EXPECT_EQ(audio.calls, std::vector<std::string>{"Clear"});
    // The closing flag is down again once the close is through.
    EXPECT_FALSE(frame->IsClosing());
    EXPECT_EQ(app.ExitInstance(), 0);
    // Still the one box from the frame's close: the VDB is already closed, so ExitInstance does
    // not ask a second time.
    EXPECT_EQ(Boxes(ui).size(), 1u);
}

TEST_F(ZennorithApp, ExceptionsEscapingAnEventHandlerAreReported)
{
    const ExpectMessageBoxes expectBoxes;
    // A handler that returns normally passes its own result through, and one that throws counts as
    // false. The return type bool has to be spelled out on the throwing handlers, because a body
    // without a return statement would make it void.
    EXPECT_TRUE(CZennorithApplication::DeliverGuarded([] { return true; }));
    EXPECT_FALSE(CZennorithApplication::DeliverGuarded([]() -> bool { ThrowAppError(5005); }));
    EXPECT_FALSE(CZennorithApplication::DeliverGuarded([]() -> bool { throw std::logic_error("x"); }));
    // Even a thrown int, which is no std::exception, is caught and shown with the general string
    // 5004.
    EXPECT_FALSE(CZennorithApplication::DeliverGuarded([]() -> bool { throw 42; }));
    EXPECT_EQ(Boxes(ui), (std::vector<std::string>{"Zennorith|" + LoadAppString(5005),
                                                   "Zennorith|" + LoadAppString(5004),
                                                   "Zennorith|" + LoadAppString(5004)}));
}

TEST_F(ZennorithApp, AppErrorsCarryTheirStrings)
{
    const ExpectMessageBoxes expectBoxes;
    EXPECT_EQ(
        CAsException(5001).GetErrorMessage(),
        "Fatal error: 0001   Program terminated\nUnable to register window class\n\nContact to designer");
    EXPECT_EQ(CAsException(5005).GetErrorMessage(),
              "Fatal error: 0005 Font cannot be created \n Program terminated\n\nContact to designer");
    // A number without a string gives this fixed text and not an empty box.
    EXPECT_EQ(CAsException(4711).GetErrorMessage(), "UNKNOWN ERROR");
    EXPECT_EQ(LoadAppString(kAppTitleString), "Zennorith");
    try {
        ThrowAppError(5002);
    } catch (const CAsException& e) {
        EXPECT_EQ(e.GetStringId(), 5002);
        // ReportException returns 1 and shows a box for an application error. For another
        // exception it returns 0 and shows nothing, so the general text 5004 must come from its
        // caller.
        EXPECT_EQ(ReportException(e), 1);
    }
    EXPECT_EQ(ReportException(std::runtime_error("x")), 0);
    EXPECT_EQ(Boxes(ui), (std::vector<std::string>{"Zennorith|" + LoadAppString(5002)}));
}

TEST_F(ZennorithApp, RecentFileListReadsMovesAndWritesItsEntries)
{
    const char* section = "KOLT\\Recent File List";
    CProfile::WriteString(section, "File1", "/vdb/A");
    CProfile::WriteString(section, "File3", "/vdb/C");
    // Lies beyond the list's eight entries: it is not read, and the file compared at the end no
    // longer has it.
    CProfile::WriteString(section, "File9", "/vdb/ignored");
    CRecentFileList list(section, "File", 8);
    list.ReadList();
    EXPECT_EQ(list.GetSize(), 8);
    EXPECT_EQ(list[0], "/vdb/A");
    EXPECT_EQ(list[1], "");
    EXPECT_EQ(list[2], "/vdb/C");
    list.Add("/vdb/C");
    list.Add("/vdb/N");
    list.Remove(3);
    // Eight additions fill the list with 7 down to 0 and push out everything that was there
    // before. Adding 3 once more moves it to the front without doubling it, which gives 3, 7, 6,
    // 5, 4, 2, 1, 0.
    for (int i = 0; i < 8; ++i) {
        list.Add("/vdb/" + std::to_string(i));
    }
    list.Add("/vdb/3");
    list.WriteList();
    // The test reads the file itself and not through CProfile, so the values have to be on disk
    // first.
    CProfile::Sync();
    QFile file(QString::fromStdString(environment.Path("profile.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "[KOLT]\n"
                                            "Recent%20File%20List\\File1=/vdb/3\n"
                                            "Recent%20File%20List\\File2=/vdb/7\n"
                                            "Recent%20File%20List\\File3=/vdb/6\n"
                                            "Recent%20File%20List\\File4=/vdb/5\n"
                                            "Recent%20File%20List\\File5=/vdb/4\n"
                                            "Recent%20File%20List\\File6=/vdb/2\n"
                                            "Recent%20File%20List\\File7=/vdb/1\n"
                                            "Recent%20File%20List\\File8=/vdb/0\n");
}

TEST_F(ZennorithApp, TheProgramsDialogsOpenOverTheFrameAndForgetADeletedVdb)
{
    const ExpectMessageBoxes expectBoxes;
    // Kept for the last check: the application sets its own dialogs while it lives, and the
    // earlier ones must be back once it is destroyed.
    IDialogs* before = GetDialogs();
    {
        CZennorithApp app(Parts(&ui));
        ASSERT_TRUE(app.InitInstance());
        IDialogs* dialogs = GetDialogs();
        ASSERT_NE(dialogs, nullptr);
        ASSERT_NE(dialogs, before);

        CModalScript script;
        // Steps have to be queued before the dialog is opened, since the call that opens it
        // returns only when the dialog is closed.
        script.Then("100", [&](QDialog& d) {
            EXPECT_EQ(d.parentWidget(), app.GetMainFrame());
            d.accept();
        });
        EXPECT_EQ(dialogs->About(), IDOK);

        // An empty store: nothing to open.
        const std::string store = environment.Path("store");
        app.GetRoot()->SetDbStoreDirectory(store);
        ASSERT_TRUE(app.GetRoot()->GetVdbList()->Read());
        DlgDatabaseData chosen;
        // No step is queued for this call: with an empty list it shows a message box and returns
        // IDCANCEL without waiting for a choice.
        EXPECT_EQ(dialogs->Database(chosen), IDCANCEL);
        EXPECT_EQ(Boxes(ui).back(), "Zennorith|No available databases to be opened");

        fs::create_directories(store);
        const std::string vdb = environment.Path("kept/vdb");
        WriteFileBytes(store + "/databases.znr",
                       "\"Trial\",\"" + vdb + "\",\"" + vdb +
                           "\",\"USER\",\"\",\"5A1F0C2E-7B3D-4e21-9A0B-1C2D3E4F5A6B\",\"1\",\"2\",3\r\n");
        ASSERT_TRUE(app.GetRoot()->GetVdbList()->Read());
        // Added first, so "Other" pushes it to index 1. After the deletion "Other" is still at
        // index 0, and index 1 must not name the deleted VDB.
        app.GetRecentFileList()->Add(vdb + "/Trial");
        app.GetRecentFileList()->Add("/vdb/Other");
        script.Then("186", [](QDialog& d) {
            auto* list = d.findChild<QAbstractItemView*>("1020");
            ASSERT_NE(list, nullptr);
            list->selectAll();
            // The confirmation opens from the dialog's own loop, not from inside this step.
            QTimer::singleShot(0, &d, [&d] {
                // The click opens the confirmation, answered by the step for "339", and returns
                // only after that; the reject then closes the outer dialog so that DatabaseDelete
                // can return.
                d.findChild<QAbstractButton*>("1009")->click();
                d.reject();
            });
        });
        script.Then("339", [](QDialog& d) { d.accept(); });
        dialogs->DatabaseDelete();
        EXPECT_EQ((*app.GetRecentFileList())[0], "/vdb/Other");
        EXPECT_NE((*app.GetRecentFileList())[1], vdb + "/Trial");
        app.ExitInstance();
    }
    EXPECT_EQ(GetDialogs(), before);
}
