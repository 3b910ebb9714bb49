/*
 * Builds the main window around a splitter of one or two panes and joins menus, tool bars, ruler
 * and status bar to one command map. Command handlers mostly act on the active pane or its topmost
 * data window, and an update of the map brings enabled and checked states back to the menus and
 * buttons. Pages live in two maps, page to tab and tab to page, which are applied to whichever
 * panes exist. Entering full screen stores the normal bars and placement in the profile, and
 * leaving reads them back, so the saving has to come before the rearranging. The constructor
 * publishes the frame through global pointers once it is complete, and the destructor withdraws
 * them before it deletes the data windows.
 */
#include "shell/main_frame.h"

#include "channels/channel.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "dialogs/channel_properties.h"
#include "dialogs/dlg_wait.h"
#include "events/src_event.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "shell/app_resources.h"
#include "shell/arrange_windows.h"
#include "shell/channel_page_factories.h"
#include "shell/child_wnd.h"
#include "shell/color_edit.h"
#include "shell/colors.h"
#include "shell/command_map.h"
#include "shell/ext_button.h"
#include "shell/ext_dlg_bar.h"
#include "shell/ext_status_bar.h"
#include "shell/ext_tool_bar.h"
#include "shell/geometry.h"
#include "shell/iaudio_bar.h"
#include "shell/main_menu.h"
#include "shell/main_view.h"
#include "shell/my_bar.h"
#include "shell/ruler.h"
#include "shell/scroll_info.h"
#include "shell/sub_main_view.h"
#include "shell/system_metrics.h"
#include "shell/znr_splitter.h"

#include "channels/ui/base_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>
#include <cinttypes>
#include <cstdio>
#include <utility>

namespace {

constexpr int kPaneCount = 6;
constexpr int kScFullScreen = 0x1070;
constexpr int kVesselPane = 2;
// The same pane as kMinutePane: SetConfigMatch colours the text that ShowMinutePath writes.
constexpr int kConfigPane = 3;
constexpr int kMinutePane = 3;
constexpr int kModePane = 4;
constexpr int kErrorPane = 5;
constexpr const char* kBarStateValue = "BarState";
constexpr const char* kStatusBarValue = "StatusBar";
// What a line edit takes around its text: frame, inner margins and the cursor.
constexpr int kTimeEditPadding = 12;

// The ruler bar's layout (dialog 128).
const DialogTemplate kRulerBarTemplate = {128,
                                          QSize(423, 24),
                                          "MS Sans Serif",
                                          8,
                                          {{CMainFrame::kWholeRangeButton, "Button", QRect(9, 6, 10, 10)},
                                           {CMainFrame::kDoubleRangeButton, "Button", QRect(23, 6, 10, 10)},
                                           {CMainFrame::kHalveRangeButton, "Button", QRect(36, 6, 10, 10)},
                                           {1000, "QWMT_WC0012_RULER", QRect(51, 7, 287, 9)},
                                           {1036, "Edit", QRect(342, 4, 77, 12)}}};

// The factory handed to Create with kRulerBarTemplate. It picks the widget type by the item's
// class name and returns null for a class it does not know. CreateRulerBar finds the widgets again
// by id and casts them to these types, so a type changed here must be changed there too.
QWidget* MakeRulerBarControl(const DialogItem& item, QWidget* parent)
{
    if (item.className == "Button") {
        return new CExtButton(parent);
    }
    if (item.className == "Edit") {
        auto* edit = new CColorEdit(parent);
        edit->setAlignment(Qt::AlignCenter);
        return edit;
    }
    if (item.className == "QWMT_WC0012_RULER") {
        return new CRuler(parent);
    }
    return nullptr;
}

// Text beyond 127 characters is cut off by snprintf. The values go through as C varargs, so their
// types must match the format exactly; that is why callers cast to int or use PRId64.
std::string Printed(const char* format, auto... values)
{
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The mode pane's text for the playback clock of an open VDB.
std::string ModeText(const IEventLoader& loader)
{
    switch (loader.GetMode()) {
    case IEventLoader::kModeNormal:
        return "Normal mode";
    case IEventLoader::kModeFastSlow: {
        const int64_t percent = loader.GetFactorPercent();
        // Zero and negative percentages end here, which keeps the division below away from zero.
        if (percent <= 0) {
            return "Fast mode, factor = 0";
        }
        if (percent <= 100) {
            // Slower than or equal to normal speed is written as a fraction, cut to a whole
            // number: 25 percent gives 1/4, and 30 percent (3.33) gives 1/3.
            return Printed("Fast mode, factor = 1/%d", int(100.0 / double(percent)));
        }
        const double factor = loader.GetFactor();
        // The percentage is cut to whole multiples: 250 gives 2, and with a factor of 2.5 the text
        // ends in "2(2.5)".
        const auto whole = int64_t(double(percent) / 100.0);
        if (factor > 1.0) {
            return Printed("Fast mode, factor = %" PRId64 "(%.1f)", whole, factor);
        }
        return Printed("Fast mode, factor = %" PRId64, whole);
    }
    case IEventLoader::kModeStep:
        if (const CESrc* source = loader.GetStepSource()) {
            return "Step mode (" + source->GetFullName(true, true, true, true, true, true) + ")";
        }
        return Printed("Step mode: %d s", loader.GetStepSeconds());
    default:
        return {};
    }
}

// The data windows of a tile run, as the run sees them.
class FrameTileTarget final : public ITileTarget
{
public:
    explicit FrameTileTarget(const std::vector<CChildWnd*>& frames) : m_frames(frames) {}

    int GetCount() const override { return int(m_frames.size()); }
    QRect GetRect(int window) const override { return Frame(window)->geometry(); }
    int GetZoomLevel(int window) const override { return Frame(window)->GetZoomLevel(); }
    void SetZoomLevel(int window, int level) override
    {
        // The view takes its new size first, because the frame is then fitted around it. A frame
        // without a view is still refitted.
        CChildWnd* frame = Frame(window);
        if (CBaseWnd* view = frame->GetView()) {
            view->SetSizeIndex(level);
        }
        frame->FitToView();
    }
    bool IsSizable(int window) const override { return Frame(window)->IsSizable(); }
    void MoveTo(int window, QPoint position) override { Frame(window)->move(position); }
    void Resize(int window, QSize size) override { Frame(window)->resize(size); }

private:
    // The index must lie in 0..GetCount() - 1; it is not checked.
    CChildWnd* Frame(int window) const { return m_frames[std::size_t(window)]; }

    // A reference, not a copy: the vector must outlive the target, as the local one in
    // TileDataWindows does.
    const std::vector<CChildWnd*>& m_frames;
};

} // namespace

// The order of steps matters. Commands are registered before the menus and tool bars ask for their
// actions, and the bars exist before their state is loaded. If CreateBars fails, construction
// stops there: m_created stays unset and none of the global pointers is set to this frame.
CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), m_commands(std::make_unique<CCommandMap>()),
      m_channelProperties(std::make_unique<CChannelProperties>())
{
    RegisterChannelPages(*m_channelProperties);
    setDockOptions(AllowNestedDocks);
    m_splitter = new CZnrSplitter(this);
    setCentralWidget(m_splitter);
    CreateCommands();
    FillMenuBar(menuBar(), MainMenuItems(), *m_commands);
    // Refreshing as a menu is about to show makes its checks and enabled items current at the
    // moment they are seen.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    }
    ConnectPopups();
    if (!CreateBars()) {
        return;
    }
    // The default layout comes first, so that it remains where the profile holds no stored state.
    DockBarsNormal();
    LoadBarState(kBarsSection);
    m_rulerBar->OnInitialUpdate();
    m_viewToolBar->SetClosable(true);
    UpdateModeIndicator();
    m_textBar->hide();
    ShowPanes(false);
    resize(1024, 700);
    // The style setVisible holds the frame to. It is compared only once m_created is set below, so
    // style changes during construction are not undone.
    m_style = windowFlags();
    UpdateCommandUI();
    m_created = true;
    // Published last, when splitter, bars and commands are in place, so whoever calls through
    // these pointers meets a finished frame.
    SetChannelWindows(this);
    SetChannelStatus(this);
    SetPlaybackDisplay(this);
    SetChannelProperties(m_channelProperties.get());
}

CMainFrame::~CMainFrame()
{
    // Each pointer is cleared only while it still refers to this frame or its property object, so
    // one that has been replaced in the meantime stays.
    if (GetChannelStatus() == this) {
        SetChannelStatus(nullptr);
    }
    if (GetPlaybackDisplay() == this) {
        SetPlaybackDisplay(nullptr);
    }
    if (GetChannelWindows() == this) {
        SetChannelWindows(nullptr);
    }
    if (GetChannelProperties() == m_channelProperties.get()) {
        SetChannelProperties(nullptr);
    }
    // The data windows go while the frame is whole, and none of them is counted as a close.
    m_closing = true;
    // findChildren returns a list of its own, which the deletions do not disturb while it is
    // walked.
    const QList<CChildWnd*> frames = findChildren<CChildWnd*>();
    qDeleteAll(frames);
    // The bars and menus go after the commands; what they still signal must not reach the frame.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
    CloseWaitBox();
    // Qt keeps override cursors on a stack for the whole application. Each one this frame pushed
    // has to be popped, or the wait cursor would outlive the frame.
    while (m_waitCursors > 0) {
        SetWaitCursor(false);
    }
}

void CMainFrame::CreateCommands()
{
    // `bar` is a function that fetches the pointer, not the pointer itself: commands are
    // registered before CreateBars has made the bars, so the member must be read when the command
    // runs. The check uses isHidden, not isVisible, so a bar stays checked while merely its parent
    // window is not shown.
    const auto toggle = [this](int id, auto bar) {
        m_commands->SetHandler(
            id, [this, bar] { ToggleBar(bar()); },
            [bar](CCmdUI& state) { state.SetCheck(bar() && !bar()->isHidden()); });
    };
    toggle(kVdbToolBarId, [this]() -> QWidget* { return m_vdbToolBar; });
    toggle(kPlaybackToolBarId, [this]() -> QWidget* { return m_playbackToolBar; });
    toggle(kRulerBarId, [this]() -> QWidget* { return m_rulerBar; });
    toggle(kViewToolBarId, [this]() -> QWidget* { return m_viewToolBar; });
    toggle(kGraphToolBarId, [this]() -> QWidget* { return m_graphToolBar; });
    toggle(kAudioBarId, [this]() -> QWidget* { return m_audioBar; });
    toggle(kStatusBarId, [this]() -> QWidget* { return m_statusBar; });
    // Goes through closeEvent, where the exit can still be refused.
    m_commands->SetHandler(kExitCommand, [this] { close(); });
    // The second screen has no mode of its own here: the command does nothing, so it stays off.
    m_commands->SetHandler(
        kSecondScreenCommand, [this] { OnSecondScreen(); }, [](CCmdUI& state) { state.Enable(false); });
    m_commands->SetHandler(
        kToggleMyBarCommand, [this] { ToggleBar(m_textBar); }, [](CCmdUI& state) { state.Enable(false); });
    m_commands->SetHandler(
        kSplitCommand, [this] { OnSplit(); },
        [this](CCmdUI& state) {
            const bool open = OpenVdb() != nullptr;
            state.Enable(open);
            state.SetCheck(open && IsSplit());
        });
    const auto anyDataWindow = [this](CCmdUI& state) {
        const CSubMainView* pane = ActivePane();
        state.Enable(pane && pane->GetDesktop()->TopDataWindow());
    };
    m_commands->SetHandler(
        kCascadeCommand, [this] { OnCascade(); }, anyDataWindow);
    m_commands->SetHandler(
        kTileCommand, [this] { OnTile(); }, anyDataWindow);
    CreatePaneViewCommands();
    m_commands->SetHandler(
        kLeaveFullScreenCommand,
        [this] {
            if (IsFullScreen()) {
                SetFullScreen(5);
            }
        },
        [this](CCmdUI& state) { state.Enable(IsFullScreen()); });
}

void CMainFrame::CreatePaneViewCommands()
{
    // Each goes to the topmost data window of the active pane; without one it is disabled.
    const auto top = [this] { return GetActiveDataWindow(); };
    const auto disabled = [](CCmdUI& state) { state.Enable(false); };
    // One row per window command, pairing the member that acts with the one that reports its
    // state. A further command of this kind needs just another row.
    const struct
    {
        int id;
        void (CChildWnd::*send)();
        void (CChildWnd::*update)(CCmdUI&) const;
    } windowCommands[] = {{kShrinkWindowCommand, &CChildWnd::SendZoomDown, &CChildWnd::OnUpdateZoomDown},
                          {kGrowWindowCommand, &CChildWnd::SendZoomUp, &CChildWnd::OnUpdateZoomUp},
                          {kCaptionCommand, &CChildWnd::SendCaptionToggle, &CChildWnd::OnUpdateCaption}};
    for (const auto& command : windowCommands) {
        // The member pointers are copied into the lambdas, because the table and the loop variable
        // are gone when the command runs.
        m_commands->SetHandler(
            command.id,
            [top, send = command.send] {
                if (CChildWnd* frame = top()) {
                    (frame->*send)();
                }
            },
            [top, disabled, update = command.update](CCmdUI& state) {
                if (const CChildWnd* frame = top()) {
                    (frame->*update)(state);
                } else {
                    disabled(state);
                }
            });
    }
    m_commands->SetHandler(
        kFullScreenCommand,
        [this, top] {
            // Without a data window the command can still end full screen, but not start it.
            if (!top() && !m_fullScreen) {
                return;
            }
            SetFullScreen(6);
            // The topmost window is looked up anew after the switch, and may be null when full
            // screen was left without one.
            if (CChildWnd* frame = top()) {
                frame->RefreshFrame();
            }
        },
        [this, top](CCmdUI& state) {
            // With two panes the command is off, and its check mark is left as it was.
            if (IsSplit()) {
                state.Enable(false);
                return;
            }
            const CChildWnd* frame = top();
            state.SetCheck(m_fullScreen);
            // While full screen is on the command stays enabled whatever the windows say.
            // Otherwise it needs a counted data window on top that accepts kScFullScreen.
            state.Enable(m_fullScreen ||
                         (m_dataWindowCount >= 1 && frame && frame->CanDoCommand(kScFullScreen)));
        });
    // These ids take two routes: the command is forwarded to the active pane's desktop, while its
    // enabled state is asked from the topmost data window.
    for (const int id : {32878, 32944, 32941, 32943, 32953, 32951, 32949, 32952}) {
        m_commands->SetHandler(
            id,
            [this, id] {
                if (CMainView* desktop = GetPaneView(IsRightPaneActive() ? 1 : 0)) {
                    desktop->ForwardCommand(id);
                }
            },
            [top, disabled, id](CCmdUI& state) {
                if (const CChildWnd* frame = top()) {
                    frame->OnUpdateGraphCommand(id, state);
                } else {
                    disabled(state);
                }
            });
    }
}

void CMainFrame::keyPressEvent(QKeyEvent* event)
{
    // Esc leaves full screen, when nobody before the frame took it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && IsFullScreen()) {
        OnCommand(kLeaveFullScreenCommand);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CMainFrame::ToggleBar(QWidget* bar)
{
    // Works on the bar's own hidden flag, the same one the check mark reads, so the two agree even
    // before the frame is shown.
    if (bar) {
        bar->setVisible(bar->isHidden());
    }
}

// Returns false at the first tool bar or status bar step that fails, and the constructor then
// stops. The members after that point are not set up, so nothing that relies on them may run.
bool CMainFrame::CreateBars()
{
    m_vdbToolBar = new CExtToolBar(kVdbToolBarId, "VDB", this);
    m_playbackToolBar = new CExtToolBar(kPlaybackToolBarId, "Playback", this);
    m_viewToolBar = new CExtToolBar(kViewToolBarId, "View", this);
    m_fullScreenViewToolBar = new CExtToolBar(kFullScreenViewToolBarId, "View", this);
    m_graphToolBar = new CExtToolBar(kGraphToolBarId, "Graph window control", this);
    // Tool buttons get their actions from the command map, so the map's update of an action
    // reaches the button as well.
    const auto actionOf = [this](int command) { return m_commands->Action(command); };
    const std::pair<CExtToolBar*, int> toolBars[] = {{m_vdbToolBar, 128},
                                                     {m_playbackToolBar, 133},
                                                     {m_viewToolBar, 134},
                                                     {m_fullScreenViewToolBar, 150},
                                                     {m_graphToolBar, 151}};
    for (const auto& [toolBar, resource] : toolBars) {
        if (!toolBar->LoadToolBar(resource, actionOf)) {
            return false;
        }
    }

    m_rulerBar = new CExtDlgBar(kRulerBarId, "Time Ruler", this);
    m_rulerBar->Create(kRulerBarTemplate, MakeRulerBarControl);

    m_statusBar = new CExtStatusBar(100, this);
    m_statusBar->setObjectName(QString::number(kStatusBarId));
    connect(m_statusBar, &CExtStatusBar::Notify, this, &CMainFrame::OnStatusBarNotify);
    const COLORREF face = GetSysColorRef(COLOR_BTNFACE);
    const COLORREF text = GetSysColorRef(COLOR_MENUTEXT);
    const char* const paneTexts[] = {"", "Vessel IMO ID and Name", "Playback minute id",
                                     "The mode indicator (channe,subchannel)"};
    // The texts must be in place before the table below hands the addresses of these members to
    // the status bar.
    for (size_t i = 0; i < m_textPanes.size(); ++i) {
        m_textPanes[i] = CExtSBTextPane(paneTexts[i], face, text);
    }
    m_errorPane = CExtSBDigitPane(999999, face, text);
    // The row order fixes the pane indices: row 2 is kVesselPane, row 3 both kMinutePane and
    // kConfigPane, row 4 kModePane and row 5 kErrorPane. A row put in between shifts those after
    // it, and the constants must follow.
    const SB_PANE_INFO panes[kPaneCount] = {
        {0, SB_PANE_STANDARD, nullptr, "Message/progress pane", 0},
        {0, SB_PANE_TEXT, &m_textPanes[0], "AIS limit", SB_PANE_FIT_TEXT},
        {0, SB_PANE_TEXT, &m_textPanes[1], "Vessel IMO ID and Name", SB_PANE_FIT_TEXT},
        {0, SB_PANE_TEXT, &m_textPanes[2], "Playback minute id", SB_PANE_FIT_TEXT},
        {0, SB_PANE_TEXT, &m_textPanes[3], "Mode indicator", SB_PANE_FIT_TEXT},
        {0, SB_PANE_DIGIT, &m_errorPane, "Errors indicator", 0},
    };
    if (!m_statusBar->Create() || !m_statusBar->SetIndicators(panes, kPaneCount)) {
        return false;
    }
    setStatusBar(m_statusBar);

    m_audioBar = new CControlBar(kAudioBarId, "Audio channels", this);
    m_audioBar->setWidget(new QWidget(m_audioBar));

    m_textBar = new CMyBar(this);

    for (CControlBar* bar : GetBars()) {
        if (bar != m_textBar) {
            bar->SetBorders(4);
        }
        // A bar can also be closed by its own button or by a restored state; this signal keeps its
        // check mark right in those cases too.
        connect(bar, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandUI);
    }
    // The ruler and audio bars follow the taller of the two tool bars plus two pixels: heights of
    // 24 and 26 give 28.
    const int h = std::max(m_vdbToolBar->CalcFixedHeight(), m_playbackToolBar->CalcFixedHeight());
    m_rulerBar->SetDefaultHeight(h + 2);
    m_audioBar->widget()->setFixedHeight(h + 2);
    CreateRulerBar();
    return true;
}

// Finishes the controls the template made. Each is looked up by id and skipped if it is absent or
// of another type, so m_timeEdit and m_ruler are set only when the cast succeeds.
void CMainFrame::CreateRulerBar()
{
    if (auto* edit = qobject_cast<CColorEdit*>(m_rulerBar->GetDlgItem(1036))) {
        m_timeEdit = edit;
        // The layout's width was measured for another font: the whole date and time must show.
        const int needed = edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00 - 00:00:00")) +
                           edit->textMargins().left() + edit->textMargins().right() + kTimeEditPadding;
        // The field is only ever widened here; a layout that already has room keeps its width.
        if (edit->width() < needed) {
            edit->resize(needed, edit->height());
        }
    }
    m_rulerBar->SetStretchItem(1000);
    if (auto* ruler = qobject_cast<CRuler*>(m_rulerBar->GetDlgItem(1000))) {
        m_ruler = ruler;
        m_ruler->Model().SetScale(CRulerModel::kMillisecondScale, 0);
        m_ruler->Model().SetMaxMajorTicks(5, 0);
        // The time edit was looked up above, ahead of the ruler, so that it can be passed on here.
        m_ruler->SetTimeEdit(m_timeEdit);
        connect(m_ruler, &CRuler::Notify, this, &CMainFrame::OnRulerNotify);
    }
    const struct
    {
        int id;
        int normal;
        int other;
    } buttons[] = {
        {kHalveRangeButton, 136, 147}, {kDoubleRangeButton, 145, 146}, {kWholeRangeButton, 241, 243}};
    for (const auto& button : buttons) {
        // The second bitmap of a row serves for three of the button's four pictures.
        if (auto* control = qobject_cast<CExtButton*>(m_rulerBar->GetDlgItem(button.id))) {
            const QPixmap other = LoadAppBitmap(button.other);
            control->LoadBitmaps(LoadAppBitmap(button.normal), other, other, other);
            connect(control, &CExtButton::Command, this, &CMainFrame::OnCommand);
        }
    }
}

CExtToolBar* CMainFrame::GetToolBar(int id) const
{
    for (CExtToolBar* bar :
         {m_vdbToolBar, m_playbackToolBar, m_viewToolBar, m_fullScreenViewToolBar, m_graphToolBar}) {
        // A tool bar is recognised by its object name, read as a decimal number. Renaming a bar
        // object would make it unfindable here, and would also break its match in a saved
        // QMainWindow state.
        if (bar && bar->objectName().toInt() == id) {
            return bar;
        }
    }
    return nullptr;
}

// The list includes m_textBar, so callers that must leave that bar alone compare against it. The
// pointers are complete only once CreateBars has made the last bar.
std::vector<CControlBar*> CMainFrame::GetBars() const
{
    return {m_vdbToolBar,   m_playbackToolBar, m_viewToolBar, m_fullScreenViewToolBar,
            m_graphToolBar, m_rulerBar,        m_audioBar,    m_textBar};
}

void CMainFrame::UpdateCommandUI()
{
    // Cleared first, so an update still queued by RequestCommandUpdate finds nothing left to do.
    m_commandUpdatePending = false;
    m_commands->Update();
}

// Joins many requests into one update: three calls while one event is handled give a single pass
// when the event loop runs again. Use it where the windows are in the middle of a change and must
// not be asked for their state yet. The timer is bound to the frame and dies with it.
void CMainFrame::RequestCommandUpdate()
{
    if (m_commandUpdatePending) {
        return;
    }
    m_commandUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_commandUpdatePending) {
            UpdateCommandUI();
        }
    });
}

// The three ruler buttons are answered here and count as handled even when there is no ruler.
// Other ids go to the command map, whose result is passed back.
bool CMainFrame::OnFrameCommand(int id)
{
    const auto zoom = [this](double factor) {
        if (m_ruler) {
            m_ruler->Model().Zoom(factor);
        }
        return true;
    };
    switch (id) {
    case kWholeRangeButton:
        return zoom(-1.0);
    case kDoubleRangeButton:
        return zoom(2.0);
    case kHalveRangeButton:
        return zoom(0.5);
    default:
        return m_commands->Execute(id);
    }
}

// Sets where each bar may dock and puts the bars in their default places; the order of the
// addDockWidget calls is the order within an area. The constructor and LeaveFullScreen both call
// LoadBarState right after it, so a stored layout takes precedence over this one.
void CMainFrame::DockBarsNormal()
{
    for (CControlBar* bar : std::initializer_list<CControlBar*>{m_viewToolBar, m_playbackToolBar,
                                                                m_vdbToolBar, m_graphToolBar}) {
        bar->EnableDocking(Qt::AllDockWidgetAreas);
    }
    m_fullScreenViewToolBar->EnableDocking(Qt::NoDockWidgetArea);
    m_rulerBar->EnableDocking(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    m_audioBar->EnableDocking(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    m_textBar->EnableDocking(Qt::AllDockWidgetAreas);
    for (CControlBar* bar :
         std::initializer_list<CControlBar*>{m_vdbToolBar, m_playbackToolBar, m_viewToolBar, m_graphToolBar,
                                             m_fullScreenViewToolBar, m_rulerBar}) {
        addDockWidget(Qt::TopDockWidgetArea, bar, Qt::Vertical);
    }
    addDockWidget(Qt::BottomDockWidgetArea, m_textBar, Qt::Vertical);
    addDockWidget(Qt::TopDockWidgetArea, m_audioBar, Qt::Vertical);
    // This also runs on leaving full screen, so the error pane goes back to 0 in plain colours
    // then.
    SetErrorCount(0, false);
    m_fullScreenViewToolBar->hide();
}

// Bars without an allowed area cannot be docked by dragging. The others are hidden and then given
// floating start positions, and only the full screen view bar is shown outright. EnterFullScreen
// loads the stored full screen layout afterwards, which may replace all of this.
void CMainFrame::DockBarsFullScreen()
{
    for (CControlBar* bar : std::initializer_list<CControlBar*>{m_viewToolBar, m_playbackToolBar,
                                                                m_vdbToolBar, m_rulerBar, m_audioBar}) {
        bar->EnableDocking(Qt::NoDockWidgetArea);
    }
    m_statusBar->hide();
    for (CControlBar* bar : GetBars()) {
        if (bar != m_textBar) {
            bar->hide();
        }
    }
    const std::pair<CControlBar*, QPoint> floating[] = {{m_rulerBar, {110, 110}},
                                                        {m_audioBar, {110, 110}},
                                                        {m_playbackToolBar, {50, 50}},
                                                        {m_fullScreenViewToolBar, {30, 30}},
                                                        {m_graphToolBar, {70, 70}}};
    for (const auto& [bar, at] : floating) {
        bar->setFloating(true);
        bar->move(at);
    }
    m_fullScreenViewToolBar->show();
}

void CMainFrame::SaveBarState(const std::string& section)
{
    // QMainWindow's state holds tool bars and dock widgets but not the status bar, which therefore
    // has a value of its own.
    CProfile::WriteBinary(section, kBarStateValue, saveState());
    CProfile::WriteInt(section, kStatusBarValue, m_statusBar->isHidden() ? 0 : 1);
}

void CMainFrame::LoadBarState(const std::string& section)
{
    const QByteArray state = CProfile::GetBinary(section, kBarStateValue);
    if (!state.isEmpty()) {
        restoreState(state);
    }
    // -1 means that nothing is stored; the status bar then stays as it is.
    const int statusBar = CProfile::GetInt(section, kStatusBarValue, -1);
    if (statusBar >= 0) {
        m_statusBar->setVisible(statusBar != 0);
    }
    // Repeated after each restore, since a stored state could bring the text bar back.
    m_textBar->hide();
}

bool CMainFrame::SavePlacement(const std::string& section)
{
    // In full screen just the flag is written. The window's geometry is then the full screen one,
    // and the normal placement was already stored when full screen was entered.
    CProfile::WriteInt(section, "FullScreen", m_fullScreen ? 1 : 0);
    if (m_fullScreen) {
        return true;
    }
    // Starts from the last known placement, so fields that are not rewritten below keep their
    // values.
    WINDOWPLACEMENT placement = m_placement.value_or(WINDOWPLACEMENT{});
    placement.length = WINDOWPLACEMENT::kSize;
    placement.showCmd = isMaximized()   ? WINDOWPLACEMENT::SW_SHOWMAXIMIZED
                        : isMinimized() ? WINDOWPLACEMENT::SW_SHOWMINIMIZED
                                        : WINDOWPLACEMENT::SW_SHOWNORMAL;
    // A window shown maximised at once may not know its normal rectangle: it keeps the stored one.
    if (const QRect normal = normalGeometry(); normal.isValid()) {
        placement.rcNormalPosition = ToRect(normal);
    }
    m_placement = placement;
    CProfile::WriteBinary(section, "WindowPlacement", WindowPlacementBytes(placement));
    return true;
}

// A false result has two meanings: no readable placement, with the window untouched, or no stored
// full screen flag, with the geometry already applied.
bool CMainFrame::RestorePlacement(const std::string& section)
{
    const std::optional<WINDOWPLACEMENT> placement =
        ReadWindowPlacement(CProfile::GetBinary(section, "WindowPlacement"));
    if (!placement) {
        return false;
    }
    m_placement = placement;
    // The state is made normal first, so that the rectangle becomes the normal geometry, the one a
    // maximised or minimised window later returns to.
    setWindowState(Qt::WindowNoState);
    setGeometry(ToQRect(placement->rcNormalPosition));
    if (placement->showCmd == WINDOWPLACEMENT::SW_SHOWMAXIMIZED) {
        setWindowState(Qt::WindowMaximized);
    } else if (placement->showCmd == WINDOWPLACEMENT::SW_SHOWMINIMIZED) {
        setWindowState(Qt::WindowMinimized);
    }
    // 1234 serves as "not stored", which a plain 0 or 1 could not express.
    const int fullScreen = CProfile::GetInt(section, "FullScreen", 1234);
    if (fullScreen == 1234) {
        return false;
    }
    if (fullScreen != 0) {
        // Takes effect only if a data window is already there, because SetFullScreen refuses to
        // enter without one.
        SetFullScreen(4);
    }
    return true;
}

QRect CMainFrame::FullScreenGeometry(int screenWidth, int screenHeight)
{
    // A desktop spanning two monitors is cut to its left half: 3840 by 1080, when recognised as
    // spanned, gives 1920 by 1104. The height is 24 pixels more than the screen's in either case.
    const int width = IsSpannedDualMonitor(screenWidth, screenHeight) ? screenWidth / 2 : screenWidth;
    return {0, 0, width, screenHeight + 24};
}

// The low four bits of `op` choose: 4 enters, 5 leaves, 6 toggles, and other values do nothing.
// Nothing happens either while the right pane is active or when the wanted state already holds.
void CMainFrame::SetFullScreen(int op)
{
    if (IsRightPaneActive()) {
        return;
    }
    bool wanted = false;
    switch (op & 0xF) {
    case 4:
        wanted = true;
        break;
    case 5:
        wanted = false;
        break;
    case 6:
        wanted = !m_fullScreen;
        break;
    default:
        return;
    }
    CChildWnd* frame = GetActiveDataWindow();
    // Full screen follows a data window; leaving it needs none, so that it is never a trap.
    if (wanted == m_fullScreen || (!frame && wanted)) {
        return;
    }
    // Painting is off during the switch, so the steps in between do not flash. There must be no
    // return between here and the line that turns it on again.
    setUpdatesEnabled(false);
    if (frame) {
        frame->SetStyle(frame->GetStyle() | CChildWnd::WS_MINIMIZEBOX | CChildWnd::WS_MAXIMIZEBOX);
    }
    if (wanted) {
        EnterFullScreen();
    } else {
        LeaveFullScreen();
    }
    // The data window follows the frame, so it is maximised or restored after the frame's own
    // geometry has changed.
    if (frame) {
        SetDataWindowFullScreen(frame, wanted);
    }
    setUpdatesEnabled(true);
    update();
    UpdateCommandUI();
}

// The `on` branch records three things, the added caption, the rectangle and the maximised state,
// and the other branch uses them to undo the change. An `on` call must therefore come before an
// `off` call.
void CMainFrame::SetDataWindowFullScreen(CChildWnd* frame, bool on)
{
    frame->setUpdatesEnabled(false);
    frame->SetStyle(frame->GetStyle() | CChildWnd::WS_MINIMIZEBOX | CChildWnd::WS_MAXIMIZEBOX);
    if (on) {
        m_fullScreenCaptionAdded = !frame->GetCaptionFlag();
        if (m_fullScreenCaptionAdded) {
            frame->ShowCaption(true);
        }
        // Taken after the caption was added. Leaving keeps to the reverse order: first this
        // rectangle is set, then the caption is removed.
        m_fullScreenRect = frame->geometry();
        m_fullScreenWasMaximized = frame->IsMaximized();
        // A maximised window is restored first, so that ShowMaximized below starts from the normal
        // state.
        if (m_fullScreenWasMaximized) {
            frame->ShowRestored();
        }
        frame->SetFullScreenLook(true);
        frame->ShowMaximized();
    } else {
        frame->SetStyle(frame->GetStyle() | CChildWnd::WS_CAPTION);
        frame->ShowRestored();
        frame->SetFullScreenLook(false);
        frame->SetStyle(frame->GetStyle() | CChildWnd::WS_CAPTION);
        if (m_fullScreenWasMaximized) {
            frame->ShowMaximized();
        }
        frame->SetFullScreenLook(false);
        frame->SetExStyle(frame->GetExStyle() & ~unsigned(CChildWnd::WS_EX_TOPMOST));
        // For a window that was maximised, the recorded rectangle is its maximised one, so it is
        // not set as the geometry.
        if (!m_fullScreenWasMaximized) {
            frame->setGeometry(m_fullScreenRect);
        }
        if (m_fullScreenCaptionAdded) {
            frame->ShowCaption(false);
        }
    }
    frame->setUpdatesEnabled(true);
}

CChildWnd* CMainFrame::GetActiveDataWindow() const
{
    const CSubMainView* pane = ActivePane();
    return pane ? pane->GetDesktop()->TopDataWindow() : nullptr;
}

// Walks the data windows of the left pane and then of the right one. false starts over and true
// continues; m_childCursorColumn keeps the column between calls. With A and B on the left and C on
// the right, the calls false, true, true, true give A, B, C and null. The cursor is shared, so two
// walks cannot run at once.
CChildWnd* CMainFrame::NextFrameChild(bool next)
{
    CChildWnd* frame = nullptr;
    if (!next) {
        m_childCursorColumn = 0;
        frame = GetPaneView(0) ? GetPaneView(0)->NextDataWindow(false) : nullptr;
    } else if (CMainView* desktop = GetPaneView(m_childCursorColumn)) {
        frame = desktop->NextDataWindow(true);
    }
    // The left pane has run out, or is empty: the walk goes on at the start of the right one.
    if (!frame && m_childCursorColumn == 0 && IsSplit()) {
        m_childCursorColumn = 1;
        frame = GetPaneView(1)->NextDataWindow(false);
    }
    return frame;
}

void CMainFrame::OnSettingChange()
{
    // The windows are gathered before any is changed, so a layout step cannot disturb the shared
    // cursor of the walk.
    std::vector<CChildWnd*> frames;
    for (CChildWnd* frame = NextFrameChild(false); frame; frame = NextFrameChild(true)) {
        frames.push_back(frame);
    }
    for (CChildWnd* frame : frames) {
        frame->LayoutCaption();
        frame->FitToView();
    }
    update();
}

void CMainFrame::changeEvent(QEvent* event)
{
    // Such an event may arrive before the splitter exists; GetPane then returns null and the walk
    // ends at once.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        OnSettingChange();
    }
    QMainWindow::changeEvent(event);
}

void CMainFrame::EnterFullScreen()
{
    menuBar()->hide();
    // Both saves have to stand here: the bars are still in their normal places, and with
    // m_fullScreen still false SavePlacement writes the real geometry and not just the flag.
    SaveBarState(kBarsSection);
    SavePlacement(kPlacementSection);
    m_savedStyle = windowFlags();
    SetStyle(m_savedStyle | Qt::FramelessWindowHint);
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    // A maximised state is dropped first, so that the window takes the geometry set next.
    setWindowState(Qt::WindowNoState);
    setGeometry(FullScreenGeometry(metrics.screenWidth, metrics.screenHeight));
    DockBarsFullScreen();
    // The floating positions just set are the fallback for a profile without a full screen layout.
    LoadBarState(kFullScreenBarsSection);
    m_fullScreenViewToolBar->SetClosable(false);
    m_fullScreen = true;
}

void CMainFrame::LeaveFullScreen()
{
    SetStyle(m_savedStyle);
    // m_fullScreen is still true here, so even if RestorePlacement asks for full screen,
    // SetFullScreen sees no change and returns.
    RestorePlacement(kPlacementSection);
    // The full screen layout is stored before DockBarsNormal takes it apart.
    SaveBarState(kFullScreenBarsSection);
    menuBar()->show();
    DockBarsNormal();
    LoadBarState(kBarsSection);
    m_fullScreenViewToolBar->SetClosable(true);
    m_fullScreen = false;
}

void CMainFrame::SetStyle(Qt::WindowFlags style)
{
    // Changing window flags hides a widget, so a frame that was visible has to be shown again
    // afterwards.
    const bool shown = isVisible();
    m_styleGuard = true;
    setWindowFlags(style);
    // Read back instead of copied from `style`, because setVisible compares against what
    // windowFlags() reports and Qt may adjust the flags.
    m_style = windowFlags();
    if (shown) {
        show();
    }
    m_styleGuard = false;
}

void CMainFrame::setVisible(bool visible)
{
    // Nobody but the frame changes its window style: another's change is undone before it shows.
    if (visible && !m_styleGuard && m_created && windowFlags() != m_style) {
        m_styleGuard = true;
        setWindowFlags(m_style);
        m_styleGuard = false;
    }
    QMainWindow::setVisible(visible);
}

void CMainFrame::OnDataWindowCreated()
{
    ++m_dataWindowCount;
}

void CMainFrame::OnDataWindowDestroyed()
{
    // The count stops at zero, so a surplus call cannot make it negative and spoil the test below.
    if (m_dataWindowCount > 0) {
        --m_dataWindowCount;
    }
    // Whatever closed the last window (the window itself, a page switch, the close of the VDB), the
    // frame leaves full screen; only its own close keeps it, to be stored.
    if (m_dataWindowCount == 0 && m_fullScreen && !m_closing) {
        setUpdatesEnabled(false);
        // Called directly and not through SetFullScreen, which would also restyle a data window
        // and does nothing while the right pane is active.
        LeaveFullScreen();
        setUpdatesEnabled(true);
        update();
        // Queued because the data window is still being destroyed, and the command states are
        // asked from the topmost data window.
        RequestCommandUpdate();
    }
}

void CMainFrame::SecondScreen(int op)
{
    if (op == 6) {
        OnSecondScreen();
    }
}

// Closing an open VDB may be refused, which keeps the frame open. Otherwise the layout of the
// current mode is stored and the close accepted.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Set before the VDB closes its windows: the loss of the last one then does not leave full
    // screen, and the mode in use is what gets stored.
    m_closing = true;
    if (OpenVdb()) {
        if (IsSecondScreen()) {
            SecondScreen(6);
        }
        if (m_closeVdb && !m_closeVdb(0)) {
            // A refused close must drop the flag, or later closing of the last data window would
            // no longer leave full screen.
            m_closing = false;
            event->ignore();
            return;
        }
    }
    SaveBarState(m_fullScreen ? kFullScreenBarsSection : kBarsSection);
    SavePlacement(kPlacementSection);
    m_closing = false;
    event->accept();
}

// Only kind 3 is filled; any other value gives an empty menu. The caller owns the menu, and its
// commands are refreshed here before it is shown.
std::unique_ptr<QMenu> CMainFrame::BuildContextMenu(int kind)
{
    auto menu = std::make_unique<QMenu>(this);
    if (kind == 3) {
        FillMenu(menu.get(), BarsMenuItems(), *m_commands);
        UpdateCommandUI();
    }
    return menu;
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_statusBar->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    const std::unique_ptr<QMenu> menu = BuildContextMenu(3);
    // exec returns when the menu has closed, so the local owner keeps it alive long enough.
    menu->exec(event->globalPos());
}

bool CMainFrame::event(QEvent* event)
{
    // Nobody but SetTitle changes the caption.
    if (event->type() == QEvent::WindowTitleChange && !m_titleGuard && windowTitle() != m_title) {
        m_titleGuard = true;
        setWindowTitle(m_title);
        m_titleGuard = false;
    }
    const bool left =
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (left && event->type() == QEvent::MouseButtonPress) {
        // A press the window layout takes for itself, without the plain mouse handling, grabs a
        // separator between the docked bars: sizing them suspends playback as dragging does.
        m_plainPress = false;
        // mousePressEvent sets m_plainPress during this call if the press reaches the frame's
        // ordinary handling. If the flag is still false afterwards, the press went another way.
        const bool handled = QMainWindow::event(event);
        if (!m_plainPress && !m_separatorSuspended) {
            // The loader itself is remembered, not just the fact, so the release resumes the very
            // one that was suspended. Without a loader the pointer stays null and the release has
            // nothing to undo.
            m_separatorSuspended = EventLoader();
            if (m_separatorSuspended) {
                m_separatorSuspended->Suspend(true);
            }
        }
        return handled;
    }
    if (left && m_separatorSuspended) {
        const bool handled = QMainWindow::event(event);
        // The pointer is cleared before playback resumes, so an event handled inside Suspend
        // cannot resume it a second time.
        std::exchange(m_separatorSuspended, nullptr)->Suspend(false);
        return handled;
    }
    return QMainWindow::event(event);
}

void CMainFrame::mousePressEvent(QMouseEvent* event)
{
    m_plainPress = true;
    QMainWindow::mousePressEvent(event);
}

// Shows one of three things: a fixed text without an open VDB, an empty text when the VDB has no
// loader, or the loader's mode, in red while it plays. The commands are refreshed as well, so call
// this after any change of the playback state.
void CMainFrame::UpdateModeIndicator()
{
    const IVdb* vdb = OpenVdb();
    IZennorith* root = GetZennorith();
    IEventLoader* loader = vdb && root ? root->GetEventLoader() : nullptr;
    COLORREF text = GetSysColorRef(COLOR_MENUTEXT);
    std::string mode = "No database is opened";
    if (vdb) {
        mode = loader ? ModeText(*loader) : std::string();
        if (loader && loader->IsPlaying()) {
            text = RGB(255, 0, 0);
        }
    }
    m_statusBar->SetPaneText(kModePane, mode);
    m_statusBar->SetPaneColors(kModePane, GetSysColorRef(COLOR_BTNFACE), text);
    UpdateCommandUI();
}

void CMainFrame::ShowMinutePath(const std::string& path)
{
    m_statusBar->SetPaneText(kMinutePane, path);
}

void CMainFrame::ShowTimeProgress(int lower, int upper)
{
    m_statusBar->SetProgressRange(lower, upper);
    // The position is reset before the bar appears, so the end of an earlier run is not seen.
    m_statusBar->SetProgressPos(lower);
    m_statusBar->ShowProgress(true);
}

void CMainFrame::SetTimeProgressPos(int position)
{
    m_statusBar->SetProgressPos(position);
}

void CMainFrame::HideTimeProgress()
{
    m_statusBar->ShowProgress(false);
}

void CMainFrame::SetErrorCount(int count, bool alarm)
{
    // A COLORREF is written as 0xBBGGRR, so 0x4040C0 is a red (red C0, green and blue 40), with
    // light grey text on it.
    m_statusBar->SetPaneColors(kErrorPane, alarm ? 0x4040C0 : GetSysColorRef(COLOR_BTNFACE),
                               alarm ? 0xC0C0C0 : GetSysColorRef(COLOR_MENUTEXT));
    m_statusBar->SetPaneValue(kErrorPane, count);
    // Paints at once, without waiting for the event loop, so the number also moves during long
    // work.
    m_statusBar->repaint();
}

void CMainFrame::SetVesselId(const std::string& text)
{
    m_statusBar->SetPaneText(kVesselPane, text);
}

// A mismatch shows in two places at once: red text in the minute pane and the error look of the
// ruler's time field.
void CMainFrame::SetConfigMatch(bool matches)
{
    m_statusBar->SetPaneColors(kConfigPane, GetSysColorRef(COLOR_BTNFACE),
                               matches ? GetSysColorRef(COLOR_MENUTEXT) : RGB(255, 0, 0));
    if (m_ruler) {
        m_ruler->SetTimeFieldErrorLook(!matches);
    }
}

void CMainFrame::RebuildAudioBar(CChAudio* channel)
{
    // Without audio content the call is dropped, as in the two methods below.
    if (m_audioContent) {
        m_audioContent->Rebuild(channel);
    }
}

void CMainFrame::ClearAudioBar()
{
    if (m_audioContent) {
        m_audioContent->Clear();
    }
}

void CMainFrame::PassAudioEvent(CEvent* event)
{
    if (m_audioContent) {
        m_audioContent->OnEvent(event);
    }
}

void CMainFrame::SetTitle(const std::string& title)
{
    // m_title is stored before the window title is set: event() puts back any title that differs
    // from it. A title set directly with setWindowTitle therefore does not last.
    m_title = FromCp1252(title);
    m_titleGuard = true;
    setWindowTitle(m_title);
    m_titleGuard = false;
}

void CMainFrame::SetWaitCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Counts the cursors this frame has pushed. An "off" without a matching "on" is ignored,
        // so it cannot pop a cursor set by other code.
        ++m_waitCursors;
    } else if (m_waitCursors > 0) {
        QApplication::restoreOverrideCursor();
        --m_waitCursors;
    }
}

void CMainFrame::SetMessageText(const std::string& text)
{
    m_statusBar->SetMessageText(text);
}

void CMainFrame::SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors)
{
    // A colour left out falls back to the button face or the menu text colour, not to the one the
    // pane had before.
    m_statusBar->SetPaneColors(pane, colors.background.value_or(GetSysColorRef(COLOR_BTNFACE)),
                               colors.text.value_or(GetSysColorRef(COLOR_MENUTEXT)));
    m_statusBar->SetPaneText(pane, text);
    m_statusBar->update();
}

void CMainFrame::SetProgressRange(int lower, int upper)
{
    m_statusBar->SetProgressRange(lower, upper);
}

void CMainFrame::SetProgressPos(int position)
{
    m_statusBar->SetProgressPos(position);
}

void CMainFrame::SetProgressStep(int step)
{
    m_statusBar->SetProgressStep(step);
}

void CMainFrame::SetProgressWidth(int pixels)
{
    m_statusBar->SetProgressWidth(pixels);
}

void CMainFrame::StepProgress()
{
    m_statusBar->StepProgress();
}

bool CMainFrame::ShowProgress(bool show)
{
    return m_statusBar->ShowProgress(show);
}

void CMainFrame::OpenWaitBox(const std::string& caption, const std::string& message, int lower, int upper)
{
    // An earlier box is closed first, so m_waitBox is the one box this frame has open.
    CloseWaitBox();
    m_waitBox = CDlgWait::Show(this);
    m_waitBox->setWindowTitle(FromCp1252(caption));
    m_waitBox->GetProgress()->setRange(lower, upper);
    m_waitBox->GetProgress()->setValue(lower);
    m_waitBox->m_text = message;
    m_waitBox->UpdateData(false);
}

void CMainFrame::SetWaitBoxPos(int position)
{
    if (m_waitBox) {
        m_waitBox->GetProgress()->setValue(position);
    }
}

void CMainFrame::CloseWaitBox()
{
    // The member is emptied before the box is closed, so code running during the close finds no
    // box.
    CDlgWait::Close(std::exchange(m_waitBox, nullptr));
}

void CMainFrame::PumpMessages()
{
    // Any pending event may be handled in here, even one that closes the wait box, which is why
    // m_waitBox is tested afterwards. Callers must expect other state to have changed as well.
    QCoreApplication::processEvents();
    if (m_waitBox) {
        m_waitBox->repaint();
    }
}

// ---- Pages ----

bool CMainFrame::AddPage(int page, const std::string& label)
{
    // Takes the lowest free tab, enters it in both maps and inserts it in each existing pane. With
    // tabs 0 and 1 in use, page 7 gets tab 2. When every position up to kPageCount is taken,
    // nothing changes and the result is false.
    for (int tab = 0; tab < PAGE_VIEW_DATA::kPageCount; ++tab) {
        if (m_tabToPage.count(tab) == 0) {
            m_tabToPage[tab] = page;
            m_pageToTab[page] = tab;
            for (int column = 0; column < 2; ++column) {
                if (CSubMainView* pane = GetPane(column)) {
                    pane->InsertTab(tab, FromCp1252(label));
                }
            }
            return true;
        }
    }
    return false;
}

// Closes the gap the page leaves, so that tabs stay consecutive. With tabs 0, 1, 2 showing pages
// 5, 7, 9, removing page 7 moves page 9 to tab 1 and deletes tab 2. An unknown page changes
// nothing and gives false.
bool CMainFrame::RemovePage(int page)
{
    const auto found = m_pageToTab.find(page);
    if (found == m_pageToTab.end() || m_tabToPage.empty()) {
        return false;
    }
    const int last = m_tabToPage.rbegin()->first;
    for (int tab = found->second + 1; tab <= last; ++tab) {
        m_tabToPage[tab - 1] = m_tabToPage[tab];
        // The panes move their tabs in step with the map, from low to high, so each tab lands in a
        // place already vacated.
        ShiftPageTab(tab);
    }
    m_tabToPage.erase(last);
    DeletePageTab(last);
    // The reverse map stays the reverse of the tabs that remain.
    m_pageToTab.clear();
    for (const auto& [tab, shown] : m_tabToPage) {
        m_pageToTab[shown] = tab;
    }
    return true;
}

void CMainFrame::RemoveAllPages()
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->RemoveAllTabs();
        }
    }
    m_pageToTab.clear();
    m_tabToPage.clear();
}

void CMainFrame::SelectPages(int leftPage, int rightPage)
{
    // A page without a tab gives -1 and leaves that pane's selection alone.
    if (const int tab = GetPageTab(leftPage); tab >= 0) {
        GetPane(0)->SelectTab(tab);
    }
    if (const int tab = GetPageTab(rightPage); tab >= 0 && IsSplit()) {
        GetPane(1)->SelectTab(tab);
    }
}

int CMainFrame::GetPageTab(int page) const
{
    const auto it = m_pageToTab.find(page);
    return it == m_pageToTab.end() ? -1 : it->second;
}

int CMainFrame::GetTabPage(int tab) const
{
    const auto it = m_tabToPage.find(tab);
    return it == m_tabToPage.end() ? -1 : it->second;
}

// Playback is halted while the page's channels are reset and started again only if it was running
// before. The highlight moves even when the tab has no page or no VDB is open.
void CMainFrame::OnTabSelChange(CSubMainView* pane)
{
    IEventLoader* loader = EventLoader();
    const bool wasPlaying = loader && loader->IsPlaying();
    if (wasPlaying) {
        StopPlayback();
    }
    const int tab = pane->GetSelectedTab();
    const int page = GetTabPage(tab);
    IVdbChannelsList* list = ChannelsList();
    if (page >= 0 && OpenVdb() && list && list->IsPageUsed(page)) {
        list->ResetPageChannels(page);
    }
    pane->HighlightOnly(tab);
    if (wasPlaying) {
        StartPlayback();
    }
}

void CMainFrame::StopPlayback()
{
    if (IEventLoader* loader = EventLoader()) {
        loader->Stop(false);
    }
    // Refreshed even without a loader, so the pane and the commands match the state either way.
    UpdateModeIndicator();
}

void CMainFrame::StartPlayback()
{
    if (IEventLoader* loader = EventLoader()) {
        loader->Play(0);
    }
    UpdateModeIndicator();
}

void CMainFrame::ShiftPageTab(int tab)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->ShiftTab(tab);
        }
    }
}

void CMainFrame::DeletePageTab(int tab)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->DeleteTab(tab);
        }
    }
}

void CMainFrame::ResetPaneIfShowingPage(int page)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->ResetIfShowingPage(page, column);
        }
    }
}

// ---- Panes ----

bool CMainFrame::IsSplit() const
{
    return m_splitter && m_splitter->GetColumnCount() == 2;
}

// The split is tested as well, so a leftover index of 1 does not count once the right pane is
// gone.
bool CMainFrame::IsRightPaneActive() const
{
    return IsSplit() && m_activePane == 1;
}

CSubMainView* CMainFrame::GetPane(int column) const
{
    // Column 1 exists only while split. The loops over both columns in this class rely on the null
    // given here to pass over a missing pane.
    if (!m_splitter || (column == 1 && !IsSplit()) || column < 0 || column > 1) {
        return nullptr;
    }
    return m_splitter->GetPane(column);
}

CMainView* CMainFrame::GetPaneView(int column) const
{
    const CSubMainView* pane = GetPane(column);
    return pane ? pane->GetDesktop() : nullptr;
}

CSubMainView* CMainFrame::ActivePane() const
{
    return GetPane(IsRightPaneActive() ? 1 : 0);
}

int CMainFrame::GetClientWidth() const
{
    return m_splitter ? m_splitter->width() : 0;
}

void CMainFrame::SplitAt(int width)
{
    // A width of 0, which GetSplitWidth gives for an unsplit frame, leaves the frame unsplit, so a
    // stored value can be fed back as it is.
    if (width > 0 && !IsSplit()) {
        const SYSTEM_METRICS& metrics = GetSystemMetrics();
        m_splitRect = GetPaneView(0)->rect();
        // The width the two panes are measured against: a 1920 pixel screen with a dialog frame
        // height of 3 and a left edge at 0 gives 1920 - 6 + 2 = 1916.
        m_splitRect.setWidth(metrics.screenWidth - 2 * metrics.dialogFrameHeight + 2 - m_splitRect.left());
        m_splitter->SplitColumn(width);
    }
}

int CMainFrame::GetSplitWidth() const
{
    return IsSplit() ? m_splitter->GetFirstColumnWidth() : 0;
}

// Toggles the split. Splitting rebuilds the pages for two panes, visits the right pane to activate
// its page, sets the scroll ranges and ends with the left pane active and the formerly active
// window on top.
void CMainFrame::OnSplit()
{
    if (IsSplit()) {
        Unsplit();
        return;
    }
    CMainView* first = GetPaneView(0);
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    // Measured before the split, while the first pane still has its full size.
    m_splitRect = first->rect();
    m_splitRect.setWidth(metrics.screenWidth - 2 * metrics.dialogFrameHeight + 2 - m_splitRect.left());
    m_splitter->SetSplit(true);
    CChildWnd* active = first->GetActiveFrame();
    // The channel is kept and not its frame, because rebuilding the pages may replace the frame.
    // It is asked for its current frame at the end.
    CChannel* remembered = active ? active->GetChannel() : nullptr;
    IVdbChannelsList* list = ChannelsList();
    if (list) {
        list->RebuildPages();
    }
    OnTabSelChange(GetPane(0));
    // ActivatePage runs with the right pane active; the index goes back to 0 further down.
    SetActivePaneIndex(1);
    if (list) {
        list->ActivatePage();
    }
    for (int column = 0; column < 2; ++column) {
        CSubMainView* pane = GetPane(column);
        if (pane->HasScrollBar()) {
            // The range is the part of the full width a pane cannot show: 1916 minus a desktop of
            // 950 leaves 966.
            pane->SetScrollRange(m_splitRect.width() - pane->GetDesktop()->width(), true);
        }
    }
    SetActivePaneIndex(0);
    if (remembered && remembered->GetFrame()) {
        remembered->GetFrame()->RaiseToTop();
    }
    ShowPanes(true);
}

void CMainFrame::Unsplit()
{
    if (!IsSplit()) {
        return;
    }
    // The remaining pane is scrolled back to its left end before it gets the whole width.
    if (CSubMainView* first = GetPane(0); first->HasScrollBar()) {
        first->OnHScroll(SB_LEFT, 0);
    }
    m_splitter->SetSplit(false);
    m_activePane = 0;
}

void CMainFrame::SetActivePaneIndex(int index)
{
    // Index 1 without a split is ignored, so m_activePane does not point at a missing pane.
    if (index == 0 || (index == 1 && IsSplit())) {
        m_activePane = index;
        RequestCommandUpdate();
    }
}

void CMainFrame::ActivatePaneOf(CSubMainView* pane)
{
    for (int column = 0; column < 2; ++column) {
        // The null test matters: without a split GetPane(1) is null too, and a null `pane` would
        // match it.
        if (pane && GetPane(column) == pane) {
            m_activePane = column;
            RequestCommandUpdate();
        }
    }
}

void CMainFrame::ShowPanes(bool show)
{
    for (int column = 0; column < 2; ++column) {
        if (CSubMainView* pane = GetPane(column)) {
            pane->ShowTabs(show);
        }
    }
}

IChildFrame* CMainFrame::CreateDataWindowFrame(CChannel* channel, int viewKind)
{
    return CChildWnd::CreateDataWindowFrame(this, channel, viewKind);
}

// ---- Arranging ----

bool CMainFrame::AskToSaveBeforeArranging()
{
    const int answer = AppMessageBox("Save current VDB configuration before arranging windows?",
                                     MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == IDCANCEL) {
        return false;
    }
    if (answer == IDYES) {
        if (IVdb* vdb = OpenVdb(); vdb && !vdb->SaveConfiguration({})) {
            AppMessageBox("Error when saving VDB configuration", MessageIcon::Error);
        }
    }
    return true;
}

void CMainFrame::OnCascade()
{
    if (AskToSaveBeforeArranging()) {
        CascadeDataWindows();
    }
}

void CMainFrame::OnTile()
{
    if (AskToSaveBeforeArranging()) {
        TileDataWindows(true);
    }
}

std::vector<CChildWnd*> CMainFrame::ArrangedWindows() const
{
    std::vector<CChildWnd*> frames;
    if (CSubMainView* pane = ActivePane()) {
        for (CChildWnd* frame : pane->GetDesktop()->DataWindows()) {
            // Minimised and maximised windows keep their place and are left out, so the list may
            // be empty although the pane has windows.
            if (!frame->IsMinimizedOrMaximized()) {
                frames.push_back(frame);
            }
        }
    }
    return frames;
}

bool CMainFrame::CascadeDataWindows()
{
    const std::vector<CChildWnd*> frames = ArrangedWindows();
    if (frames.empty()) {
        return false;
    }
    QPoint position(0, 0);
    // Goes from the last window to the first and raises each, so the first in the list ends on top
    // and furthest along the cascade.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        (*it)->move(position);
        (*it)->show();
        (*it)->raise();
        position = NextCascadePosition(position, GetSystemMetrics().captionHeight);
    }
    return true;
}

bool CMainFrame::TileDataWindows(bool removeCaptions)
{
    const std::vector<CChildWnd*> frames = ArrangedWindows();
    if (frames.empty()) {
        return false;
    }
    // Hidden while they are moved and sized; both this loop and the one that shows them again go
    // over the same list.
    for (CChildWnd* frame : frames) {
        frame->hide();
    }
    // Captions go before the tiling, since they change the size of the frames the tile run
    // measures.
    if (removeCaptions) {
        for (CChildWnd* frame : frames) {
            if (frame->GetCaptionFlag()) {
                frame->ShowCaption(false);
                frame->FitToView();
            }
        }
    }
    FrameTileTarget target(frames);
    // ActivePane() is not null here: the list came from that pane and is not empty. The tiles fill
    // its desktop, measured from the desktop's own origin.
    TileWindows(target, QRect(QPoint(0, 0), ActivePane()->GetDesktop()->size()));
    repaint();
    for (CChildWnd* frame : frames) {
        frame->show();
    }
    return true;
}
