/*
 * Starts the application, owns its main parts and shuts it down. The constructor installs the
 * message-box target and the dialogs, InitInstance builds the root and then the main frame, and
 * ExitInstance closes the VDB and destroys the frame before the root. Helpers hold raw pointers to
 * the frame or its ruler, so CreateMainFrame hands these out and DestroyMainFrame takes them back.
 * m_startupStatus and m_started together decide the exit code and what is saved at the end.
 */
#include "shell/app/zennorith_app.h"

#include "app/builtin_modules.h"
#include "channels/ui/picture_view.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/store/config_wizard.h"
#include "events/znr_event_loader.h"
#include "instruments/ui/multy_graph_view.h"
#include "modules/alarm_texts/quendel_binding.h"
#include "platform/file_size_signal.h"
#include "platform/message_box.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "shell/app/app_user_interface.h"
#include "shell/app/recent_file_list.h"
#include "shell/app_exception.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/module_dialog_factories.h"
#include "shell/ruler/ruler.h"
#include "shell/string_table.h"
#include "shell/window_factories.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kRecentFileCount = 8;

} // namespace

CZennorithApp::Parts CZennorithApp::ProgramParts()
{
    CZennorithApp::Parts parts;
    parts.bindMessageTextLibrary = BindMessageTextLibrary;
    parts.makeRoot = [](IZnrUserInterface* userInterface, ITimeController* timeController) {
        RegisterEventLoaderFactory();
        // The deleter casts back to CZennorith, so deletion does not depend on the interface
        // having a virtual destructor.
        return CZennorithApp::RootHolder(new CZennorith(userInterface, timeController, BuiltinModules()),
                                         [](IZennorith* root) { delete static_cast<CZennorith*>(root); });
    };
    parts.makeMainFrame = [] { return std::make_unique<CMainFrame>(); };
    return parts;
}

CZennorithApp::CZennorithApp() : CZennorithApp(ProgramParts()) {}

// The previous box target and dialogs are read in the initializer list, before the body installs
// new ones, so that the destructor can put them back. The empty root holder gets a deleter that
// does nothing until makeRoot's result replaces both.
CZennorithApp::CZennorithApp(Parts parts)
    : m_parts(std::move(parts)), m_userInterface(m_parts.userInterface),
      m_previousBoxTarget(GetMessageBoxTarget()), m_previousDialogs(GetDialogs()),
      m_timeController(std::make_unique<CTimeController>()), m_root(nullptr, [](IZennorith*) {})
{
    // The view is given the addresses of the two members, not their values, so the destructor has
    // to withdraw them before the members go.
    CPictureView::SetFitOptions(&m_shrinkToFit, &m_enlargeToFit);
    if (!m_userInterface) {
        m_ownUserInterface = std::make_unique<CAppUserInterface>();
        m_userInterface = m_ownUserInterface.get();
    }
    SetMessageBoxTarget(m_userInterface);
    if (m_parts.dialogs) {
        SetDialogs(m_parts.dialogs);
    } else {
        m_ownDialogs = std::make_unique<CAppDialogs>();
        m_ownDialogs->SetRemoveRecentVdb([this](const std::string& path) { RemoveRecentVdb(path); });
        SetDialogs(m_ownDialogs.get());
    }
}

CZennorithApp::~CZennorithApp()
{
    // Has to run before the previous targets are restored below, since shut-down may still show
    // boxes and they belong to this object's interface.
    if (!m_exited) {
        ExitInstance();
    }
    SetMessageBoxTarget(m_previousBoxTarget);
    SetDialogs(m_previousDialogs);
    CPictureView::SetFitOptions(nullptr, nullptr);
}

bool CZennorithApp::InitInstance()
{
    IgnoreFileSizeSignal();
    std::srand(unsigned(std::time(nullptr)));
    if (!m_parts.bindMessageTextLibrary()) {
        ErrorBox("Failed to load requeried DLL");
        // A nonzero status makes ExitInstance show its own failure box, save neither the recent
        // list nor the ruler settings, and return this value.
        m_startupStatus = -4;
        return false;
    }
    // The command line carries no options of the program's own.
    QCoreApplication::setOrganizationName("Velmorant");
    QCoreApplication::setApplicationName(QString::fromStdString(LoadAppString(kAppTitleString)));

    m_recentFiles = std::make_unique<CRecentFileList>(kRecentFileSection, "File", kRecentFileCount);
    m_recentFiles->ReadList();

    m_root = m_parts.makeRoot(m_userInterface, m_timeController.get());
    if (!m_root) {
        // The status stays 0 here, as it does when Init or CreateMainFrame returns false.
        // ExitInstance then shows no failure box, but returns 1 because m_started is still false.
        return false;
    }
    RegisterConfigPages(*m_root);
    RegisterModuleDialogs(*m_root);
    if (!m_root->Init()) {
        return false;
    }
    RegisterWindowFactories(*m_root->GetViewClasses());

    CRuler::LoadSettings(kRulerSection);
    m_rulerSettingsRead = true;
    m_cursorsLoaded = CRuler::LoadCursors();

    // An exception while the frame is made or connected ends start-up with status -1 instead of
    // leaving InitInstance; the second handler takes what does not derive from std::exception.
    try {
        if (!CreateMainFrame()) {
            return false;
        }
    } catch (const std::exception& exception) {
        if (!ReportException(exception)) {
            AppMessageBox(LoadAppString(5004), MessageIcon::Error);
        }
        m_startupStatus = -1;
        return false;
    } catch (...) {
        AppMessageBox(LoadAppString(5004), MessageIcon::Error);
        m_startupStatus = -1;
        return false;
    }
    m_startupStatus = 0;
    m_started = true;
    return true;
}

bool CZennorithApp::CreateMainFrame()
{
    // A frame from an earlier call is detached from its helpers before a new one is made, so none
    // of them keeps a pointer to the old one.
    DestroyMainFrame();
    m_mainFrame = m_parts.makeMainFrame();
    // A frame object that was not created counts as no frame and is dropped before anything is
    // given a pointer to it.
    if (!m_mainFrame || !m_mainFrame->IsCreated()) {
        m_mainFrame.reset();
        return false;
    }
    m_mainFrame->SetCloseVdb([this](int mode) { return CloseVdb(mode); });
    RegisterCommands(m_mainFrame->GetCommands());
    CMultyGraphView::SetSetupCommand([this] { OpenStaticGraphWindow(); });
    if (m_ownUserInterface) {
        m_ownUserInterface->SetMainFrame(m_mainFrame.get());
    }
    if (m_ownDialogs) {
        m_ownDialogs->SetOwner(m_mainFrame.get());
    }
    m_timeController->SetRuler(m_mainFrame->GetRuler());
    m_userInterface->SetCaption({});
    m_mainFrame->RestorePlacement(CMainFrame::kPlacementSection);
    m_mainFrame->show();
    m_mainFrame->update();
    return true;
}

void CZennorithApp::RegisterCommands(CCommandMap& commands)
{
    RegisterVdbCommands(commands);
    RegisterPlaybackCommands(commands);
    RegisterModuleCommands(commands);
    // Comes last, when the handlers of all three groups are in the map. It uses m_mainFrame, so
    // the frame must be stored before RegisterCommands is called.
    m_mainFrame->UpdateCommandUI();
}

void CZennorithApp::DestroyMainFrame()
{
    // The Find dialog goes first, then the helpers let go of the frame and its ruler, and only
    // then is the frame destroyed; in another order they would be left with dangling pointers. The
    // steps also work when there is no frame, as after a failed start.
    m_findDialog.reset();
    m_findStepDone = false;
    if (m_ownUserInterface) {
        m_ownUserInterface->SetMainFrame(nullptr);
    }
    if (m_ownDialogs) {
        m_ownDialogs->SetOwner(nullptr);
    }
    m_timeController->SetRuler(nullptr);
    CMultyGraphView::SetSetupCommand(nullptr);
    m_mainFrame.reset();
}

int CZennorithApp::ExitInstance(int loopResult)
{
    if (m_exited) {
        return loopResult;
    }
    // Set before any box or question appears, so a nested call and the destructor's check find
    // shut-down already under way.
    m_exited = true;
    if (m_startupStatus != 0) {
        ErrorBox("Application init procedure failed");
    }
    // A cancelled close does not stop the shut-down; the recent list is stored all the same.
    if (m_startupStatus == 0 && m_root && !CloseVdb(kCloseAsk) && m_recentFiles) {
        // CloseVdb writes the list itself unless the user cancels, so only that case is made up
        // for here.
        m_recentFiles->WriteList();
    }
    // The frame goes before the root, because its command handlers and rules read m_root.
    DestroyMainFrame();
    if (m_cursorsLoaded) {
        CRuler::DestroyCursors();
        m_cursorsLoaded = false;
    }
    // Settings that start-up never read are not written over.
    if (m_startupStatus == 0 && m_rulerSettingsRead) {
        CRuler::SaveSettings(kRulerSection);
    }
    m_recentFiles.reset();
    m_root.reset();
    if (m_startupStatus != 0) {
        return m_startupStatus;
    }
    return m_started ? loopResult : 1;
}

void CZennorithApp::StopPlayback()
{
    IEventLoader* loader = m_root ? m_root->GetEventLoader() : nullptr;
    if (!loader || !loader->IsPlaying()) {
        return;
    }
    loader->Stop(false);
    if (m_mainFrame) {
        m_mainFrame->UpdateModeIndicator();
    }
}

// The question comes before anything is written, saved or closed, so a cancel can still leave the
// VDB open. Playback is the exception: it stops before the question and stays stopped after a
// cancel. Without an open VDB only the recent list is written.
bool CZennorithApp::CloseVdb(int mode)
{
    IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    const bool open = vdb && vdb->IsOpen();
    if (open) {
        StopPlayback();
        // Nothing is saved in a store left to another program.
        if (m_root->IsStoreLeft()) {
            mode = kCloseDiscard;
        }
        if (mode == kCloseAsk) {
            const int answer = ShowMessageBox({"Save current VDB configuration?", "Close",
                                               MessageIcon::Question, MessageButtons::YesNoCancel, 0});
            // Nothing closes, so the stored list, which the Recent VDB popup shows, stays as it was.
            if (answer == IDCANCEL) {
                return false;
            }
            mode = answer == IDYES ? kCloseSave : kCloseDiscard;
        }
    }
    if (m_recentFiles) {
        m_recentFiles->WriteList();
    }
    if (!open) {
        return true;
    }
    if (mode == kCloseSave) {
        SaveConfiguration(*vdb);
    }
    // Belongs to the VDB being closed; clearing the step flag as well lets the next VDB prepare
    // its own dialog.
    m_findDialog.reset();
    m_findStepDone = false;
    if (m_mainFrame) {
        m_mainFrame->Unsplit();
        m_mainFrame->ClearAudioBar();
    }
    if (IEventLoader* loader = m_root->GetEventLoader()) {
        loader->StopIfPlaying();
    }
    vdb->Close();
    if (m_mainFrame) {
        m_mainFrame->GetStatusBar()->ResetPanes();
        // A message such as where an export went belongs to the VDB that is gone.
        m_mainFrame->SetMessageText({});
        m_mainFrame->SetConfigMatch(true);
        m_mainFrame->CloseConfigFiles();
        m_mainFrame->UpdateModeIndicator();
    }
    return true;
}
