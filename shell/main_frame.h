#pragma once

#include "core/imain_window.h"
#include "shell/ext_sb_pane.h"
#include "shell/window_placement.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class CChAudio;
class CChildWnd;
class CColorEdit;
class CCommandMap;
class CControlBar;
class CEvent;
class CExtButton;
class CExtDlgBar;
class CExtStatusBar;
class CExtToolBar;
class CMyBar;
class CRuler;
class IAudioBar;
class QMenu;
class CDlgWait;

// The program's main window: the menu bar, five toolbars, the time-ruler bar, the audio bar and the
// hidden text bar around the desktop, the status bar with its six panes. It keeps the bar layout
// and its placement in the profile, switches between the normal and the full-screen layout, and
// counts the data windows. The root's services reach it as their IMainWindow, its ruler as their
// ITimeRuler.
class CMainFrame : public QMainWindow, public IMainWindow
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
    // Carries out a command of a menu, a toolbar or a ruler-bar button; false when none handles it.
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
    void DockBarsFullScreen();

    // op & 0xF: 4 enters, 5 leaves, 6 toggles full screen, which follows the active data window.
    void SetFullScreen(int op);
    bool IsFullScreen() const { return m_fullScreen; }
    // Where the frame goes in full screen: the width of the screen, or of its left half on two
    // spanned monitors, and its height with the caption's room below.
    static QRect FullScreenGeometry(int screenWidth, int screenHeight);

    // Data windows come with the panes; until then there are none.
    CChildWnd* GetActiveDataWindow() const { return nullptr; }
    CChildWnd* NextFrameChild(bool) const { return nullptr; }
    bool IsRightPaneActive() const { return false; }
    void OnDataWindowCreated();
    void OnDataWindowDestroyed();
    int GetDataWindowCount() const { return m_dataWindowCount; }
    // Set while the frame or the application closes: the last data window then leaves full screen
    // alone.
    void SetClosing(bool closing) { m_closing = closing; }
    bool IsClosing() const { return m_closing; }

    bool IsSecondScreen() const { return m_secondScreen; }
    void SecondScreen(int op);

    // The frame's context menu: menu 160 for kind 3, an empty one for kinds 1 and 2.
    std::unique_ptr<QMenu> BuildContextMenu(int kind);

    // The status bar's mode and error panes.
    void UpdateModeIndicator();
    void SetErrorCount(int count, bool alarm);

    // The audio bar's content, which the data-window framework provides.
    void SetAudioBarContent(IAudioBar* content) { m_audioContent = content; }
    void RebuildAudioBar(CChAudio* channel);
    void ClearAudioBar();
    void PassAudioEvent(const CEvent* event);

    void SetTitle(const std::string& title) override;
    void SetWaitCursor(bool on) override;
    void SetMessageText(const std::string& text) override;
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
    // Page tabs come with the panes; until then there are none.
    bool AddPage(int page, const std::string& label) override;
    bool RemovePage(int page) override;
    void RemoveAllPages() override;
    void SelectPages(int leftPage, int rightPage) override;
    void ShowPanes(bool show) override;

    CDlgWait* GetWaitBox() const { return m_waitBox; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The frame's half of entering and leaving full screen; the data window follows in
    // SetFullScreen.
    void EnterFullScreen();
    void LeaveFullScreen();

private:
    bool CreateBars();
    void CreateRulerBar();
    void CreateCommands();
    void ToggleBar(QWidget* bar);
    void SetStyle(Qt::WindowFlags style);
    void OnSecondScreen() {}

    std::unique_ptr<CCommandMap> m_commands;
    bool m_created = false;
    bool m_styleGuard = false;
    bool m_titleGuard = false;
    QString m_title;
    Qt::WindowFlags m_style;
    Qt::WindowFlags m_savedStyle;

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
    int m_dataWindowCount = 0;
    bool m_closing = false;
    bool m_secondScreen = false;
    // The placement as last read or written, so that what the frame does not use goes back as it
    // came.
    std::optional<WINDOWPLACEMENT> m_placement;
    std::function<bool(int)> m_closeVdb;

    CDlgWait* m_waitBox = nullptr;
    int m_waitCursors = 0;
};
