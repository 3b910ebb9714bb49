/*
 * Drives real text, message and PXOVQ alarm windows inside the main frame, and checks the lines
 * they keep, when they repaint, how they scroll and select, and how they draw. A test opens a
 * channel's window through the fixture, feeds it events or lines by hand, then reads back the line
 * buffer, the scroll state or a grabbed image. Event types are registered once per test and looked
 * up by name in a shared map. Further tests cover the status bar panes, the errors channel while
 * its window is closed, and the filter dialog, which runs on a world of its own.
 */
#include "channels/ch_error.h"
#include "channels/ichannel_status.h"
#include "channels/ui/data_windows.h"
#include "channels/ui/dlg_filter_messages.h"
#include "channels/ui/msg_view.h"
#include "channels/ui/pxovq_text_view.h"
#include "channels/ui/text_view.h"
#include "channels/value_filter.h"
#include "modules/alarm_texts/alarm_texts.h"
#include "modules/alarm_texts/quendel_binding.h"
#include "modules/nmea/nmea_records.h"
#include "shell/colors.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/menus.h"
#include "shell/frame/sys_command.h"
#include "shell/pane_test_support.h"
#include "support/channel_world.h"
#include "support/wait_until.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The date is fixed because the expected line prefixes print the time of day alone: At(12, 0, 1,
// 250) comes out as <12:00:01.250>.
CTimeValue At(int hour, int minute, int second, int millisecond = 0)
{
    return CTimeValue(2024, 5, 6, hour, minute, second, millisecond);
}

// The real main frame with the real data windows: "TEXTS" channels show text, message and PXOVQ
// windows, "TXTVAL" is a text-valued event type and "PXOVQ" the alarm central's.
class DataWindowTest : public PaneTest
{
protected:
    // The base class has to run first, since it provides the root whose registries are filled
    // here. Both type lists are finalised after their last registration, and the window classes
    // are registered at the end.
    void SetUp() override
    {
        PaneTest::SetUp();
        root.viewClasses.RegisterViewClass({0, "PXOVQ", "PXOVQ message text", true, VIEW_KIND_TEXT, true});
        RegisterChannelType(root.channelTypes, {"TEXTS", "Texts", {}, 0, {"TEXT", "MESSAGES", "PXOVQ"}});
        RegisterChannelType(root.channelTypes, {"ERRS", "Errors", {}, 0, {"TEXT"}, 0, 0, CChError::Create});
        root.channelTypes.Finalise();
        for (const auto& [name, kind] : {std::pair("TXTVAL", 5), std::pair("PXOVQ", 0)}) {
            CEventTypeRecord record;
            record.name = name;
            record.valueKind = kind;
            // The number that Register returns is kept under the type's name, so tests put
            // types["TXTVAL"] into a source address instead of relying on the order of
            // registration.
            types[name] = root.eventTypes.Register(record, false);
        }
        root.eventTypes.Finalise();
        RegisterDataWindows(root.viewClasses);
    }

    // The key serves both as the channel's name and as its view kind, so it must be one of the
    // kinds that TEXTS lists. Kind and line limit go into the page state before ShowWindow,
    // because the window is created from them. A function that returns a value cannot use ASSERT,
    // so a wrong window type records a failure and yields null.
    template <typename Window = CTextView> Window* Open(const char* key = "TEXT", int maxLines = 200)
    {
        CChannel* channel = Make("TEXTS", key);
        channel->GetPageState().viewKind = Kind(key);
        channel->GetPageState().settings.text.maxLines = maxLines;
        channel->ShowWindow(true);
        auto* child = static_cast<CChildWnd*>(channel->GetFrame());
        EXPECT_NE(child, nullptr);
        auto* window = child ? qobject_cast<Window*>(child->GetView()) : nullptr;
        EXPECT_NE(window, nullptr);
        // Events still queued from opening the window are handled here, so that they don't disturb
        // the sizes and repaint counts a test reads next.
        QApplication::processEvents();
        return window;
    }
    // The event stays with the caller. Tests pass get() on the temporary, so the event is
    // destroyed at the end of that statement, while the window's lines are read later.
    static std::unique_ptr<CEvent> Line(const char* text, CTimeValue time, CSourceAddress address = {},
                                        int command = UPDATE)
    {
        auto event = std::make_unique<CEvent>(text);
        event->SetData(event->GetRawText());
        event->time = time;
        event->address = address;
        event->command = command;
        return event;
    }
    // CEventCommand hands back a raw pointer, which the unique_ptr takes over. Without a time the
    // command carries an invalid one.
    static std::unique_ptr<CEvent> Command(int command, CTimeValue time = CTimeValue::Invalid())
    {
        return std::unique_ptr<CEvent>(CEvent::CEventCommand(time, command));
    }
    static std::vector<std::string> Lines(const CTextView& view)
    {
        std::vector<std::string> lines;
        view.GetLineBuffer().ExportLines(lines);
        return lines;
    }

    std::map<std::string, int> types;
};

using DataWindowBases = DataWindowTest;
using TextView = DataWindowTest;
using PxovqTextView = DataWindowTest;

// A size of 150 by 90 is too small to be kept, so the preferred size falls back to 600 by 400,
// while 300 by 150 is taken as it is. With size index 2 and no usable size, the default is doubled
// to 1200 by 800.
TEST_F(DataWindowBases, TheScaledViewKeepsUsableSizesAndFallsBackToItsDefault)
{
    CTextView* view = Open();
    view->OnSize(150, 90);
    EXPECT_EQ(view->GetPreferredSize(), QSize(600, 400));
    view->OnSize(300, 150);
    EXPECT_EQ(view->GetPreferredSize(), QSize(300, 150));
    view->GetPageState()->sizeIndex = 2;
    view->OnSize(0, 0);
    EXPECT_EQ(view->GetPreferredSize(), QSize(1200, 800));
    EXPECT_TRUE(view->SupportsSysCommand(kScZoomUp));
    EXPECT_TRUE(view->SupportsSysCommand(SC_SIZE + 2));
    EXPECT_FALSE(view->SupportsSysCommand(kScZoomMax));
    EXPECT_FALSE(view->SupportsSysCommand(kScSecondScreen));
}

// Fonts are shared by all windows and tied to the number of windows alive. Constructing a window
// is enough to count: second and third are never created with Create, yet the font outlives first
// because second still exists, and it is gone once second is deleted.
TEST_F(DataWindowBases, SharedFontsLiveWhileAWindowDoes)
{
    ASSERT_EQ(CBaseWnd::GetSharedFont(1, 1, false), nullptr);
    auto* first = new CTextView(nullptr);
    auto* second = new CTextView(nullptr);
    first->Create(); // no frame, no channel: nothing to attach to
    const QFont* font = CBaseWnd::GetSharedFont(2, 8, true);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->bold());
    // The height is checked as a range of 50 to 55 pixels, because the exact figure depends on the
    // font the platform supplies.
    EXPECT_LE(QFontMetrics(*font).height(), 55);
    EXPECT_GE(QFontMetrics(*font).height(), 50);
    EXPECT_EQ(CBaseWnd::GetSharedFont(3, 0, false), nullptr);
    delete first;
    EXPECT_EQ(CBaseWnd::GetSharedFont(2, 8, true), font);
    delete second;
    EXPECT_EQ(CBaseWnd::GetSharedFont(2, 8, true), nullptr);
    const auto third = std::make_unique<CTextView>(nullptr);
    ASSERT_NE(CBaseWnd::GetSharedFont(0, 0, false), nullptr);
    EXPECT_LE(QFontMetrics(*CBaseWnd::GetSharedFont(0, 0, false)).height(), 10);
}

// The same press is sent twice at the same point, first with Ctrl and then without. The second one
// proves that the point does move the frame, so the first result comes from the modifier and not
// from a badly chosen position.
TEST_F(DataWindowBases, CtrlAndTheLeftButtonDoNotMoveTheFrame)
{
    CTextView* view = Open();
    auto* child = view->GetFrame();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view, &press);
    EXPECT_FALSE(child->IsMoving());
    SendMouse(*view, QEvent::MouseButtonRelease, {5, 5}, view->mapToGlobal(QPoint(5, 5)));
    SendMouse(*view, QEvent::MouseButtonPress, {5, 5}, view->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(child->IsMoving());
    // The release ends the move that the plain press began, so the frame isn't left in the middle
    // of a drag when the fixture is torn down.
    SendMouse(*view, QEvent::MouseButtonRelease, {5, 5}, view->mapToGlobal(QPoint(5, 5)));
}

// A line is built from an optional time, an optional source and the data. An invalid time drops
// the first prefix, an address of zeros drops the second, and a tab becomes four spaces. Empty
// data gives no line at all, even with a valid time and source.
TEST_F(TextView, LineTexts)
{
    CTextView* text = Open();
    auto* messages = Open<CMsgView>("MESSAGES");
    const CSourceAddress typed{7, 2, 0, 5};
    struct Case
    {
        const char* data;
        CTimeValue time;
        CSourceAddress address;
        const char* textLine;    // empty: no line
        const char* messageLine; // one source: never a source prefix
    } cases[] = {
        {"$HEHDT,1,T", At(12, 0, 1, 250), {}, "<12:00:01.250> $HEHDT,1,T", "<12:00:01.250> $HEHDT,1,T"},
        {"$HEHDT,1,T", At(12, 0, 1, 250), typed, "<12:00:01.250> [7,2] $HEHDT,1,T",
         "<12:00:01.250> $HEHDT,1,T"},
        {"data", CTimeValue::Invalid(), typed, "[7,2] data", "data"},
        {"a\tb", CTimeValue::Invalid(), {}, "a    b", "a    b"},
        {"", At(12, 0, 2), typed, "", ""},
    };
    for (const Case& c : cases) {
        // Both lists are emptied before a case, so the comparison sees the line of that case
        // alone.
        text->ResetScroll();
        messages->ResetScroll();
        text->OnEvent(Line(c.data, c.time, c.address).get());
        messages->OnEvent(Line(c.data, c.time, c.address).get());
        const std::vector<std::string> none;
        EXPECT_EQ(Lines(*text), *c.textLine ? std::vector<std::string>{c.textLine} : none) << c.data;
        EXPECT_EQ(Lines(*messages), *c.messageLine ? std::vector<std::string>{c.messageLine} : none)
            << c.data;
    }

    // A text-valued type shows its value alone in the text window, not in the message window.
    text->ResetScroll();
    messages->ResetScroll();
    // The type in the address decides here: the text window replaces time, source and raw data by
    // the value, while the message window goes on printing the time and the raw data.
    auto value = Line("raw", At(12, 0, 3), {1, 1, 0, types["TXTVAL"]});
    value->SetValueString("value text");
    text->OnEvent(value.get());
    messages->OnEvent(value.get());
    EXPECT_EQ(Lines(*text), std::vector<std::string>{"value text"});
    EXPECT_EQ(Lines(*messages), std::vector<std::string>{"<12:00:03.000> raw"});

    // Commands add no line.
    text->ResetScroll();
    // The commands carry a valid time on purpose, so a window that printed a time prefix for them
    // would be caught by the count.
    for (int command : {SHOW, RESET, JUMP, START_PLAY, STOP_PLAY}) {
        text->OnEvent(Command(command, At(12, 0, 4)).get());
        EXPECT_EQ(text->GetLineBuffer().GetCount(), 0) << command;
    }
}

// Two sources on the channel are what switches the prefix on. The prefix itself comes from the
// event's own address, which is why [3,4] appears although neither attached source has that
// address.
TEST_F(TextView, AMessageWindowOfManySourcesNamesThem)
{
    auto* messages = Open<CMsgView>("MESSAGES");
    CChannel* channel = messages->GetChannel();
    CESrc* first = root.dispatcher.GetOrCreateEventSource({1, 0, 0, types["TXTVAL"]});
    CESrc* second = root.dispatcher.GetOrCreateEventSource({1, 1, 0, types["TXTVAL"]});
    channel->AddEventSource(first);
    channel->AddEventSource(second);
    messages->OnEvent(Line("x", CTimeValue::Invalid(), {3, 4, 0, 0}).get());
    EXPECT_EQ(Lines(*messages), std::vector<std::string>{"[3,4] x"});
    channel->RemoveEventSource(first);
    channel->RemoveEventSource(second);
}

// With a limit of 3 the fourth line pushes out L1. The scroll range runs from 0 to the index of
// the last line, so three lines give a maximum of 2.
TEST_F(TextView, TheBufferKeepsTheNewestLines)
{
    CTextView* view = Open("TEXT", 3);
    for (const char* line : {"L1", "L2", "L3", "L4"}) {
        view->AddLine(line, CTimeValue::Invalid(), false);
    }
    EXPECT_EQ(Lines(*view), (std::vector<std::string>{"L2", "L3", "L4"}));
    EXPECT_EQ(view->GetVScrollInfo().minimum, 0);
    EXPECT_EQ(view->GetVScrollInfo().maximum, 2);

    // Raising the limit keeps the lines already there. A limit of 0 drops them all, and the scroll
    // range shrinks to 0 with them.
    view->SetBufferSize(10);
    EXPECT_EQ(view->GetLineBuffer().GetCount(), 3);
    EXPECT_EQ(view->GetBufferSize(), 10);
    view->SetBufferSize(0);
    EXPECT_EQ(view->GetLineBuffer().GetCount(), 0);
    EXPECT_EQ(view->GetVScrollInfo().maximum, 0);
}

TEST_F(TextView, RepaintsFollowEventTimeByPlaybackMode)
{
    CTextView* view = Open();
    view->AddLine("first", At(12, 0, 0), false);
    const int painted = view->GetImmediateRedraws();
    view->AddLine("100 ms later", At(12, 0, 0, 100), false);
    EXPECT_EQ(view->GetImmediateRedraws(), painted);
    EXPECT_TRUE(view->IsRepaintPending());
    EXPECT_TRUE(view->IsDelayedRepaintRunning());
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(WaitUntil([view] { return !view->IsRepaintPending(); }));
    // The stopwatch starts after the line was added and so measures slightly less than the whole
    // delay. The lower bound still rules out a repaint on the next pass of the event loop.
    EXPECT_GE(waited.elapsed(), 900);

    // Fast playback at four times: a second of event time between repaints.
    loader.mode = IEventLoader::kModeFastSlow;
    loader.factorPercent = 400;
    // The line at 12:00:10 sets the reference. At 10.900 just 0.9 seconds of event time have
    // passed and nothing is painted; at 11.000 the full second is reached and the counter goes up
    // by one.
    view->AddLine("a", At(12, 0, 10), false);
    const int fast = view->GetImmediateRedraws();
    view->AddLine("b", At(12, 0, 10, 900), false);
    EXPECT_EQ(view->GetImmediateRedraws(), fast);
    view->AddLine("c", At(12, 0, 11), false);
    EXPECT_EQ(view->GetImmediateRedraws(), fast + 1);
    // Earlier than the last repaint: at once; silent lines never at once.
    view->AddLine("d", At(12, 0, 5), false);
    EXPECT_EQ(view->GetImmediateRedraws(), fast + 2);
    // 12:00:04 lies before the last repaint at 12:00:05, which alone would paint at once, so the
    // unchanged counter is due to the silent flag.
    view->AddLine("e", At(12, 0, 4), true);
    EXPECT_EQ(view->GetImmediateRedraws(), fast + 2);
}

TEST_F(TextView, PlaybackHidesTheBarAndStopShowsTheLastPage)
{
    CTextView* view = Open();
    view->OnEvent(Command(START_PLAY).get());
    EXPECT_FALSE(view->IsScrollBarShown());
    for (int i = 0; i < 100; ++i) {
        view->AddLine("line", CTimeValue::Invalid(), false);
    }
    view->OnEvent(Command(STOP_PLAY).get());
    EXPECT_TRUE(view->IsScrollBarShown());
    ASSERT_GT(view->GetLinesPerPage(), 0);
    EXPECT_EQ(view->GetVScrollInfo().position, 100 - view->GetLinesPerPage());
    EXPECT_EQ(view->FirstDrawnLine(), 100 - view->GetLinesPerPage());
}

// Whatever empties the list (a start of playback, a jump, Clear), the lines that fill it again show
// from their first character.
TEST_F(TextView, AnEmptiedListScrollsBackToTheLinesStart)
{
    CTextView* view = Open();
    QScrollBar* across = nullptr;
    // The view holds more than one scroll bar as a child, so the horizontal one is picked by its
    // orientation.
    for (QScrollBar* bar : view->findChildren<QScrollBar*>()) {
        across = bar->orientation() == Qt::Horizontal ? bar : across;
    }
    ASSERT_NE(across, nullptr);
    const std::pair<const char*, std::function<void()>> emptyings[] = {
        {"reset", [view] { view->OnEvent(Command(RESET).get()); }},
        {"jump", [view] { view->OnEvent(Command(JUMP, At(12, 0, 1)).get()); }},
        {"clear", [view] { view->ResetScroll(); }},
    };
    for (const auto& [name, empty] : emptyings) {
        view->AddLine(std::string(300, 'x'), CTimeValue::Invalid(), false);
        across->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // The list must really be scrolled sideways before it is emptied, otherwise the checks for
        // position 0 below would pass without testing anything.
        ASSERT_GT(view->GetHScrollInfo().position, 0) << name;
        empty();
        view->AddLine("again", CTimeValue::Invalid(), false);
        EXPECT_EQ(view->GetHScrollInfo().position, 0) << name;
        EXPECT_EQ(across->value(), 0) << name;
        EXPECT_EQ(view->GetLineRect(0).left(), 0) << name;
    }
}

TEST_F(TextView, SelectionMenuAndCopy)
{
    CTextView* view = Open();
    QMenu empty;
    view->BuildContextMenu(&empty, true);
    // Looks an entry up by its command number. A missing entry is recorded as a failure, because
    // the returned false would otherwise satisfy the checks that expect a disabled entry.
    const auto state = [](const QMenu& menu, int id) {
        for (const QAction* action : menu.actions()) {
            if (GetCommandId(action) == id) {
                return action->isEnabled();
            }
        }
        ADD_FAILURE() << id;
        return false;
    };
    EXPECT_FALSE(state(empty, CTextView::kSelectAll)); // all of no lines are selected
    EXPECT_FALSE(state(empty, CTextView::kCopySelection));
    EXPECT_FALSE(state(empty, CTextView::kSetupFilter));
    EXPECT_TRUE(state(empty, 32845));

    for (const char* line : {"L1", "L2", "L3", "L4"}) {
        view->AddLine(line, CTimeValue::Invalid(), false);
    }
    // Line numbers start at 0 and both ends are included, so the range 1 to 2 selects L2 and L3.
    view->GetLineBuffer().SelectRange(1, 2, true);
    QMenu some;
    some.addAction("frame's own");
    view->BuildContextMenu(&some, true);
    // The menu already had one entry, so the view puts a separator at index 1 before its own
    // commands.
    EXPECT_TRUE(some.actions().at(1)->isSeparator());
    EXPECT_TRUE(state(some, CTextView::kSelectAll));
    EXPECT_TRUE(state(some, CTextView::kDeselect));
    EXPECT_TRUE(state(some, CTextView::kCopySelection));

    view->OnCommand(CTextView::kCopySelection);
    // A line break stands before each copied line, including the first, so the text begins with an
    // empty line.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\nL2\nL3");
    view->OnCommand(CTextView::kSelectAll);
    QMenu all;
    view->BuildContextMenu(&all, true);
    EXPECT_FALSE(state(all, CTextView::kSelectAll));
    view->OnCommand(CTextView::kDeselect);
    EXPECT_EQ(view->GetLineBuffer().GetSelectedCount(), 0);
}

TEST_F(TextView, RowsAreDrawnInThePageColoursAndSelectedRowsSwapped)
{
    CTextView* view = Open();
    // This is a reference into the page state, so the new colours reach the window without a
    // further call.
    TextViewSettings& colours = view->GetPageState()->settings.text;
    colours.background = RGB(0, 0, 128);
    colours.text = RGB(255, 255, 0);
    for (const char* line : {"first line", "second line", "third line"}) {
        view->AddLine(line, CTimeValue::Invalid(), false);
    }
    view->GetLineBuffer().SelectRange(1, 1, true);
    const QImage image = view->grab().toImage();
    const QRect plain = view->GetLineRect(0);
    const QRect selected = view->GetLineRect(1);
    ASSERT_FALSE(plain.isEmpty());
    // The bottom of a QRect is its last row inside, so rows that touch without a gap differ by
    // one. Pixels are then read from the top row of each line to hit the fill and not a letter.
    ASSERT_EQ(selected.top(), plain.bottom() + 1);
    EXPECT_EQ(image.pixelColor(plain.center().x(), plain.top()), ToQColor(colours.background));
    EXPECT_EQ(image.pixelColor(selected.center().x(), selected.top()), ToQColor(colours.text));
    const QRect client = view->GetClientRect();
    // The corner lies below the three lines, which shows that the area without text is filled with
    // the page background as well.
    EXPECT_EQ(image.pixelColor(client.right() - 2, client.bottom() - 2), ToQColor(colours.background));
}

TEST_F(TextView, TheErrorsChannelKeepsItsWindowsLinesWhileItIsClosed)
{
    CChannel* channel = Make("ERRS", "errors");
    auto* errors = static_cast<CChError*>(channel);
    ASSERT_TRUE(channel->ShowWindow(true));
    // The view is fetched anew at each call, because closing the window invalidates the old
    // pointer and ShowErrors opens another one. It may be called only while the channel has a
    // window.
    const auto view = [&] {
        return qobject_cast<CTextView*>(static_cast<CChildWnd*>(channel->GetFrame())->GetView());
    };
    for (const char* text : {"E1", "E2", "E3"}) {
        channel->ProcessEvent(Line(text, CTimeValue::Invalid()).get());
    }
    EXPECT_EQ(Lines(*view()), (std::vector<std::string>{"E1", "E2", "E3"}));
    EXPECT_FALSE(errors->HasUnseenErrors());

    view()->SetBufferSize(2); // the window drops a line; the channel follows it when the window goes
    channel->ShowWindow(false);
    EXPECT_EQ(errors->GetLines(), (std::vector<std::string>{"E2", "E3"}));
    channel->ProcessEvent(Line("E4", CTimeValue::Invalid()).get()); // the page's limit is now 2
    EXPECT_EQ(errors->GetLines(), (std::vector<std::string>{"E3", "E4"}));
    EXPECT_TRUE(errors->HasUnseenErrors());

    errors->ShowErrors();
    ASSERT_TRUE(channel->HasWindow());
    EXPECT_FALSE(errors->HasUnseenErrors());
    EXPECT_EQ(Lines(*view()), (std::vector<std::string>{"E3", "E4"}));
    // The count covers all errors received, E1 to E4, although the list holds just the last two.
    EXPECT_EQ(errors->GetErrorCount(), 4);
}

TEST_F(TextView, CtrlAndTheLeftButtonSelectTheLinesDraggedOver)
{
    CTextView* view = Open();
    for (const char* line : {"L1", "L2", "L3", "L4", "L5"}) {
        view->AddLine(line, CTimeValue::Invalid(), false);
    }
    const int height = view->GetLineHeight();
    // The y position is the middle of a row, so a rounding difference can't land the mouse on a
    // neighbour. A release names the left button as its cause but reports no button as held, as Qt
    // does.
    const auto send = [&](QEvent::Type type, int line) {
        const QPointF local(10, line * height + height / 2);
        QMouseEvent event(type, local, view->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::ControlModifier);
        QApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, 3);
    send(QEvent::MouseMove, 1);
    // The press on row 3 is the fixed end. Dragging up to row 1 selects rows 1 to 3, and releasing
    // on row 2 shrinks that to rows 2 and 3, so lines passed on the way don't stay selected.
    EXPECT_EQ(view->GetLineBuffer().GetSelectedText(), "\nL2\nL3\nL4");
    send(QEvent::MouseButtonRelease, 2);
    EXPECT_EQ(view->GetLineBuffer().GetSelectedText(), "\nL3\nL4");
    EXPECT_FALSE(view->GetFrame()->IsMoving());
}

// The channels reach the status bar through the IChannelStatus interface, which the main frame
// itself implements. The vessel goes to pane 2 as text; pane 3 signals a configuration mismatch in
// red and returns to the system menu colours on a match.
TEST_F(DataWindowBases, TheMainFrameShowsVesselAndConfigurationInItsPanes)
{
    IChannelStatus* status = GetChannelStatus();
    ASSERT_EQ(status, static_cast<IChannelStatus*>(frame.get()));
    status->SetVesselId("IMO 9123456");
    std::string text;
    ASSERT_TRUE(frame->GetStatusBar()->GetPaneText(2, text));
    EXPECT_EQ(text, "IMO 9123456");
    COLORREF background = 0;
    COLORREF colour = 0;
    status->SetConfigMatch(false);
    ASSERT_TRUE(frame->GetStatusBar()->GetPaneColors(3, background, colour));
    EXPECT_EQ(colour, RGB(255, 0, 0));
    status->SetConfigMatch(true);
    frame->GetStatusBar()->GetPaneColors(3, background, colour);
    EXPECT_EQ(colour, GetSysColorRef(COLOR_MENUTEXT));
    EXPECT_EQ(background, GetSysColorRef(COLOR_BTNFACE));
}

TEST_F(PxovqTextView, AlarmLinesComeFromTheLibraryOrTheAlarmNumber)
{
    // The library has to be bound before the first alarm arrives, since the expected text of that
    // alarm comes from it.
    ASSERT_TRUE(BindMessageTextLibrary());
    auto* view = Open<CPxovqTextView>("PXOVQ");
    // Builds an alarm event with its record attached and sends it. The record belongs to the
    // event, which ends with this call, so a copy is returned for the caller to compare with.
    const auto alarm = [&](const char* hex, std::int16_t number, std::uint16_t valid, int command = UPDATE) {
        auto event = Line("$PXOVQ", At(8, 30, 0), {1, 0, 0, types["PXOVQ"]}, command);
        NMEA_ALR_DATA* record = event->AttachRecord<NMEA_ALR_DATA>();
        record->valid = valid;
        record->number = number;
        // strncpy fills the rest of the field with zeros when the text is shorter, as with "ZZ".
        std::strncpy(record->text, hex, NMEA_ALR_DATA::kTextLength);
        view->OnEvent(event.get());
        return *record;
    };
    alarm("290ACB000051", 5, NMEA_ALR_DATA::kNumber | NMEA_ALR_DATA::kText);
    ASSERT_EQ(Lines(*view).size(), 1u);
    EXPECT_EQ(Lines(*view)[0], "<08:30:00.000> FAULT (81) CENTRAL 3 MAINS FAULT ");

    // No text from the library: the alarm number's.
    const NMEA_ALR_DATA unreadable = alarm("ZZ", 5, NMEA_ALR_DATA::kNumber | NMEA_ALR_DATA::kText);
    ASSERT_FALSE(NmeaAlarmText(&unreadable).empty());
    EXPECT_EQ(Lines(*view).back(), "<08:30:00.000> " + NmeaAlarmText(&unreadable));

    // None of the four events that follow may add a line: alarm number 0, no valid bit set, an
    // event of another type, and a PXOVQ event without a record.
    const int before = view->GetLineBuffer().GetCount();
    alarm("290ACB000051", 0, NMEA_ALR_DATA::kNumber | NMEA_ALR_DATA::kText); // number 0
    alarm("290ACB000051", 5, 0);                                             // neither bit
    auto other = Line("$PXOVQ", At(8, 30, 0), {1, 0, 0, types["TXTVAL"]});
    view->OnEvent(other.get());
    auto bare = Line("$PXOVQ", At(8, 30, 0), {1, 0, 0, types["PXOVQ"]}); // no record
    view->OnEvent(bare.get());
    EXPECT_EQ(view->GetLineBuffer().GetCount(), before);

    // Lines of the catch-up before a start position are kept silently and painted once, with its SHOW
    // (step mode: no throttle).
    loader.mode = IEventLoader::kModeStep;
    const int painted = view->GetImmediateRedraws();
    // The number bit alone is enough for a line. The line is in the buffer at once, while the
    // repaint counter waits for SHOW.
    alarm("ZZ", 5, NMEA_ALR_DATA::kNumber, UPDATE_NON_SHOW);
    EXPECT_EQ(view->GetLineBuffer().GetCount(), before + 1);
    EXPECT_EQ(view->GetImmediateRedraws(), painted);
    view->OnEvent(Command(SHOW).get());
    EXPECT_EQ(view->GetImmediateRedraws(), painted + 1);

    view->OnEvent(Command(RESET).get());
    EXPECT_EQ(view->GetLineBuffer().GetCount(), 0);
}

TEST(FilterMessages, TheDialogShowsTheListsAndWritesTheSelectionBack)
{
    ChannelWorld world;
    IZennorith* previous = GetZennorith();
    // The dialog's surroundings are found through this global pointer, so the test's own root is
    // put in and the previous one is restored at the end.
    SetZennorith(&world.root);
    CChannel* channel =
        world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH"), world.Address(1, 1, 4, "HDG_TH")}, "g");
    CValueFilter filter;
    // Index 77 doesn't occur in the channel. It is there to show that writing the selection back
    // leaves entries alone that the dialog never listed.
    filter.ignoredIndexes[77] = 1;
    {
        CDlgFilterMessages dialog(nullptr);
        dialog.channel = channel;
        dialog.filter = &filter;
        dialog.listMask = 1;
        dialog.valuesMode = true;
        // The fields above must be set before this call, because it fills the lists and enables
        // the buttons from them. Both sources share one event type but have the indexes 0 and 4,
        // hence one row and two rows.
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.windowTitle(), "Filter values");
        EXPECT_EQ(dialog.findChild<QLabel*>("1392")->text(), "AIS values");
        auto* types = dialog.findChild<QListWidget*>("1382");
        auto* indexes = dialog.findChild<QListWidget*>("1383");
        ASSERT_EQ(types->count(), 1);
        ASSERT_EQ(indexes->count(), 2);
        EXPECT_FALSE(types->isEnabled());
        EXPECT_FALSE(dialog.findChild<QPushButton*>("1385")->isEnabled());
        EXPECT_TRUE(dialog.findChild<QPushButton*>("1387")->isEnabled());
        dialog.findChild<QPushButton*>("1387")->click(); // Ignore All on the index list
        dialog.findChild<QPushButton*>("1")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Ignore All adds the listed indexes 0 and 4 to the 77 already there. The list of event types
    // was disabled, so its part of the filter stays empty.
    EXPECT_EQ(filter.ignoredIndexes, (std::map<std::int32_t, std::uint8_t>{{0, 1}, {4, 1}, {77, 1}}));
    EXPECT_TRUE(filter.ignoredEventTypes.empty());
    SetZennorith(previous);
}

} // namespace
