#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAppDialogs;
class CAppUserInterface;
class CCommandMap;
class IDialogs;
class IVdb;
class CMainFrame;
class CRecentFileList;
class CTimeController;
struct CVdbInfo;
class ITimeController;
class IZennorith;
class IZnrUserInterface;
class QMenu;
class QWidget;

// The application object: starts the system in its fixed order (message-text library, profile,
// recent-VDB list, root object with its modules, ruler settings, main frame) and takes it down
// again, keeping what the commands share.
class CZennorithApp
{
public:
    using RootHolder = std::unique_ptr<IZennorith, std::function<void(IZennorith*)>>;

    // What start-up is made of; tests put their own in place.
    struct Parts
    {
        std::function<bool()> bindMessageTextLibrary;
        std::function<RootHolder(IZnrUserInterface*, ITimeController*)> makeRoot;
        std::function<std::unique_ptr<CMainFrame>()> makeMainFrame;
        // Null: the program's own, over the main frame.
        IZnrUserInterface* userInterface = nullptr;
        // Null: the program's own, over the main frame.
        IDialogs* dialogs = nullptr;
    };

    // CloseVdb's modes.
    enum CloseMode : int
    {
        kCloseAsk = 0,
        kCloseSave = 1,
        kCloseDiscard = 2,
    };

    static constexpr const char* kRulerSection = "KOLT\\Configuration\\Ruler";
    static constexpr const char* kRecentFileSection = "KOLT\\Recent File List";

    // The program's own parts: Quendel from the program's directory, the root with the built-in
    // modules and the real playback clock, the main frame.
    static Parts ProgramParts();
    CZennorithApp();
    explicit CZennorithApp(Parts parts);
    ~CZennorithApp();
    CZennorithApp(const CZennorithApp&) = delete;
    CZennorithApp& operator=(const CZennorithApp&) = delete;

    // False ends the program before its event loop; ExitInstance follows in every case.
    bool InitInstance();
    // Shut-down; returns the process's exit code: the event loop's after a start, and never 0 after
    // a failed one (-4 without Quendel, -1 after an exception while the main frame was made, 1 when
    // the root or the main frame could not be made).
    int ExitInstance(int loopResult = 0);

    // Writes the recent-VDB list and closes the open VDB; false only when the user cancelled, which
    // leaves both as they were.
    bool CloseVdb(int mode);

    // The commands of the File menu.
    bool OpenVdb();
    bool ImportVdrData();
    bool ExportVdb();
    bool ExportVdbConfiguration();
    bool SaveVdbConfiguration();
    void SaveVdbConfigurationAs();
    bool DeleteVdb();
    bool ShowOptions();
    void SimulateVdrFiles();
    // The "Recent VDB" popup from the stored list: one item per stored path up to the first empty
    // one, showing the VDB's name; `firstId` becomes the first item's id.
    void FillRecentVdbMenu(QMenu* popup, int& firstId);
    // Opens the recent entry shown as item n of the popup, closing the open VDB first; an entry that
    // names no VDB of the list goes from the list.
    void OpenRecentVdb(int n);
    // Opens the VDB of the list whose location and whole name make the path.
    bool OpenVdbByPath(const std::string& path);
    // Every stored entry equal to the path goes, and the list is written.
    void RemoveRecentVdb(const std::string& path);

    // The commands of the Playback, View and Settings menus.
    void Rewind();
    void Forward();
    void SetPlaybackTime();
    void SetVisibleInterval();
    void SetFastSlowMode();
    void SetStepMode();
    void ToggleStaticGraphWindow();
    bool OpenStaticGraphWindow();
    void CloseStaticGraphWindow();
    bool PlayToFile();
    void ExportEventsAsText();
    void ExportUnsupportedAsText();
    void CreateChannel();
    void DeleteChannels();

    // The modeless Find dialog while a VDB opened by the commands is open.
    QWidget* GetFindDialog() const { return m_findDialog.get(); }
    // A VDB opened by the commands is open and its Find dialog, when the program has one, is hidden.
    bool IsFindDialogReady() const;

    int GetStartupStatus() const { return m_startupStatus; }
    IZennorith* GetRoot() const { return m_root.get(); }
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    bool GetShrinkToFit() const { return m_shrinkToFit; }
    void SetShrinkToFit(bool on) { m_shrinkToFit = on; }
    bool GetEnlargeToFit() const { return m_enlargeToFit; }
    void SetEnlargeToFit(bool on) { m_enlargeToFit = on; }

private:
    bool CreateMainFrame();
    void RegisterCommands(CCommandMap& commands);
    void RegisterVdbCommands(CCommandMap& commands);
    void RegisterPlaybackCommands(CCommandMap& commands);
    void RegisterModuleCommands(CCommandMap& commands);
    // Makes the hidden Find dialog when there is none.
    void PrepareFindDialog();
    // The identity the commands give the current VDB, then open it.
    void OpenWithIdentity(const std::string& location, const std::string& dataLocation,
                          const std::string& name, const std::string& description,
                          const std::string& identifier);
    // Builds the main frame's list of the open VDB's configuration files that exist.
    void ListConfigFiles();
    // The row of the VDB list whose location and whole name make the path, or null.
    const CVdbInfo* FindVdbRow(const std::string& path) const;
    void WarnAboutRecorderConfigurations();
    // Saves the VDB's configuration; a failure is one box, "Error when saving VDB configuration" with
    // each file that could not be saved and its cause.
    bool SaveConfiguration(IVdb& vdb);
    // Stops a running playback; the mode pane and the commands say so at once.
    void StopPlayback();
    void DestroyMainFrame();

    Parts m_parts;
    std::unique_ptr<CAppUserInterface> m_ownUserInterface;
    IZnrUserInterface* m_userInterface;
    IZnrUserInterface* m_previousBoxTarget;
    std::unique_ptr<CAppDialogs> m_ownDialogs;
    IDialogs* m_previousDialogs;
    std::unique_ptr<CTimeController> m_timeController;
    int m_startupStatus = 0;
    bool m_started = false;
    bool m_exited = false;
    bool m_shrinkToFit = true;
    bool m_enlargeToFit = false;
    bool m_rulerSettingsRead = false;
    bool m_cursorsLoaded = false;
    RootHolder m_root;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<QWidget> m_findDialog;
    // The Find-dialog step ran for the open VDB; without a Find dialog in the program nothing is made.
    bool m_findStepDone = false;
    // The paths the "Recent VDB" popup showed when it was last built, item by item.
    std::vector<std::string> m_recentMenuPaths;
};
