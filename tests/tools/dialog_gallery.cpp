// Opens any dialog of the VDB store by its number over a store of three VDBs made from the sample
// recording; with --grab DIR it saves each one, offscreen, as DIR/NUMBER.png instead.
#include "core/ivdb_list.h"
#include "core/sources.h"
#include "dialogs/about_dlg.h"
#include "dialogs/dlg_config_vdb_export.h"
#include "dialogs/dlg_database.h"
#include "dialogs/dlg_database_delete.h"
#include "dialogs/dlg_database_export.h"
#include "dialogs/dlg_database_import.h"
#include "dialogs/dlg_database_save_as.h"
#include "dialogs/dlg_del_db_confirm.h"
#include "dialogs/dlg_import_range_selection.h"
#include "dialogs/dlg_load_big.h"
#include "dialogs/dlg_new_events.h"
#include "dialogs/dlg_quick_edit.h"
#include "dialogs/dlg_select_folder.h"
#include "dialogs/dlg_select_stored_db_config.h"
#include "dialogs/dlg_wait.h"
#include "dialogs/list_dialog.h"
#include "dialogs/prp_config_conning.h"
#include "dialogs/prp_config_finish.h"
#include "dialogs/prp_config_main.h"
#include "dialogs/znr_config_dlg.h"
#include "dialogs/znr_wizard.h"
#include "events/session_scan.h"
#include "events/time_index_table.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "shell/app_user_interface.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"

#include <QApplication>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileId = "20070315";
constexpr const char* kVesselId = "1000001";

// Three VDBs over copies of the sample: one imported with its data copied into its own folder, one
// reading a recording where it lies, and a configuration saved from the second.
class GalleryStore
{
public:
    GalleryStore(CZennorith& root, const TestRootEnvironment& environment) : m_root(root)
    {
        const fs::path store = environment.Path("store");
        const fs::path sample = fs::path(ZNR_SAMPLES) / "simulated-3min";
        const fs::path copied = store / "2026-1214-0900-0000-0001";
        const fs::path kept = fs::path(environment.Path("recordings")) / "simulated-3min";
        fs::create_directories(copied / "Bridge watch");
        fs::create_directories(kept);
        fs::copy(sample, copied / "Bridge watch", fs::copy_options::recursive);
        fs::copy(sample, kept, fs::copy_options::recursive);
        // Copies are written now: give the logs the recorder's minute-apart times again.
        StampMinuteLogs(copied / "Bridge watch", 0, 3, CTimeValue(2021, 6, 1, 12, 0, 0, 0));
        StampMinuteLogs(kept, 0, 3, CTimeValue(2021, 6, 1, 12, 0, 0, 0));
        const fs::path saved = store / "2026-1214-0900-0000-0002";
        const fs::path savedAs = store / "2026-1214-0900-0000-0003";
        fs::create_directories(saved);
        fs::create_directories(savedAs);
        for (const fs::path& vdb : {copied, saved, savedAs}) {
            fs::copy_file(fs::path(ZNR_TEST_DATA) / "vdb" / "configuration.znr", vdb / "configuration.znr");
        }
        m_recording = kept.string();
        WriteFileBytes((store / "databases.znr").string(),
                       Row("Bridge watch", copied, copied / "Bridge watch", "VDB", "Copied on import",
                           "5A1F0C2E-7B3D-4e21-9A0B-1C2D3E4F5A61") +
                           Row("Engine trial", saved, kept, "USER", "Read where it was recorded",
                               "5A1F0C2E-7B3D-4e21-9A0B-1C2D3E4F5A62") +
                           Row("Engine trial, night", savedAs, kept, "USER", "Saved as",
                               "5A1F0C2E-7B3D-4e21-9A0B-1C2D3E4F5A63"));
        root.SetDbStoreDirectory(store.string());
        root.GetVdbList()->Read();
        CTimeIndexTable::FormatHourKey(m_recording, m_first, m_last);
        m_sessions = ScanRecorderSessions(m_recording, m_first, m_last, nullptr);
    }

    const std::string& Recording() const { return m_recording; }
    const std::vector<VdrSessionData>& Sessions() const { return m_sessions; }
    IVdbList* List() const { return m_root.GetVdbList(); }

private:
    static std::string Row(const std::string& name, const fs::path& directory, const fs::path& data,
                           const std::string& origin, const std::string& description,
                           const std::string& identifier)
    {
        return "\"" + name + "\",\"" + directory.string() + "\",\"" + data.string() + "\",\"" + origin +
               "\",\"" + description + "\",\"" + identifier + "\",\"" + kFileId + "\",\"" + kVesselId +
               "\",3\r\n";
    }

    CZennorith& m_root;
    std::string m_recording;
    std::uint32_t m_first = 0;
    std::uint32_t m_last = 0;
    std::vector<VdrSessionData> m_sessions;
};

// One of the options wizard's pages, shown in the wizard as the program runs it.
int RunWizardAt(CZennorith& root, int pageId)
{
    CZnrWizard wizard("Zennorith configuration", nullptr);
    std::map<int, int> ids;
    ids[324] = wizard.AddPage(new CPrpConfigMain(&root));
    ids[326] = wizard.AddPage(new CPrpConfigConning(&root, nullptr));
    ids[325] = wizard.AddPage(new CPrpConfigFinish);
    wizard.setStartId(ids[pageId]);
    return wizard.DoModal();
}

using Opener = std::function<int()>;

std::map<int, Opener> Openers(CZennorith& root, const GalleryStore& store)
{
    const std::vector<VdrSessionData>& sessions = store.Sessions();
    const CTimeValue start = sessions.empty() ? CTimeValue() : sessions.front().start;
    const CTimeValue end = sessions.empty() ? CTimeValue() : sessions.back().end;
    std::map<int, Opener> openers;
    openers[100] = [] { return CAboutDlg().DoModal(); };
    openers[147] = [] {
        CListDialog dialog(nullptr);
        return dialog.DoModal(QRect(200, 200, 100, 100));
    };
    openers[159] = [] {
        CDlgQuickEdit dialog(nullptr);
        dialog.m_text = "Engine room";
        return dialog.DoModal(QRect(200, 200, 160, 24));
    };
    openers[167] = [] { return CDlgDatabase().DoModal(); };
    openers[185] = [] { return CDlgDatabaseImport().DoModal(); };
    openers[186] = [] { return CDlgDatabaseDelete().DoModal(); };
    openers[222] = [start, end] { return CDlgDatabaseExport(start, end).DoModal(); };
    openers[224] = [] { return CDlgSelectFolder(nullptr).DoModal(); };
    openers[264] = [] {
        return CDlgLoadBig("Recordings longer than 6 months are not supported.Only first or last 6 months "
                           "will be available.",
                           nullptr)
            .DoModal();
    };
    for (const int page : {324, 325, 326}) {
        openers[page] = [&root, page] { return RunWizardAt(root, page); };
    }
    openers[339] = [&store] {
        CDlgDelDbConfirm dialog(nullptr);
        const VdbPosition row = store.List()->GetHeadPosition();
        const DataDeletion rule = store.List()->GetDataDeletion(row);
        const CDlgDatabaseDelete::DataDecision decision = CDlgDatabaseDelete::DecideDataDeletion(rule);
        dialog.m_description = CDlgDatabaseDelete::Description(*row, rule);
        dialog.m_deleteData = decision.checked ? 1 : 0;
        dialog.m_lock = decision.locked ? 1 : 0;
        return dialog.DoModal();
    };
    openers[340] = [] {
        CDlgNewEvents dialog;
        dialog.m_sources.AddTail({1, 1, 0, 1});
        dialog.m_sources.AddTail({1, 2, 0, 1});
        dialog.m_sources.AddTail({CSourceAddress::kRecorder, 3, 0, 1});
        return dialog.DoModal();
    };
    openers[341] = [&store] {
        CDlgSelectStoredDbConfig dialog;
        dialog.m_vdbList = store.List();
        dialog.m_current = store.List()->GetHeadPosition();
        dialog.m_fileIdentifier = kFileId;
        dialog.m_vesselIdentifier = kVesselId;
        dialog.m_number = 3;
        return dialog.DoModal();
    };
    openers[348] = [] { return CDlgConfigVdbExport().DoModal(); };
    openers[356] = [&sessions] {
        CDlgImportRangeSelection dialog(nullptr);
        dialog.m_sessions = &sessions;
        return dialog.DoModal();
    };
    openers[1384] = [] { return CDlgDatabaseSaveAs().DoModal(); };
    openers[1385] = [&root] {
        CZnrConfigDlg dialog(nullptr);
        dialog.m_databaseFolder = root.GetDbStoreDirectory();
        return dialog.DoModal();
    };
    return openers;
}

bool Save(QWidget& widget, const fs::path& directory, int number)
{
    QApplication::processEvents();
    return widget.grab().save(
        QString::fromStdString((directory / (std::to_string(number) + ".png")).string()));
}

// Saves the modal dialog as soon as it shows, then closes it.
bool GrabModal(const Opener& open, const fs::path& directory, int number)
{
    bool saved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        poll.stop();
        saved = Save(*dialog, directory, number);
        if (auto* modal = qobject_cast<QDialog*>(dialog)) {
            modal->reject();
        }
    });
    poll.start(20);
    open();
    return saved;
}

bool GrabWaitBox(const fs::path& directory)
{
    CDlgWait* box = CDlgWait::Show(nullptr);
    if (!box) {
        return false;
    }
    box->setWindowTitle("Scanning VDR recording's structure");
    box->m_text = "Please wait...";
    box->GetProgress()->setRange(0, 100);
    box->GetProgress()->setValue(40);
    box->UpdateData(false);
    const bool saved = Save(*box, directory, CDlgWait::kDialogId);
    CDlgWait::Close(box);
    return saved;
}

int Usage()
{
    std::fprintf(stderr, "usage: znr_dialog_gallery NUMBER\n"
                         "       znr_dialog_gallery --grab DIR [NUMBER ...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        return Usage();
    }
    TestRootEnvironment environment;
    CAppUserInterface userInterface;
    CTimeController timeController;
    CZennorith root(&userInterface, &timeController, {});
    root.Init();
    const GalleryStore store(root, environment);
    const std::map<int, Opener> openers = Openers(root, store);

    if (arguments.front() != "--grab") {
        const int number = arguments.front().toInt();
        if (number == CDlgWait::kDialogId) {
            CDlgWait* box = CDlgWait::Show(nullptr);
            QTimer::singleShot(3000, [box] { CDlgWait::Close(box); });
            QTimer::singleShot(3100, &application, &QApplication::quit);
            return QApplication::exec();
        }
        const auto opener = openers.find(number);
        if (opener == openers.end()) {
            return Usage();
        }
        std::printf("dialog %d ended with %d\n", number, opener->second());
        return 0;
    }
    if (arguments.size() < 2) {
        return Usage();
    }
    const fs::path directory = arguments[1].toStdString();
    fs::create_directories(directory);
    std::vector<int> numbers;
    for (const QString& argument : arguments.mid(2)) {
        numbers.push_back(argument.toInt());
    }
    if (numbers.empty()) {
        for (const auto& [number, opener] : openers) {
            numbers.push_back(number);
        }
        numbers.push_back(CDlgWait::kDialogId);
    }
    int grabbed = 0;
    for (const int number : numbers) {
        const auto opener = openers.find(number);
        const bool saved = number == CDlgWait::kDialogId ? GrabWaitBox(directory)
                           : opener != openers.end()     ? GrabModal(opener->second, directory, number)
                                                         : false;
        if (saved) {
            ++grabbed;
        } else {
            std::fprintf(stderr, "dialog %d was not grabbed\n", number);
        }
    }
    std::printf("grabbed %d dialogs\n", grabbed);
    return grabbed == int(numbers.size()) ? 0 : 1;
}
