// A store, a recording and an export named in any script keep their names wherever the program shows,
// takes or stores them: file names are the file system's bytes, never the recorded texts' code page. A
// time in the locale's form is shown as the locale writes it.
#include "channels/ch_error.h"
#include "channels/ui/text_view.h"
#include "conning/imodule_conning.h"
#include "core/event_types.h"
#include "core/time_value.h"
#include "demomaker/ui/local_time_text.h"
#include "dialogs/modal_script.h"
#include "dialogs/store/config_wizard.h"
#include "dialogs/store/dlg_select_stored_db_config.h"
#include "dialogs/znr_wizard.h"
#include "events/dispatcher.h"
#include "events/itext_export_channel.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "shell/app/message_boxes.h"
#include "shell/app_test_support.h"
#include "shell/bridge_sample.h"
#include "shell/frame/child_wnd.h"
#include "shell/program_road.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/fake_audio_device.h"
#include "support/file_bytes.h"
#include "support/ui/scoped_variable.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimeZone>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kImportCommand = 32788;
constexpr int kExportCommand = 32957;
constexpr int kPlayCommand = 32776;
constexpr int kStopCommand = 32779;
constexpr int kStoreField = 1037;
constexpr int kSystemErrorsCommand = 32912;

// The import of a copy of the bridge sample lying in the test's folder, into the store the options name;
// the events export of the test's source under the test's file name.
class NamedDialogs final : public FakeDialogs
{
public:
    explicit NamedDialogs(CZennorith** root) : m_root(root) {}
    int DatabaseImport(DlgDatabaseImportData& data) override
    {
        CZennorith& root = **m_root;
        auto* conning = dynamic_cast<IModuleConning*>(root.FindModule("CONNING"));
        IVdbList& list = *root.GetVdbList();
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string directory;
        if (!conning) {
            return IDCANCEL;
        }
        fs::create_directories(conning->GetDirectory());
        fs::copy(SamplesFolder() / "layouts", conning->GetDirectory());
        if (!list.Read() || !CTimeIndexTable::FormatHourKey(recording, first, last) ||
            !list.MakeVdbDirectoryName(directory) ||
            !list.ImportRecorderData("Bridge", "five minutes", recording, directory, directory, first, last,
                                     true, false)) {
            return IDCANCEL;
        }
        data.location = directory;
        data.name = "Bridge";
        return IDOK;
    }
    int ExportNmea2(DlgExportData& data) override
    {
        data.rangeStart = data.boundsStart;
        data.rangeEnd = data.boundsEnd;
        data.events = {source};
        data.fileName = fileName;
        return IDOK;
    }

    std::string recording;
    CESrc* source = nullptr;
    std::string fileName;

private:
    CZennorith** m_root;
};

class NamesInAnyScript : public ProgramRoad, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        fs::create_directories(store);
        dialogs.recording = folder + "/recording";
        fs::copy(SamplesFolder() / "bridge-5min", dialogs.recording, fs::copy_options::recursive);
        StartProgram(&dialogs);
    }

    // Tools > Options with the store typed as the user types it; Finish.
    void ChooseStoreInTheOptions()
    {
        // The program's other folders are there, so that nothing is asked.
        auto* conning = dynamic_cast<IModuleConning*>(root->FindModule("CONNING"));
        ASSERT_NE(conning, nullptr);
        for (const std::string& made :
             {root->GetConfigDirectory(), root->GetTempDirectory(), conning->GetDirectory()}) {
            fs::create_directories(made);
        }
        CModalScript script;
        script.Then(kConfigWizardName, [&](QDialog& d) {
            auto& wizard = static_cast<CZnrWizard&>(d);
            wizard.currentPage()->findChild<QLineEdit*>(QString::number(kStoreField))->setText(Typed(store));
            for (int page = 0; page < 4 && !wizard.button(QWizard::FinishButton)->isEnabled(); ++page) {
                wizard.next();
            }
            wizard.button(QWizard::FinishButton)->click();
        });
        EXPECT_TRUE(root->ShowConfigDialog());
        EXPECT_TRUE(script.Done());
    }

    // The store field as the options show it.
    QString StoreInTheOptions()
    {
        QString shown;
        CModalScript script;
        script.Then(kConfigWizardName, [&](QDialog& d) {
            shown = static_cast<CZnrWizard&>(d)
                        .currentPage()
                        ->findChild<QLineEdit*>(QString::number(kStoreField))
                        ->text();
            d.reject();
        });
        root->ShowConfigDialog();
        EXPECT_TRUE(script.Done());
        return shown;
    }

    // The recorded headings of the gyro.
    CESrc* Headings() const
    {
        const int eventType = root->GetEventTypes()->FindByName("HDT");
        for (const auto& source : root->GetDispatcher()->Mains()) {
            for (const auto& sub : source->Subs()) {
                for (const auto& index : sub->Indexes()) {
                    for (const auto& events : index->EventSources()) {
                        const CSourceAddress address = events->GetAddress();
                        if (address.mainSource == 410 && address.subSource == 1 &&
                            address.eventType == eventType) {
                            return events.get();
                        }
                    }
                }
            }
        }
        return nullptr;
    }

    // The last line of the System errors window as it shows it, copied the user's way, from the error on.
    std::string ErrorsWindowText()
    {
        auto* errors = dynamic_cast<CChError*>(Channels()->GetErrorChannel());
        if (!errors) {
            return "no errors channel";
        }
        if (!errors->IsWindowOpen()) {
            frame->OnCommand(kSystemErrorsCommand);
        }
        auto* window = dynamic_cast<CChildWnd*>(errors->GetFrame());
        auto* view = window ? qobject_cast<CTextView*>(window->GetView()) : nullptr;
        if (!view || view->GetLineBuffer().GetCount() == 0) {
            return "no lines shown";
        }
        const int last = view->GetLineBuffer().GetCount() - 1;
        view->GetLineBuffer().SelectRange(last, last, true);
        view->OnCopySelection();
        const std::string copied = QGuiApplication::clipboard()->text().toStdString();
        const std::size_t from = copied.find("Cannot");
        return from == std::string::npos ? copied : copied.substr(from);
    }

    void PlayAWhile()
    {
        frame->OnCommand(kPlayCommand);
        ASSERT_TRUE(Playing());
        for (int second = 0; second < 10 && Tick(10); ++second) {
            audio.Device()->Advance(1000);
            Settle();
        }
        frame->OnCommand(kStopCommand);
        ASSERT_FALSE(Playing());
    }

    // What the user types: the name in its own letters.
    static QString Typed(const std::string& bytes) { return QString::fromUtf8(bytes); }

    const std::string folder = environment.Path(GetParam());
    const std::string store = folder + "/store";
    NamedDialogs dialogs{&root};
    FakeClock steady;
    ScopedFakeAudioDevice audio{&steady};
};

TEST_P(NamesInAnyScript, KeepTheirNamesInTheStatusLineTheOptionsAndTheSettings)
{
    ChooseStoreInTheOptions();
    ASSERT_EQ(root->GetDbStoreDirectory(), store);
    EXPECT_EQ(StoreInTheOptions().toStdString(), store);

    frame->OnCommand(kImportCommand);
    ASSERT_TRUE(IsOpen());
    const std::string vdb = root->GetVdb()->GetDirectory();
    EXPECT_EQ(vdb.rfind(store + "/", 0), 0u) << vdb;
    PlayAWhile();
    dialogs.source = Headings();
    ASSERT_NE(dialogs.source, nullptr);
    dialogs.fileName = folder + "/headings.txt";
    frame->OnCommand(kExportCommand);
    ASSERT_TRUE(fs::is_regular_file(dialogs.fileName));
    EXPECT_EQ(frame->GetStatusBar()->GetShownMessageText().toStdString(),
              "Export written to " + dialogs.fileName);

    // An export that fails names its file in System errors as the status line does.
    dialogs.fileName = folder + "/headings.txt/again.txt";
    {
        const ExpectMessageBoxes boxes;
        frame->OnCommand(kExportCommand);
    }
    EXPECT_EQ(ErrorsWindowText(), "Cannot write the export file " + dialogs.fileName + ": Not a directory");

    // A box the program composes around the path shows the path's name too.
    const MessageBoxRequest request{"The file \"" + dialogs.fileName + "\" was kept, 12\xB0 \x80.",
                                    "Zennorith"};
    EXPECT_EQ(MakeMessageBox(request, frame)->text().toStdString(),
              "The file \"" + dialogs.fileName + "\" was kept, 12° €.");

    // The settings hold each folder as the bytes of its name.
    app->CloseVdb(CZennorithApp::kCloseDiscard);
    app->ExitInstance();
    app.reset();
    const std::string settings = ReadFileBytes(environment.Path("profile.ini"));
    EXPECT_NE(settings.find("Global\\DbStore_Directory=" + store + "\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("File1=" + vdb + "/Bridge\n"), std::string::npos) << settings;
}

INSTANTIATE_TEST_SUITE_P(Scripts, NamesInAnyScript,
                         testing::Values("\xCE\xA0\xCE\xBB\xCE\xBF\xCE\xAF\xCE\xBF", // Greek
                                         "\xE8\xA8\x98\xE9\x8C\xB2",                 // Japanese
                                         "Data \xC3\x98"));                          // Nordic

// Under ja_JP the stored configurations give their times in the locale's own letters.
TEST(NamesInAnyScriptLocale, ATimeIsShownAsTheLocaleWritesIt)
{
    if (InFreshProcess()) {
        const std::int64_t changed =
            QDateTime(QDate(2024, 1, 2), QTime(0, 53, 52), QTimeZone::utc()).toSecsSinceEpoch();
        ReplyToParent((CDlgSelectStoredDbConfig::RowText("Alpha", changed) + '\n' +
                       LocalTimeText(std::uint32_t(changed)))
                          .toStdString());
        return;
    }
    std::optional<std::string> reply;
    {
        const ScopedVariable locale("LC_ALL", "ja_JP.UTF-8");
        const ScopedVariable zone("TZ", "UTC");
        reply = RunCaseInFreshProcess("NamesInAnyScriptLocale.ATimeIsShownAsTheLocaleWritesIt");
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "(2024/01/02 0時53分52秒) Alpha\n2024/01/02 0時53分52秒");
}

} // namespace
