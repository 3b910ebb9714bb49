// Opens any dialog by its number over a root with the built-in modules, the demo maker and a store of
// three VDBs made from the sample recording, the first one open; with --grab DIR it saves each one,
// offscreen, as DIR/NUMBER.png instead, and fails when a text of one does not fit its control. Without
// the demo maker it fails at once.
#include "dialog_gallery.h"

#include "app/builtin_modules.h"
#include "core/ivdb_list.h"
#include "core/sources.h"
#include "demomaker/module_demo_maker.h"
#include "dialogs/list_dialog.h"
#include "dialogs/store/dlg_config_vdb_export.h"
#include "dialogs/store/dlg_database.h"
#include "dialogs/store/dlg_database_delete.h"
#include "dialogs/store/dlg_database_export.h"
#include "dialogs/store/dlg_database_import.h"
#include "dialogs/store/dlg_database_save_as.h"
#include "dialogs/store/dlg_del_db_confirm.h"
#include "dialogs/store/dlg_import_range_selection.h"
#include "dialogs/store/dlg_load_big.h"
#include "dialogs/store/dlg_new_events.h"
#include "dialogs/store/dlg_select_folder.h"
#include "dialogs/store/dlg_select_stored_db_config.h"
#include "dialogs/store/dlg_wait.h"
#include "dialogs/store/prp_config_conning.h"
#include "dialogs/store/prp_config_finish.h"
#include "dialogs/store/prp_config_main.h"
#include "dialogs/store/znr_config_dlg.h"
#include "dialogs/windows/about_dlg.h"
#include "dialogs/windows/dlg_quick_edit.h"
#include "dialogs/znr_wizard.h"
#include "events/znr_event_loader.h"
#include "gallery_layout_check.h"
#include "gallery_store.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "shell/app/app_user_interface.h"
#include "support/test_root.h"

#include <QApplication>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One of the options wizard's pages, shown in the wizard as the program runs it.
int RunWizardAt(CZennorith& root, int pageId)
{
    // The ids map leads from dialog numbers to whatever AddPage returned, and setStartId needs the
    // latter. For pageId 325 the wizard starts at the page added third. The pages go in as 324,
    // 326, 325, so the numbers do not follow the order of adding. A pageId other than these three
    // would make ids[pageId] insert and pass 0.
    CZnrWizard wizard("Zennorith configuration", nullptr);
    std::map<int, int> ids;
    ids[324] = wizard.AddPage(new CPrpConfigMain(&root));
    ids[326] = wizard.AddPage(new CPrpConfigConning(&root, nullptr));
    ids[325] = wizard.AddPage(new CPrpConfigFinish);
    wizard.setStartId(ids[pageId]);
    return wizard.DoModal();
}

} // namespace

// Only stores lambdas: each dialog is built when its opener runs, so a run that shows one dialog
// never constructs the others. Several lambdas hold root or store by reference, so both must
// outlive the openers; main declares them first for that reason to hold.
void AddStoreOpeners(GalleryOpeners& all, CZennorith& root, const GalleryStore& store)
{
    const std::vector<VdrSessionData>& sessions = store.Sessions();
    // The span runs from the first session's start to the last one's end. With no sessions both
    // stay default values, since front() and back() on an empty vector are undefined. The export
    // opener copies both, as these locals are gone when it runs.
    const CTimeValue start = sessions.empty() ? CTimeValue() : sessions.front().start;
    const CTimeValue end = sessions.empty() ? CTimeValue() : sessions.back().end;
    std::map<int, Opener>& openers = all.modal;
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
    // The three numbers open the same wizard and differ only in its first page. The loop variable
    // is captured by value, because each opener runs long after the loop has ended.
    for (const int page : {324, 325, 326}) {
        openers[page] = [&root, page] { return RunWizardAt(root, page); };
    }
    // Fills the confirmation through CDlgDatabaseDelete's own static functions, so the box shows
    // what the delete dialog itself would work out for the store's first VDB. Description takes
    // *row, so the list must hold at least one entry.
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
    // The fields are all set before DoModal, which blocks until the dialog ends. The current row
    // is the head of the same list that the dialog is given, so the position and the list belong
    // together.
    openers[341] = [&store] {
        CDlgSelectStoredDbConfig dialog;
        dialog.m_vdbList = store.List();
        dialog.m_current = store.List()->GetHeadPosition();
        dialog.m_fileIdentifier = kGalleryFileId;
        dialog.m_vesselIdentifier = kGalleryVesselId;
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
}

namespace {

// Nothing when a family of dialogs cannot be opened at all.
std::optional<GalleryOpeners> Openers(CZennorith& root, const GalleryStore& store)
{
    // Every family writes into the same two maps with the dialog number as key, so a number used
    // twice within a map would keep only the opener assigned last. AddDemoMakerOpeners alone
    // reports failure, and then the openers gathered so far are dropped and main returns 1.
    GalleryOpeners openers;
    AddStoreOpeners(openers, root, store);
    AddConningOpeners(openers, root);
    AddWindowDialogOpeners(openers, root, store);
    AddPlaybackSetupOpeners(openers, root, store);
    AddPlaybackPagesOpeners(openers, root, store);
    AddSourceDialogOpeners(openers, root);
    AddPropertySheetOpeners(openers, root);
    if (!AddDemoMakerOpeners(openers, root)) {
        return std::nullopt;
    }
    return openers;
}

// Saves the grab and tells of every text the dialog cuts; false when it cuts one or was not saved.
bool Save(QWidget& widget, const fs::path& directory, int number)
{
    // Pending layout and paint events are handled first, so that both the picture and the width
    // checks see the dialog in its settled state.
    QApplication::processEvents();
    const bool saved =
        widget.grab().save(QString::fromStdString((directory / (std::to_string(number) + ".png")).string()));
    // The texts are checked even when the picture could not be written, so the messages on stderr
    // are complete either way.
    const std::vector<std::string> clipped = ClippedTexts(widget);
    for (const std::string& text : clipped) {
        std::fprintf(stderr, "dialog %d cuts %s\n", number, text.c_str());
    }
    return saved && clipped.empty();
}

// Saves the modal dialog as soon as it shows, then closes it.
bool GrabModal(const Opener& open, const fs::path& directory, int number)
{
    // The opener blocks in the dialog's own event loop, so the work is done by a timer started
    // beforehand, which fires inside that loop. The lambda may hold these locals by reference
    // because open() returns before they go. If the opener returns without a dialog having shown,
    // saved is still false.
    bool saved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The dialog is not up yet: the timer keeps running and looks again 20 ms later.
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        // Stopped before Save, which processes events itself: another timeout delivered there
        // would enter this lambda a second time.
        poll.stop();
        saved = Save(*dialog, directory, number);
        // Rejecting ends the modal loop and lets open() return. The call is virtual, so the demo
        // maker's GalleryWizard first closes its session here and no question about saving holds
        // up the run.
        if (auto* modal = qobject_cast<QDialog*>(dialog)) {
            modal->reject();
        }
    });
    poll.start(20);
    open();
    return saved;
}

// The wait box is in neither map of openers: it comes from a static Show, which may give null, and
// goes back through Close. It is filled with a sample title, a text and a bar at 40 of 100 before
// the grab, so that all its parts have something to show.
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

// Saves a modeless dialog once it shows, then closes it.
bool GrabModeless(const ModelessOpener& open, const fs::path& directory, int number)
{
    // The opener hands over ownership, and the dialog is destroyed when this function returns. A
    // null means it could not be made and counts as a failed grab.
    const std::unique_ptr<QWidget> dialog = open();
    if (!dialog) {
        return false;
    }
    // No nested loop is needed as in GrabModal: show() returns at once, and the event processing
    // in Save lets the dialog lay itself out.
    dialog->show();
    const bool saved = Save(*dialog, directory, number);
    dialog->close();
    return saved;
}

// Looks for the number as the wait box, then among the modal and then the modeless openers. An
// unknown number gives false, so main reports it like a dialog that was cut.
bool Grab(const GalleryOpeners& openers, const fs::path& directory, int number)
{
    if (number == CDlgWait::kDialogId) {
        return GrabWaitBox(directory);
    }
    if (const auto modal = openers.modal.find(number); modal != openers.modal.end()) {
        return GrabModal(modal->second, directory, number);
    }
    if (const auto modeless = openers.modeless.find(number); modeless != openers.modeless.end()) {
        return GrabModeless(modeless->second, directory, number);
    }
    return false;
}

// Returns 2 so that a wrong call can be told from a failed run, which ends with 1.
int Usage()
{
    std::fprintf(stderr, "usage: znr_dialog_gallery NUMBER\n"
                         "       znr_dialog_gallery --grab DIR [NUMBER ...]\n");
    return 2;
}

// Shows one dialog as the user would meet it; a modeless one or the wait box until it is closed.
int Show(const GalleryOpeners& openers, int number)
{
    if (number == CDlgWait::kDialogId) {
        CDlgWait* box = CDlgWait::Show(nullptr);
        // Both timers need the event loop below to fire. The box closes after 3 s and the program
        // quits 100 ms later, so exec() returns without the user doing anything.
        QTimer::singleShot(3000, [box] { CDlgWait::Close(box); });
        QTimer::singleShot(3100, qApp, &QApplication::quit);
        return QApplication::exec();
    }
    if (const auto modal = openers.modal.find(number); modal != openers.modal.end()) {
        // The dialog runs while the arguments of printf are evaluated, so the line appears after
        // it has closed. Its result is only printed; the exit status is 0 even when the user
        // cancelled.
        std::printf("dialog %d ended with %d\n", number, modal->second());
        return 0;
    }
    if (const auto modeless = openers.modeless.find(number); modeless != openers.modeless.end()) {
        const std::unique_ptr<QWidget> dialog = modeless->second();
        if (!dialog) {
            return 1;
        }
        // Qt leaves exec() when the last visible window with this attribute closes, so closing the
        // dialog ends the program.
        dialog->setAttribute(Qt::WA_QuitOnClose);
        dialog->show();
        return QApplication::exec();
    }
    return Usage();
}

} // namespace

int main(int argc, char** argv)
{
    // The order of these locals matters: QApplication must exist before any widget, and the root
    // keeps working with the user interface and time controller it is given by pointer.
    // Destruction runs backwards, so the openers and the store go before the root they refer to.
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        return Usage();
    }
    TestRootEnvironment environment;
    CAppUserInterface userInterface;
    CTimeController timeController;
    RegisterEventLoaderFactory();
    // The program leaves the demo maker out; the gallery creates it to show its dialogs.
    std::vector<ModuleCreator> modules = BuiltinModules();
    // AddDemoMakerOpeners looks this module up in the root by name and returns false without it,
    // so it has to be in the list before the root is built.
    modules.emplace_back([] { return new CModuleDemoMaker(); });
    CZennorith root(&userInterface, &timeController, std::move(modules));
    root.Init();
    const GalleryStore store(root, environment);
    // Only a warning: the openers are still built, and dialogs that need no open VDB can be shown.
    if (!store.IsOpen()) {
        std::fprintf(stderr, "the gallery's VDB did not open: its dialogs show no sources\n");
    }
    const std::optional<GalleryOpeners> found = Openers(root, store);
    if (!found) {
        return 1;
    }
    const GalleryOpeners& openers = *found;

    // toInt gives 0 for text that is not a number; with no dialog of that number, Show ends in the
    // usage message.
    if (arguments.front() != "--grab") {
        return Show(openers, arguments.front().toInt());
    }
    if (arguments.size() < 2) {
        return Usage();
    }
    const fs::path directory = arguments[1].toStdString();
    // Made here, parents included, because saving a pixmap does not create directories. One that
    // already exists is no error.
    fs::create_directories(directory);
    std::vector<int> numbers;
    for (const QString& argument : arguments.mid(2)) {
        numbers.push_back(argument.toInt());
    }
    // With no numbers given, all dialogs are grabbed: the modal ones in ascending order, then the
    // modeless ones, and last the wait box, which neither map holds.
    if (numbers.empty()) {
        for (const auto& [number, opener] : openers.modal) {
            numbers.push_back(number);
        }
        for (const auto& [number, opener] : openers.modeless) {
            numbers.push_back(number);
        }
        numbers.push_back(CDlgWait::kDialogId);
    }
    int grabbed = 0;
    // A failure does not stop the run, so one pass reports every dialog that has a problem.
    for (const int number : numbers) {
        if (Grab(openers, directory, number)) {
            ++grabbed;
        } else {
            std::fprintf(stderr, "dialog %d was not grabbed whole\n", number);
        }
    }
    std::printf("grabbed %d dialogs whole\n", grabbed);
    // Success needs every requested number: with three asked for and two whole, the status is 1. A
    // number given twice is grabbed and counted twice and overwrites its own picture.
    return grabbed == int(numbers.size()) ? 0 : 1;
}
