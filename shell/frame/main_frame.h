#pragma once

#include "channels/ichannel_status.h"
#include "channels/ichannel_windows.h"
#include "core/imain_window.h"
#include "core/time_value.h"
#include "events/iplayback_display.h"
#include "shell/frame/cfgfile_data.h"
#include "shell/frame/ext_sb_pane.h"
#include "shell/frame/window_placement.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class CChAudio;
class CChannelProperties;
class CChildWnd;
class CColorEdit;
class CCommandMap;
class CControlBar;
class CEvent;
class CExtButton;
class CExtDlgBar;
class CExtStatusBar;
class CExtToolBar;
class CMainView;
class CMyBar;
class CRuler;
class CRulerStruct;
class CSubMainView;
class CZnrSplitter;
class IAudioBar;
class IEventLoader;
class QMenu;
class CDlgWait;

// The program's main window: the menu bar, five toolbars, the time-ruler bar, the audio bar and the
// hidden text bar around the client area, the status bar with its six panes. The client area is one
// or two pane columns, each a desktop of data windows over a strip of page tabs. It keeps the bar
// layout and its placement in the profile, switches between the normal and the full-screen layout,
// counts the data windows and arranges them. The root's services reach it as their IMainWindow, the
// channels as their IChannelWindows and IChannelStatus (for its lifetime), its ruler as their
// ITimeRuler, the playback clock as its IPlaybackDisplay. It holds the program's channel properties
// for the channels while it lives.
class CMainFrame : public QMainWindow,
                   public IMainWindow,
                   public IChannelWindows,
                   public IChannelStatus,
                   public IPlaybackDisplay
{
    Q_OBJECT

public:
    static constexpr const char* kPlacementSection = "KOLT\\Windows\\Main Frame";
    static constexpr const char* kBarsSection = "KOLT\\Windows\\Toolbars\\";
    static constexpr const char* kFullScreenBarsSection = "KOLT\\Windows\\Toolbars-FullScreen\\";

    // Control ids of the bars.
    static constexpr int kVdbToolBarId = 59426;
    static constexpr int kPlaybackToolBarId = 59424;
    static constexpr int kViewToolBarId = 59425;
    static constexpr int kFullScreenViewToolBarId = 59428;
    static constexpr int kGraphToolBarId = 59429;
    static constexpr int kRulerBarId = 59427;
    static constexpr int kAudioBarId = 59440;
    static constexpr int kStatusBarId = 59393;
    // Commands of the frame's own.
    static constexpr int kExitCommand = 57665;
    static constexpr int kSecondScreenCommand = 32918;
    static constexpr int kToggleMyBarCommand = 32771;
    static constexpr int kSplitCommand = 32977;
    static constexpr int kCascadeCommand = 57650;
    static constexpr int kTileCommand = 57651;
    // The Esc key: leaves full screen.
    static constexpr int kLeaveFullScreenCommand = 32813;
    static constexpr int kStartCommand = 32776;
    static constexpr int kStopCommand = 32779;
    // The window commands of the pane views.
    static constexpr int kShrinkWindowCommand = 32809;
    static constexpr int kGrowWindowCommand = 32810;
    static constexpr int kCaptionCommand = 32811;
    static constexpr int kFullScreenCommand = 32815;
    // The placeholders of the three popups that are built when they open, and the popups' places.
    static constexpr int kViewClassPlaceholder = 32990;
    static constexpr int kConfigFilePlaceholder = 32997;
    static constexpr int kRecentVdbPlaceholder = 32992;
    static constexpr int kViewClassPosition = 10;
    static constexpr int kConfigFilesPosition = 16;
    // The command ranges the frame routes itself.
    static constexpr int kFirstViewClassCommand = 34000;
    static constexpr int kLastViewClassCommand = 35000;
    static constexpr int kFirstConfigFileCommand = 37000;
    static constexpr int kLastConfigFileCommand = 37100;
    // The mode commands a double click on the mode pane leads to.
    static constexpr int kNormalModeCommand = 32781;
    static constexpr int kFastSlowModeCommand = 32782;
    static constexpr int kStepModeCommand = 32853;
    // The ruler bar's buttons: the whole data range, twice and half the visible range.
    static constexpr int kWholeRangeButton = 1031;
    static constexpr int kDoubleRangeButton = 1029;
    static constexpr int kHalveRangeButton = 1030;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // False when a bar could not be made; the frame is then not to be shown.
    bool IsCreated() const { return m_created; }

    // Closing with a VDB open asks this to close it (mode 0: ask first); false keeps the frame open.
    void SetCloseVdb(std::function<bool(int mode)> closeVdb) { m_closeVdb = std::move(closeVdb); }

    CCommandMap& GetCommands() const { return *m_commands; }
    // Refreshes the enable and check state of every command.
    void UpdateCommandUI();
    // The same once the present event is handled, however often it is asked for meanwhile: the
    // data windows ask when the top window of a desktop changes.
    void RequestCommandUpdate();
    // Carries out a command of a menu, a toolbar or a ruler-bar button; false when none handles it.
    // The view-class and configuration-file ranges are the frame's own.
    bool OnCommand(int id);

    CRuler* GetRuler() const { return m_ruler; }
    CColorEdit* GetTimeEdit() const { return m_timeEdit; }
    CExtDlgBar* GetRulerBar() const { return m_rulerBar; }
    CExtStatusBar* GetStatusBar() const { return m_statusBar; }
    CExtToolBar* GetToolBar(int id) const;
    CControlBar* GetAudioBar() const { return m_audioBar; }
    CMyBar* GetTextBar() const { return m_textBar; }
    // Every bar in the order the frame makes them.
    std::vector<CControlBar*> GetBars() const;

    bool SavePlacement(const std::string& section);
    // True when a stored placement was applied; then a stored full screen is asked for as well.
    bool RestorePlacement(const std::string& section);
    void SaveBarState(const std::string& section);
    // Then the text bar hides again.
    void LoadBarState(const std::string& section);
    void DockBarsNormal();
    // The bars of full screen float, each hidden: entering shows them as its kept layout says.
    void DockBarsFullScreen();
    // Each floating bar on the screen at its own size, none over a docked bar, the full-screen "View"
    // toolbar or another floating bar; then their frames show.
    void PlaceFloatingBars();
    // A screen came, went or changed: the desktop is read anew, and the main window, each window it owns
    // and each floating bar that is not whole on a screen comes onto the one holding most of it, else
    // onto the main window's.
    void OnScreensChanged();
    // The bars that float in full screen, in the order they are placed.
    std::vector<CControlBar*> FullScreenFloatingBars() const;

    // op & 0xF: 4 enters, 5 leaves, 6 toggles full screen, which follows the active data window.
    void SetFullScreen(int op);
    bool IsFullScreen() const { return m_fullScreen; }

    // The full-screen look of a data window's frame, and back to where it was.
    void SetDataWindowFullScreen(CChildWnd* frame, bool on);
    // The active frame of the active pane's desktop, or null: the window that the window commands act
    // on and that shows highlighted.
    CChildWnd* GetActiveDataWindow() const;
    // The data windows of the first desktop, then of the second, each from the top down: with false
    // the first, with true the one after the last returned; null after the last.
    CChildWnd* NextFrameChild(bool next);
    // Every frame lays its caption out again and fits itself to its data window.
    void OnSettingChange();
    void OnDataWindowCreated();
    void OnDataWindowDestroyed();
    int GetDataWindowCount() const { return m_dataWindowCount; }
    // Set while the frame handles its own close: the last data window then leaves full screen
    // alone, so that it is stored.
    bool IsClosing() const { return m_closing; }

    bool IsSecondScreen() const { return m_secondScreen; }
    void SecondScreen(int op);
    // The second screen has no mode of its own here: its command does nothing, so it is offered nowhere.
    bool CanSecondScreen() const { return false; }

    // The frame's context menu: menu 160 for kind 3, an empty one for kinds 1 and 2.
    std::unique_ptr<QMenu> BuildContextMenu(int kind);

    // The status bar's mode pane, and with it the commands that follow the playback state.
    void UpdateModeIndicator() override;
    // The "Playback minute id" pane, and the progress control as a reading of a range uses it.
    void ShowMinutePath(const std::string& path) override;
    void ShowTimeProgress(int lower, int upper) override;
    void SetTimeProgressPos(int position) override;
    void HideTimeProgress() override;
    void SetErrorCount(int count, bool alarm) override;
    // Status-bar pane 2, and pane 3's colours as the recorder's configuration number matches.
    void SetVesselId(const std::string& text) override;
    void SetConfigMatch(bool matches) override;

    // What the ruler reports: playback follows the position and the visible range. 0 when handled
    // or without an open VDB, -1 for a code the frame does not know.
    int OnRulerNotify(const CRulerStruct& data);
    // The time axis of every graph window.
    void SetGraphRanges(CTimeValue visibleStart, CTimeValue visibleEnd, CTimeValue position,
                        CTimeValue firstMajorTick, CTimeValue majorStep);
    // Double clicks on the mode and error panes.
    int OnStatusBarNotify(const SB_NOTIFY_DATA& data);
    // An audio channel's error text, from any thread: it is queued with a copy of the text and
    // reaches the errors channel on the user-interface thread; the sender never waits.
    void ReportAudioError(const std::string& text) override;

    // The dynamic popups of the menu bar, rebuilt as they open; `index` is the popup's place in its
    // parent menu.
    void OnInitMenuPopup(QMenu* popup, int index, bool systemMenu);
    // Fills the "Recent VDB" popup and sets the id its first item has.
    void SetFillRecentVdbMenu(std::function<void(QMenu* popup, int& firstId)> fill)
    {
        m_fillRecentVdbMenu = std::move(fill);
    }

    // The configuration files of the open VDB, and their viewers.
    std::vector<CFGFILE_DATA>& GetConfigFiles() { return m_configFiles; }
    // Shows the m-th file read-only in its viewer; a viewer already open comes forward.
    void OpenConfigFile(int index);
    // The index of the listed file of that name, whatever its letter case; -1 when it is not listed.
    int FindConfigFile(const std::string& name) const;
    // The viewers close and the list empties.
    void CloseConfigFiles();

    // The audio bar's content, which the data-window framework provides.
    void SetAudioBarContent(IAudioBar* content) { m_audioContent = content; }
    void RebuildAudioBar(CChAudio* channel) override;
    void ClearAudioBar();
    void PassAudioEvent(CEvent* event) override;

    void SetTitle(const std::string& title) override;
    void SetWaitCursor(bool on) override;
    void SetMessageText(const std::string& text) override;
    void SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors) override;
    void SetProgressRange(int lower, int upper) override;
    void SetProgressPos(int position) override;
    void SetProgressStep(int step) override;
    void SetProgressWidth(int pixels) override;
    void StepProgress() override;
    bool ShowProgress(bool show) override;
    void OpenWaitBox(const std::string& caption, const std::string& message, int lower, int upper) override;
    void SetWaitBoxPos(int position) override;
    void CloseWaitBox() override;
    void PumpMessages() override;
    // The page tabs: the smallest free tab gets the page, in both strips; false when all ten are used.
    bool AddPage(int page, const std::string& label) override;
    // The page's tab goes from both strips and the tabs after it move down one place; false when the
    // page has no tab.
    bool RemovePage(int page) override;
    void RemoveAllPages() override;
    // Selects and highlights alone the tab of each page; a page without a tab leaves its strip alone.
    void SelectPages(int leftPage, int rightPage) override;
    // A tab of the pane was clicked: the active pane shows its page when it is in use, with playback
    // stopped around the switch.
    void OnTabSelChange(CSubMainView* pane);
    void ShiftPageTab(int tab);
    void DeletePageTab(int tab);
    // A page goes away: a pane that shows it goes back to page 0.
    void ResetPaneIfShowingPage(int page);
    // -1 when there is none.
    int GetPageTab(int page) const;
    int GetTabPage(int tab) const;

    // The panes.
    CZnrSplitter* GetSplitter() const { return m_splitter; }
    bool IsSplit() const;
    bool IsRightPaneActive() const override;
    // Column 0, or column 1 while split; null otherwise.
    CSubMainView* GetPane(int column) const;
    CMainView* GetPaneView(int column) const;
    void SplitAt(int width) override;
    int GetSplitWidth() const override;
    // One column to two, with the second pane showing the first's page, or back to one.
    void OnSplit();
    void Unsplit();
    void SetActivePaneIndex(int index);
    void ActivatePaneOf(CSubMainView* pane);
    // The tab strips of both panes; hidden until a VDB opens.
    void ShowPanes(bool show) override;
    void ShowPanesFullScreen(bool full);
    // The horizontal extent a split desktop scrolls over.
    QRect GetSplitRect() const { return m_splitRect; }
    int GetClientWidth() const;

    IChildFrame* CreateDataWindowFrame(CChannel* channel, int viewKind) override;

    // Window menu: after the question whether to save the VDB configuration.
    void OnCascade();
    void OnTile();
    // False when the active pane's desktop holds no window to arrange.
    bool CascadeDataWindows();
    bool TileDataWindows(bool removeCaptions);

    CDlgWait* GetWaitBox() const { return m_waitBox; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The frame's half of entering and leaving full screen; the data window follows in
    // SetFullScreen.
    void EnterFullScreen();
    void LeaveFullScreen();

private:
    // What a floating bar keeps clear of on the screen: the main window's caption and menu bar while
    // they show, and the bars shown docked, or floating too where `floating`, but `except`.
    std::vector<QRect> TakenRects(bool floating, const CControlBar* except = nullptr) const;
    // A bar that comes loose or shows again floating takes the free place nearest its own.
    void PlaceLooseBar(CControlBar& bar);
    // The work area of the screen that holds the main window, where its bars are placed.
    QRect HomeScreen() const;
    void SyncFloatingFrames();
    // The screens' signals lead to one OnScreensChanged once they are handled.
    void FollowScreens();
    void RequestScreensPlacement();
    // Some window managers raise the main window as its state changes (xfwm4 on leaving full screen):
    // the windows it owns are raised again above it.
    void RaiseOwnedWindows();
    // Some window managers hand the activation to a window the main window owns as they raise it
    // (xfwm4, metacity): after a toggle made in the active main window, the activation is taken back
    // once from a window it owned then, up to the user's next press.
    void KeepActivation(bool keep);
    void TakeActivationBack();
    void CreatePaneViewCommands();
    void ConnectPopups();
    void FillRecentVdbMenu(QMenu* popup);
    void OnAudioErrorText(const std::string& text);
    // What a ruler notification does to playback, the windows and the graphs.
    int ActOnRuler(const CRulerStruct& data);
    // Where playback stands for a time of the ruler.
    CTimeValue PlaybackTimeOf(CTimeValue rulerTime) const;
    // The ruler's position set and visible range changed.
    void OnRulerPositionSet(CTimeValue time);
    void OnRulerRangeChanged(const CRulerStruct& data);
    void FillViewClassMenu(QMenu* popup);
    void FillConfigFileMenu(QMenu* popup);
    bool CreateBars();
    void CreateRulerBar();
    void CreateCommands();
    void ToggleBar(QWidget* bar);
    // The active data window's context menu opened at the window; false when there is none.
    bool OpenActiveWindowMenu();
    // The active pane shows the page `step` tabs on, around the ends, as a click on its tab does; false
    // when its tabs do not show or there is no other page.
    bool StepPage(int step);
    // `geometry` moved, and made smaller where needed, so that the frame lies on its screen's work area.
    QRect OnScreen(const QRect& geometry) const;
    void OnSecondScreen() {}
    // What the Start and Stop commands do with the playback clock.
    void StartPlayback();
    void StopPlayback();
    // False when the user cancelled the question; no question where the store is left to another program.
    bool AskToSaveBeforeArranging();
    std::vector<CChildWnd*> ArrangedWindows() const;
    CSubMainView* ActivePane() const;

    std::unique_ptr<CCommandMap> m_commands;
    bool m_commandUpdatePending = false;
    QMetaObject::Connection m_idleUpdate;
    std::unique_ptr<CChannelProperties> m_channelProperties;
    bool m_created = false;
    bool m_styleGuard = false;
    bool m_titleGuard = false;
    QString m_title;
    Qt::WindowFlags m_style;

    CMyBar* m_textBar = nullptr;
    CExtStatusBar* m_statusBar = nullptr;
    std::array<CExtSBTextPane, 4> m_textPanes;
    CExtSBDigitPane m_errorPane;
    CExtToolBar* m_vdbToolBar = nullptr;
    CExtToolBar* m_playbackToolBar = nullptr;
    CExtToolBar* m_viewToolBar = nullptr;
    CExtToolBar* m_fullScreenViewToolBar = nullptr;
    CExtToolBar* m_graphToolBar = nullptr;
    CExtDlgBar* m_rulerBar = nullptr;
    CRuler* m_ruler = nullptr;
    CColorEdit* m_timeEdit = nullptr;
    CControlBar* m_audioBar = nullptr;
    IAudioBar* m_audioContent = nullptr;

    bool m_fullScreen = false;
    bool m_screensPlacementPending = false;
    // The last left press reached the frame's own mouse handling, not the window layout's.
    bool m_plainPress = false;
    // The playback suspended while a separator between docked bars is dragged.
    IEventLoader* m_separatorSuspended = nullptr;
    int m_dataWindowCount = 0;
    bool m_closing = false;
    bool m_secondScreen = false;
    // The placement as last read or written, so that what the frame does not use goes back as it
    // came.
    std::optional<WINDOWPLACEMENT> m_placement;
    std::function<bool(int)> m_closeVdb;
    std::function<void(QMenu*, int&)> m_fillRecentVdbMenu;
    std::vector<CFGFILE_DATA> m_configFiles;
    // The first ids of the dynamic popups as last built.
    int m_firstViewClassId = kViewClassPlaceholder;
    int m_firstConfigFileId = kConfigFilePlaceholder;
    int m_firstRecentVdbId = kRecentVdbPlaceholder;

    CDlgWait* m_waitBox = nullptr;
    int m_waitCursors = 0;

    CZnrSplitter* m_splitter = nullptr;
    int m_activePane = 0;
    QRect m_splitRect;
    std::map<int, int> m_pageToTab;
    std::map<int, int> m_tabToPage;
    // The walk of NextFrameChild: the column it is in.
    int m_childCursorColumn = 0;
    // Where the data window shown full screen goes back to.
    QRect m_fullScreenRect;
    bool m_fullScreenWasMaximized = false;
    // The windows of its own shown at the last toggle, while the main window keeps the activation.
    std::vector<QPointer<QWidget>> m_activationKeptFrom;
};
