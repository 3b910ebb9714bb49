/*
 * Builds the main window's toolbars, ruler bar, audio bar, text bar and status bar, and moves them
 * between a docked layout and a floating one. CreateBars comes first, because the other methods
 * use the bars and panes it makes, and it needs the command map to exist already. A layout is set
 * by DockBarsNormal or DockBarsFullScreen, then LoadBarState puts a stored state over it and ends
 * in PlaceFloatingBars, which parts the floating bars from each other and from the docked ones.
 * The rest passes text, colours, counts and progress on to the status bar, the audio bar's content
 * and the wait box.
 */
#include "shell/frame/main_frame.h"

#include "channels/ui/audio_bar_dlg.h"
#include "channels/ui/base_wnd.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "dialogs/store/dlg_wait.h"
#include "events/src_event.h"
#include "platform/codepage.h"
#include "platform/profile.h"
#include "platform/qt_platform.h"
#include "shell/app_resources.h"
#include "shell/colors.h"
#include "shell/controls/color_edit.h"
#include "shell/controls/ext_button.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/iaudio_bar.h"
#include "shell/frame/my_bar.h"
#include "shell/geometry.h"
#include "shell/ruler/ruler.h"
#include "shell/system_metrics.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The pane numbers are places in the table CreateBars hands to the status bar, so a change of
// order there must be made here too. Pane 3 has two names: ShowMinutePath writes its text and
// SetConfigMatch sets its colours, neither touching the other's part.
constexpr int kPaneCount = 6;
constexpr int kVesselPane = 2;
constexpr int kConfigPane = 3;
constexpr int kMinutePane = 3;
constexpr int kModePane = 4;
constexpr int kErrorPane = 5;
constexpr const char* kBarStateValue = "BarState";
constexpr const char* kStatusBarValue = "StatusBar";
// A floating bar's place as the user left it, by the bar's id: the stored layout keeps one fitted to the
// screen holding its left edge.
constexpr const char* kFloatingXValue = "FloatingX-";
constexpr const char* kFloatingYValue = "FloatingY-";
// Stands for a coordinate that was not stored. Zero or -1 would not do, since a screen to the left
// of or above the primary one has negative coordinates.
constexpr int kNoPlace = std::numeric_limits<int>::min();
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

// Makes the control for one entry of the ruler bar's layout, as a child of the parent, which
// therefore deletes it. An unknown class name gives null. CreateRulerBar finds the controls again
// by id and casts them to the types made here, so the two must agree.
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

// The free place on `screen` nearest to `wanted`, or `wanted` itself when there is none. A free place
// can slide towards the wanted one until it meets an edge of the screen or of a placed frame, so those
// edges, with the wanted place's own and the opposite ones, are the places to try.
QRect ClearPlace(const QRect& wanted, const QRect& screen, const std::vector<QRect>& placed)
{
    // For example, a 100x20 frame wanted at (0,0) on a 1000x800 screen, with a 200x30 frame
    // already at (0,0), gives the lefts 0, 0, 900, 200, -100 and the tops 0, 0, 780, 30, -20. Of
    // the free pairs, (0,30) is 30 away and (200,0) is 200 away, so (0,30) wins.
    std::vector<int> lefts{wanted.left(), screen.left(), screen.right() + 1 - wanted.width()};
    std::vector<int> tops{wanted.top(), screen.top(), screen.bottom() + 1 - wanted.height()};
    for (const QRect& other : placed) {
        // QRect's right() and bottom() are the last pixel inside the rectangle, so the first free
        // column or row is one further on.
        lefts.insert(lefts.end(), {other.right() + 1, other.left() - wanted.width()});
        tops.insert(tops.end(), {other.bottom() + 1, other.top() - wanted.height()});
    }
    const auto distance = [&wanted](const QRect& place) {
        return (place.topLeft() - wanted.topLeft()).manhattanLength();
    };
    std::optional<QRect> nearest;
    for (const int left : lefts) {
        for (const int top : tops) {
            const QRect place(QPoint(left, top), wanted.size());
            // Candidates may lie off the screen, such as a left of -100 beside a frame at the
            // screen's edge; the containment test drops them.
            const bool free = screen.contains(place) &&
                              std::none_of(placed.begin(), placed.end(),
                                           [&place](const QRect& other) { return place.intersects(other); });
            // The wanted place is the first pair tried and has distance 0, so a bar that is
            // already clear stays where it is. Between equally near places the one found first is
            // kept.
            if (free && (!nearest || distance(place) < distance(*nearest))) {
                nearest = place;
            }
        }
    }
    return nearest.value_or(wanted);
}

// Where a shown bar lies on the screen: a floating one in its frame, a docked one in the main frame.
QRect ScreenRectOf(const CControlBar& bar)
{
    if (bar.isFloating()) {
        return bar.GetFloatingFrame()->Place();
    }
    return {bar.mapToGlobal(QPoint(0, 0)), bar.size()};
}

// The floating bar moved, the least that keeps its frame clear of the rectangles `placed` and whole on
// the screen that holds its place, else on `home`, the main window's: a place the user chose is kept on
// whichever screen, and one on no screen (a monitor gone) comes to the main window's. Its frame there.
QRect PlaceClear(CControlBar& bar, const std::vector<QRect>& placed, const QRect& home)
{
    // The frame is measured rather than the bar alone, so that what the frame adds around a
    // floating bar stays clear as well.
    QRect wanted = ScreenRectOf(bar);
    const QRect screen = WorkAreaHolding(wanted).value_or(home);
    auto* dialogBar = qobject_cast<CExtDlgBar*>(&bar);
    if (wanted.width() > screen.width() && dialogBar && bar.isFloating()) {
        // Wider than its screen: as narrow as the screen, where the bar can give up width.
        dialogBar->FitWidth(bar.GetContent()->minimumWidth() - (wanted.width() - screen.width()));
        // The width just changed inside the frame; without this the frame's layout could answer
        // from its cached sizes when it is measured again on the next line.
        bar.GetFloatingFrame()->layout()->invalidate();
        wanted = ScreenRectOf(bar);
    }
    // The place is first brought onto the screen and only then cleared of the others, so the
    // distance is measured from the nearest place on the screen and the fallback of ClearPlace is
    // that place too.
    const QRect frame = ClearPlace(FittedWithin(wanted, screen), screen, placed);
    if (frame != wanted) {
        bar.move(frame.topLeft());
    }
    return frame;
}

// Formats into a fixed buffer: a result longer than 127 characters is cut there and still ends
// properly. The values must match the format exactly, as for printf.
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
        if (percent <= 0) {
            return "Fast mode, factor = 0";
        }
        // Up to 100 percent the speed is shown as a fraction with its divisor cut to a whole
        // number: 25 gives 1/4, 30 gives 1/3 (from 3.33) and 100 gives 1/1.
        if (percent <= 100) {
            return Printed("Fast mode, factor = 1/%d", int(100.0 / double(percent)));
        }
        const double factor = loader.GetFactor();
        // The whole part is cut, not rounded, which is why the exact factor follows in brackets:
        // 250 percent with a factor of 2.5 reads "2(2.5)".
        const auto whole = int64_t(double(percent) / 100.0);
        if (factor > 1.0) {
            return Printed("Fast mode, factor = %" PRId64 "(%.1f)", whole, factor);
        }
        return Printed("Fast mode, factor = %" PRId64, whole);
    }
    case IEventLoader::kModeStep:
        // Stepping goes either by the events of one source, which is then named, or by a fixed
        // number of seconds when no source is set.
        if (const CESrc* source = loader.GetStepSource()) {
            return "Step mode (" + source->GetFullName(true, true, true, true, true, true) + ")";
        }
        return Printed("Step mode: %d s", loader.GetStepSeconds());
    default:
        return {};
    }
}

} // namespace

// The bars are children of the frame, so Qt deletes them with it. On false the bars not yet
// reached are still null, and GetBars would list those null pointers, so the frame must not go on
// to lay out or save them.
bool CMainFrame::CreateBars()
{
    m_vdbToolBar = new CExtToolBar(kVdbToolBarId, "VDB", this);
    m_playbackToolBar = new CExtToolBar(kPlaybackToolBarId, "Playback", this);
    m_viewToolBar = new CExtToolBar(kViewToolBarId, "View", this);
    m_fullScreenViewToolBar = new CExtToolBar(kFullScreenViewToolBarId, "View", this);
    m_graphToolBar = new CExtToolBar(kGraphToolBarId, "Graph window control", this);
    // Toolbar buttons share the command map's actions, so a command enabled or checked there
    // changes in the menus and toolbars alike.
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
    // Text pane i is shown as status-bar pane i + 1, because pane 0 is the message and progress
    // pane and has no object here: m_textPanes[1] is kVesselPane, m_textPanes[3] is kModePane.
    for (size_t i = 0; i < m_textPanes.size(); ++i) {
        m_textPanes[i] = CExtSBTextPane(paneTexts[i], face, text);
    }
    m_errorPane = CExtSBDigitPane(999999, face, text);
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
    SetErrorCount(0, false);

    m_audioBar = new CControlBar(kAudioBarId, "Audio channels", this);
    auto* audioContent = new CAudioBarDlg(m_audioBar);
    m_audioBar->SetContent(audioContent);
    m_audioContent = audioContent;

    m_textBar = new CMyBar(this);

    for (CControlBar* bar : GetBars()) {
        if (bar != m_textBar) {
            bar->SetBorders(4);
        }
        // A bar can be shown or hidden by a command, by its own close button or by a restored
        // layout; listening to the bar itself keeps the command states right in each case.
        connect(bar, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandUI);
        // A bar that comes loose later is placed through this callback, one at a time, while
        // PlaceFloatingBars handles them all together.
        bar->GetFloatingFrame()->SetPlacer([this](CControlBar& loose) { PlaceLooseBar(loose); });
    }
    // The ruler and audio bars take the height of the taller of these two toolbars plus 2 pixels,
    // so heights of 26 and 28 give 30. The toolbars must be loaded before they are measured.
    const int h = std::max(m_vdbToolBar->CalcFixedHeight(), m_playbackToolBar->CalcFixedHeight());
    m_rulerBar->SetDefaultHeight(h + 2);
    m_audioBar->GetContent()->setFixedHeight(h + 2);
    CreateRulerBar();
    return true;
}

// Connects the controls made from the layout. The time edit is looked up before the ruler, because
// the ruler is handed m_timeEdit; a control that is missing or of another type is skipped and its
// member stays null.
void CMainFrame::CreateRulerBar()
{
    if (auto* edit = qobject_cast<CColorEdit*>(m_rulerBar->GetDlgItem(1036))) {
        m_timeEdit = edit;
        // The layout's width was measured for another font: the whole date and time must show.
        const int needed = edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00 - 00:00:00")) +
                           edit->textMargins().left() + edit->textMargins().right() + kTimeEditPadding;
        if (edit->width() < needed) {
            edit->resize(needed, edit->height());
        }
    }
    m_rulerBar->SetStretchItem(1000);
    if (auto* ruler = qobject_cast<CRuler*>(m_rulerBar->GetDlgItem(1000))) {
        m_ruler = ruler;
        m_ruler->Model().SetScale(CRulerModel::kMillisecondScale, 0);
        m_ruler->Model().SetMaxMajorTicks(5, 0);
        m_ruler->SetTimeEdit(m_timeEdit);
        connect(m_ruler, &CRuler::Notify, this, &CMainFrame::OnRulerNotify);
    }
    // Each button has one bitmap for its normal look and one shared by its three other states.
    const struct
    {
        int id;
        int normal;
        int other;
    } buttons[] = {
        {kHalveRangeButton, 136, 147}, {kDoubleRangeButton, 145, 146}, {kWholeRangeButton, 241, 243}};
    for (const auto& button : buttons) {
        if (auto* control = qobject_cast<CExtButton*>(m_rulerBar->GetDlgItem(button.id))) {
            const QPixmap other = LoadAppBitmap(button.other);
            control->LoadBitmaps(LoadAppBitmap(button.normal), other, other, other);
            connect(control, &CExtButton::Command, this, &CMainFrame::OnCommand);
            // Greyed with its command, as the toolbars' buttons are.
            QAction* command = m_commands->Action(button.id);
            // The signal below reports later changes only, so the present state has to be copied
            // once by hand. The action is used without a null test: each button id in the table
            // must be known to the command map.
            control->setEnabled(command->isEnabled());
            connect(command, &QAction::enabledChanged, control, &QWidget::setEnabled);
        }
    }
}

// Finds a toolbar by the id kept as text in its object name. It searches the five toolbars only,
// so the ids of the ruler and audio bars give null, as does a toolbar not made yet.
CExtToolBar* CMainFrame::GetToolBar(int id) const
{
    for (CExtToolBar* bar :
         {m_vdbToolBar, m_playbackToolBar, m_viewToolBar, m_fullScreenViewToolBar, m_graphToolBar}) {
        if (bar && bar->objectName().toInt() == id) {
            return bar;
        }
    }
    return nullptr;
}

// Outside full screen this order also decides which floating bar gets its place first in
// PlaceFloatingBars.
std::vector<CControlBar*> CMainFrame::GetBars() const
{
    return {m_vdbToolBar,   m_playbackToolBar, m_viewToolBar, m_fullScreenViewToolBar,
            m_graphToolBar, m_rulerBar,        m_audioBar,    m_textBar};
}

// Vertical makes each added bar go below the one before it, so the order of the calls is the order
// of the rows from the top: VDB, playback, view, graph, ruler, audio. The full-screen "View"
// toolbar joins the layout too, though the user may not dock it, and is hidden at the end.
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
    m_fullScreenViewToolBar->hide();
}

void CMainFrame::DockBarsFullScreen()
{
    // These bars may not dock again until DockBarsNormal gives them their areas back. The graph
    // toolbar is not in the list and keeps the areas it has.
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
    // The offsets count from the work area of the main window's own screen: if that begins at
    // (1920,0), the playback toolbar goes to (1970,50). The ruler and audio bars share one offset,
    // which does no harm while they are hidden; PlaceFloatingBars parts them once they show.
    const QPoint origin = HomeScreen().topLeft();
    for (const auto& [bar, at] : floating) {
        bar->setFloating(true);
        bar->move(origin + at);
    }
}

// A bar placed earlier does not give way to a later one, so "View" at the head keeps the place
// nearest its own.
std::vector<CControlBar*> CMainFrame::FullScreenFloatingBars() const
{
    return {m_fullScreenViewToolBar, m_playbackToolBar, m_graphToolBar, m_rulerBar, m_audioBar};
}

std::vector<QRect> CMainFrame::TakenRects(bool floating, const CControlBar* except) const
{
    std::vector<QRect> taken;
    if (isVisible() && menuBar()->isVisible()) {
        // The user's way to every command: a bar over it would leave it out of reach.
        const QRect menu(menuBar()->mapToGlobal(QPoint(0, 0)), menuBar()->size());
        // The rectangle runs from the corner of the window frame to the end of the menu bar, so it
        // covers the caption as well.
        taken.push_back(QRect(frameGeometry().topLeft(), menu.bottomRight()));
    }
    for (CControlBar* bar : GetBars()) {
        // A docked bar counts only while the main window is visible, since otherwise it covers
        // nothing on the screen. isHidden tells whether the bar itself was hidden, whatever the
        // state of its window.
        if (bar != except && !bar->isHidden() && (bar->isFloating() ? floating : isVisible())) {
            taken.push_back(ScreenRectOf(*bar));
        }
    }
    return taken;
}

// Each floating bar after the docked ones, in the layout's order ("View" first in full screen), goes to
// the free place nearest its own when it leaves the screen or meets a bar placed before, so that every
// bar shows whole; then the frames show, each once, at their places. A hidden bar takes no place.
void CMainFrame::PlaceFloatingBars()
{
    // Qt puts off layout work until events are handled; doing it now makes the docked bars'
    // rectangles current before they are read.
    layout()->activate();
    std::vector<QRect> placed = TakenRects(false);
    const std::vector<CControlBar*> order = m_fullScreen ? FullScreenFloatingBars() : GetBars();
    for (CControlBar* bar : order) {
        if (bar->isFloating() && !bar->isHidden()) {
            // Each bar placed becomes an obstacle for the ones after it.
            placed.push_back(PlaceClear(*bar, placed, HomeScreen()));
        }
    }
    SyncFloatingFrames();
}

QRect CMainFrame::HomeScreen() const
{
    return WorkAreaFor(frameGeometry());
}

void CMainFrame::PlaceLooseBar(CControlBar& bar)
{
    layout()->activate();
    // The bar is left out of the taken rectangles, otherwise it would collide with itself and be
    // pushed away from a free place. Only this bar moves; the other floating bars stay.
    PlaceClear(bar, TakenRects(true, &bar), HomeScreen());
}

void CMainFrame::SyncFloatingFrames()
{
    for (CControlBar* bar : GetBars()) {
        bar->GetFloatingFrame()->Sync();
    }
}

// Qt's saved state covers the dock bars but not the status bar, which gets a value of its own.
// Floating places are stored per bar, as in "FloatingX-59427". A docked bar's older place stays in
// the profile, harmless because LoadBarState reads it only for a bar that floats.
void CMainFrame::SaveBarState(const std::string& section)
{
    CProfile::WriteBinary(section, kBarStateValue, saveState());
    CProfile::WriteInt(section, kStatusBarValue, m_statusBar->isHidden() ? 0 : 1);
    for (const CControlBar* bar : GetBars()) {
        if (bar->isFloating()) {
            const std::string id = bar->objectName().toStdString();
            CProfile::WriteInt(section, kFloatingXValue + id, bar->x());
            CProfile::WriteInt(section, kFloatingYValue + id, bar->y());
        }
    }
}

void CMainFrame::LoadBarState(const std::string& section)
{
    {
        // The inner block is there to end this hold before PlaceFloatingBars places and syncs the
        // frames.
        const CExtMiniDockFrameWnd::CHold hold;
        const QByteArray state = CProfile::GetBinary(section, kBarStateValue);
        // With nothing stored, the layout that is already set up stays as it is.
        if (!state.isEmpty()) {
            restoreState(state);
        }
        const bool placesWindows = PlacesOwnWindows(QGuiApplication::platformName().toStdString());
        for (CControlBar* bar : GetBars()) {
            // Where the program cannot place its own windows, a floating bar is docked again, but
            // only if it has an area to dock in; the others have to stay floating.
            if (bar->isFloating() && !placesWindows && bar->GetDockStyle() != Qt::NoDockWidgetArea) {
                // The compositor would put it anywhere, over the menu bar as often as not.
                bar->setFloating(false);
            } else if (bar->isFloating()) {
                const std::string id = bar->objectName().toStdString();
                const QPoint place(CProfile::GetInt(section, kFloatingXValue + id, kNoPlace),
                                   CProfile::GetInt(section, kFloatingYValue + id, kNoPlace));
                // A place counts only when both coordinates are stored; otherwise the bar stays
                // where restoreState put it.
                if (place.x() != kNoPlace && place.y() != kNoPlace) {
                    bar->move(place);
                }
            }
        }
        // -1 means no stored value, which leaves the status bar as it is instead of hiding it.
        const int statusBar = CProfile::GetInt(section, kStatusBarValue, -1);
        if (statusBar >= 0) {
            m_statusBar->setVisible(statusBar != 0);
        }
        // Hidden before the placing below, so the text bar takes no room from the other bars even
        // if it was stored as shown.
        m_textBar->hide();
    }
    PlaceFloatingBars();
}

// Without an open VDB the pane says so; with one but no playback clock it is empty. The text turns
// red while playback runs. Commands are refreshed last, because their states depend on the same
// playback state.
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

// Range and start position are set before the control shows, so the values of an earlier reading
// do not appear first.
void CMainFrame::ShowTimeProgress(int lower, int upper)
{
    m_statusBar->SetProgressRange(lower, upper);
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
    // A COLORREF holds blue in its highest byte, green next and red lowest, so 0x4040C0 is red C0
    // with green and blue 40: light grey digits on a red ground.
    m_statusBar->SetPaneColors(kErrorPane, alarm ? 0x4040C0 : GetSysColorRef(COLOR_BTNFACE),
                               alarm ? 0xC0C0C0 : GetSysColorRef(COLOR_MENUTEXT));
    m_statusBar->SetPaneValue(kErrorPane, count);
    // repaint draws at once, whereas update would wait for the event loop, so a new count shows
    // even during long work on this thread.
    m_statusBar->repaint();
}

void CMainFrame::SetVesselId(const std::string& text)
{
    m_statusBar->SetPaneText(kVesselPane, text);
}

void CMainFrame::SetConfigMatch(bool matches)
{
    m_statusBar->SetPaneColors(kConfigPane, GetSysColorRef(COLOR_BTNFACE),
                               matches ? GetSysColorRef(COLOR_MENUTEXT) : RGB(255, 0, 0));
    if (m_ruler) {
        m_ruler->SetTimeFieldErrorLook(!matches);
    }
}

// The content may be null, before CreateBars sets it or after SetAudioBarContent(nullptr), and the
// audio calls then do nothing.
void CMainFrame::RebuildAudioBar(CChAudio* channel)
{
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
    m_title = FromCp1252(title);
    // setWindowTitle sends its change event before it returns, so the guard marks exactly the
    // title changes made here.
    m_titleGuard = true;
    setWindowTitle(m_title);
    m_titleGuard = false;
}

// Qt keeps override cursors on a stack. The count makes sure that only cursors set here are taken
// off: on, on, off leaves one wait cursor, and a surplus off does nothing.
void CMainFrame::SetWaitCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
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

// A colour left unset falls back to the system's button face or menu text, so a pane returns to
// its normal look when called without colours.
void CMainFrame::SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors)
{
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
    // There is one wait box at most; opening another replaces it.
    CloseWaitBox();
    m_waitBox = CDlgWait::Show(this);
    m_waitBox->setWindowTitle(FromCp1252(caption));
    // The range has to come before the value, because QProgressBar ignores a value outside its
    // range.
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
    // The member is already null when Close runs, so a call that comes back into the frame
    // meanwhile finds no box. Close is also called with null, whenever no box is open.
    CDlgWait::Close(std::exchange(m_waitBox, nullptr));
}

void CMainFrame::PumpMessages()
{
    // This handles input and timers too, so code of the frame can run again from inside the
    // caller's work. The wait box is tested afterwards because one of those events may have closed
    // it.
    QCoreApplication::processEvents();
    if (m_waitBox) {
        m_waitBox->repaint();
    }
}
