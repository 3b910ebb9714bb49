/*
 * Checks a status bar made of a message pane, text panes and digit panes: how wide each is, what
 * its setters accept, where it lies, what it paints and which mouse events it reports. The fixture
 * installs six panes from one table, and the tests address them by their index there, 0 to 5. The
 * bar writes through pointers to pane objects the fixture owns, so a result can be read from the
 * bar's getters or from the object itself. Tests that need other panes build a bar of their own.
 */
#include "shell/colors.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/system_metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <vector>

// A bar laid out as the main frame lays out its own: a stretching message pane, four text panes and
// the digit pane of the error count, on a 1600-pixel screen.
class ExtStatusBar : public testing::Test
{
protected:
    ExtStatusBar()
    {
        SYSTEM_METRICS metrics;
        metrics.screenWidth = 1600;
        metrics.screenHeight = 1200;
        // Has to come before SetIndicators: the 400 pixels expected of pane 0 are a quarter of the
        // 1600 set here.
        SetSystemMetrics(metrics);
        // The table is gone when the constructor returns, while the pane objects it points to are
        // members and live on. Reordering the rows shifts the indices used in every test of this
        // fixture.
        const SB_PANE_INFO panes[] = {
            {0, SB_PANE_STANDARD, nullptr, "Message/progress pane", 0},
            {0, SB_PANE_TEXT, &ais, "AIS limit", SB_PANE_FIT_TEXT},
            {0, SB_PANE_TEXT, &vessel, "Vessel", 0},
            {0, SB_PANE_TEXT, &minute, "Minute", SB_PANE_FIT_TEXT},
            {0, SB_PANE_TEXT, &mode, "Mode", SB_PANE_FIT_TEXT},
            {0, SB_PANE_DIGIT, &errors, "Errors", 0},
        };
        // The rectangle and pixel tests count on this size: the last column is 1199 and the last
        // row 21.
        bar.resize(1200, 22);
        EXPECT_TRUE(bar.SetIndicators(panes, 6));
        // Each notification is copied into `notes`, so a test can look at the whole sequence after
        // its last event.
        QObject::connect(&bar, &CExtStatusBar::Notify, [this](const SB_NOTIFY_DATA& data) {
            EXPECT_EQ(data.bar, &bar);
            notes.push_back(data);
        });
    }
    // The metrics are set through a free function, not on the bar, so without the reset the
    // 1600-pixel screen would outlast this test.
    ~ExtStatusBar() override { ResetSystemMetrics(); }

    // Measures in the bar's own font, which keeps the expected widths independent of the fonts
    // installed on the machine.
    int Width(const QString& text) const { return bar.fontMetrics().horizontalAdvance(text); }

    // Delivers the event synchronously: `notes` is up to date on return, with no event loop run.
    // `held` is the state after the event, as in Qt, so a press includes its own button and a
    // release does not.
    void Send(QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::MouseButtons held = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, bar.mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(&bar, &event);
    }

    CExtSBTextPane ais{"", 0, 0};
    // The background comes first, then the text colour: the painting test finds this pane red.
    CExtSBTextPane vessel{"Vessel IMO ID and Name", RGB(255, 0, 0), RGB(0, 0, 0)};
    CExtSBTextPane minute{"", 0, 0};
    CExtSBTextPane mode{"Normal mode", 0, 0};
    CExtSBDigitPane errors{7, RGB(0, 0, 255), RGB(255, 255, 255)};
    // Declared after the pane objects, so it is destroyed before them and its pointers to them
    // hold for its whole life.
    CExtStatusBar bar{100};
    std::vector<SB_NOTIFY_DATA> notes;
};

TEST_F(ExtStatusBar, InstalledWidthsAndStyles)
{
    EXPECT_EQ(bar.GetPaneCount(), 6);
    EXPECT_EQ(bar.GetPaneWidth(0), 400);
    EXPECT_EQ(bar.GetPaneStyle(0), CExtStatusBar::SBPS_STRETCH | CExtStatusBar::SBPS_NOBORDERS);
    // The pane is fitted to an empty text, so it has no width of its own; GetItemRect still adds
    // the border.
    EXPECT_EQ(bar.GetPaneWidth(1), 0);
    EXPECT_EQ(bar.GetPaneWidth(2), Width("Vessel IMO ID and Name"));
    EXPECT_EQ(bar.GetPaneWidth(4), Width("Normal mode"));
    EXPECT_EQ(bar.GetPaneWidth(5), Width("7 "));
    EXPECT_EQ(bar.GetPaneStyle(2), 0u);
}

// A failing entry does not stop the installation: the panes after it keep the index they have in
// the table, and only the return value tells of the failure.
TEST_F(ExtStatusBar, MissingStandardTextFailsButTheOtherPanesAreInstalled)
{
    CExtStatusBar other(100);
    const SB_PANE_INFO panes[] = {
        {0, SB_PANE_STANDARD, nullptr, nullptr, 0},
        {4242, SB_PANE_STANDARD, nullptr, nullptr, 0},
        {57344, SB_PANE_STANDARD, nullptr, nullptr, 0},
        {0, SB_PANE_TEXT, &vessel, nullptr, 0},
        {0, 7, nullptr, nullptr, 0},
    };
    EXPECT_FALSE(other.SetIndicators(panes, 5));
    EXPECT_EQ(other.GetPaneCount(), 5);
    EXPECT_EQ(other.GetPaneWidth(2), other.fontMetrics().horizontalAdvance("Zennorith"));
    EXPECT_EQ(other.GetPaneWidth(3), other.fontMetrics().horizontalAdvance("Vessel IMO ID and Name"));
    // The entry of kind 7 still takes up an index, with no width.
    EXPECT_EQ(other.GetPaneWidth(4), 0);
}

// The keyboard-lock indicators follow their key: locked, the menu text; not locked, the button face
// at half its intensity. Other standard panes keep the menu text.
TEST_F(ExtStatusBar, LockIndicatorsFollowTheirKeys)
{
    CExtStatusBar locks(100);
    const SB_PANE_INFO panes[] = {
        {0, SB_PANE_STANDARD, nullptr, nullptr, 0},
        {59137, SB_PANE_STANDARD, nullptr, nullptr, 0},
        {59138, SB_PANE_STANDARD, nullptr, nullptr, 0},
        {59139, SB_PANE_STANDARD, nullptr, nullptr, 0},
    };
    ASSERT_TRUE(locks.SetIndicators(panes, 4));
    EXPECT_EQ(locks.GetPaneWidth(1), locks.fontMetrics().horizontalAdvance("CAP"));
    EXPECT_EQ(locks.GetPaneWidth(2), locks.fontMetrics().horizontalAdvance("NUM"));
    EXPECT_EQ(locks.GetPaneWidth(3), locks.fontMetrics().horizontalAdvance("SCRL"));
    // The reader stands in for the real keyboard, so the result does not depend on the machine's
    // lock keys. Here only Num counts as locked.
    locks.SetLockKeyReader([](LockKey key) { return key == LockKey::Num; });
    const QColor text = GetSysColor(COLOR_MENUTEXT);
    const QColor face = GetSysColor(COLOR_BTNFACE);
    // Each channel is halved in integers, rounding down: 255 would give 127.
    const QColor dimmed(face.red() / 2, face.green() / 2, face.blue() / 2);
    EXPECT_EQ(locks.GetStandardPaneTextColour(0), text);
    EXPECT_EQ(locks.GetStandardPaneTextColour(1), dimmed);
    EXPECT_EQ(locks.GetStandardPaneTextColour(2), text);
    EXPECT_EQ(locks.GetStandardPaneTextColour(3), dimmed);
    locks.SetLockKeyReader([](LockKey) { return true; });
    // The same pane was dimmed under the previous reader: a new reader takes effect without
    // installing the panes again.
    EXPECT_EQ(locks.GetStandardPaneTextColour(1), text);
    // The bar of the main frame has no lock panes.
    EXPECT_EQ(bar.GetStandardPaneTextColour(0), text);
}

TEST_F(ExtStatusBar, SettersRefuseTheWrongKind)
{
    struct Case
    {
        int pane;
        bool text, colours, value;
    };
    // One pane of each kind, then the first index past the end and the one before the start. A
    // text pane takes text and colours, a digit pane colours and a value, the standard pane none
    // of these.
    const Case cases[] = {
        {0, false, false, false}, {2, true, true, false},    {5, false, true, true},
        {6, false, false, false}, {-1, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar.SetPaneText(c.pane, "x"), c.text) << c.pane;
        EXPECT_EQ(bar.SetPaneColors(c.pane, 1, 2), c.colours) << c.pane;
        EXPECT_EQ(bar.SetPaneValue(c.pane, 3), c.value) << c.pane;
        std::string text;
        COLORREF background = 0, foreground = 0;
        int value = 0;
        // The getters refuse exactly where the setters do, so one row of the table serves both.
        EXPECT_EQ(bar.GetPaneText(c.pane, text), c.text) << c.pane;
        EXPECT_EQ(bar.GetPaneColors(c.pane, background, foreground), c.colours) << c.pane;
        EXPECT_EQ(bar.GetPaneValue(c.pane, value), c.value) << c.pane;
    }
    // The refused calls changed nothing.
    EXPECT_EQ(errors.m_value, 3);
    // The bar keeps no separate copy of the text: the caller's own object has changed.
    EXPECT_EQ(vessel.m_text, "x");
    EXPECT_EQ(errors.m_background, 1u);
}

TEST_F(ExtStatusBar, AmpersandIsStoredDoubledAndShownOnce)
{
    ASSERT_TRUE(bar.SetPaneText(1, "Fish & Ships"));
    std::string stored;
    ASSERT_TRUE(bar.GetPaneText(1, stored));
    // A single ampersand marks a mnemonic in display, so the setter doubles it to keep it as a
    // character. GetPaneText returns this doubled form, not what was passed in.
    EXPECT_EQ(stored, "Fish && Ships");
    EXPECT_EQ(PaneDisplayText(stored), "Fish & Ships");
    // The width is that of the text shown; measuring the stored text would make the pane one
    // ampersand too wide.
    EXPECT_EQ(bar.GetPaneWidth(1), Width("Fish & Ships"));
    EXPECT_EQ(PaneDisplayText("&File"), "File");
    // With no character after it the ampersand marks nothing, so it stays.
    EXPECT_EQ(PaneDisplayText("end&"), "end&");
    // A lone byte 0xB0 is not valid UTF-8, yet it has to show as the degree sign, its Latin-1
    // meaning.
    EXPECT_EQ(PaneDisplayText("\xB0"), QString::fromUtf8("°"));
}

TEST_F(ExtStatusBar, FitWidthFollowsTheText)
{
    // Pane 3 has the fit flag and pane 2 further down has not, so the same setter is seen both
    // resizing a pane and leaving its width alone.
    bar.SetPaneText(3, "1");
    const int narrow = bar.GetPaneWidth(3);
    bar.SetPaneText(3, "2024/01/01/12");
    EXPECT_EQ(bar.GetPaneWidth(3), Width("2024/01/01/12"));
    EXPECT_GT(bar.GetPaneWidth(3), narrow);
    // Without the flag the width stays what it was.
    const int vesselWidth = bar.GetPaneWidth(2);
    bar.SetPaneText(2, "A much longer vessel name than before");
    EXPECT_EQ(bar.GetPaneWidth(2), vesselWidth);
    // A digit pane without the flag keeps the width of its first value and a blank.
    bar.SetPaneValue(5, 123456);
    EXPECT_EQ(bar.GetPaneWidth(5), Width("7 "));
}

TEST_F(ExtStatusBar, FittedDigitPaneIsItsNumberAndTwoPixels)
{
    CExtStatusBar other(100);
    CExtSBDigitPane digits(0, 0, 0);
    const SB_PANE_INFO panes[] = {{0, SB_PANE_DIGIT, &digits, nullptr, SB_PANE_FIT_TEXT}};
    ASSERT_TRUE(other.SetIndicators(panes, 1));
    ASSERT_TRUE(other.SetPaneValue(0, 4711));
    // With the flag, the margin is two pixels instead of the blank that an unfitted digit pane is
    // measured with.
    EXPECT_EQ(other.GetPaneWidth(0), other.fontMetrics().horizontalAdvance("4711") + 2);
}

TEST_F(ExtStatusBar, PaneRectanglesAndHitTest)
{
    bar.show();
    // From the right: the size grip, then each pane with its border and a gap; pane 0 takes the rest.
    int right = 1200 - CExtStatusBar::kGripWidth;
    // Goes from right to left because each pane's right edge follows from the left edge of its
    // neighbour; `right` carries that edge along, exclusive.
    for (int i = 5; i >= 1; --i) {
        const QRect rect = bar.GetItemRect(i);
        // QRect::right() is the last column inside the rectangle, hence the added one.
        EXPECT_EQ(rect.right() + 1, right) << i;
        EXPECT_EQ(rect.width(), bar.GetPaneWidth(i) + CExtStatusBar::kPaneBorder) << i;
        EXPECT_EQ(rect.top(), CExtStatusBar::kTopBorder);
        EXPECT_EQ(rect.bottom(), 21);
        right = rect.left() - CExtStatusBar::kPaneGap;
    }
    // The pane starts at column 0, so what is left in `right` is its width. Top 2 and height 20
    // end at row 21, the bar's last.
    EXPECT_EQ(bar.GetItemRect(0), QRect(0, 2, right, 20));
    struct Case
    {
        QPoint at;
        int pane;
    };
    const QRect four = bar.GetItemRect(4);
    const Case cases[] = {
        {{0, 10}, 0},
        {four.center(), 4},
        {{four.left() - 1, 10}, -1},  // the gap before pane 4
        {{four.center().x(), 1}, -1}, // the bar's top border
        {{1199, 10}, -1},             // the size grip
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar.HitTestPane(c.at), c.pane) << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(bar.ToolTipAt(four.center()), "Mode");
    // A point that hits no pane gets no tooltip at all, not that of the nearest pane.
    EXPECT_TRUE(bar.ToolTipAt({four.left() - 1, 10}).isEmpty());
}

TEST_F(ExtStatusBar, MouseMessagesAreReportedWithTheirPane)
{
    bar.show();
    const QPoint inVessel = bar.GetItemRect(2).center();
    // One pixel left of pane 2, in the gap, so the move sent there belongs to no pane.
    const QPoint inGap(bar.GetItemRect(2).left() - 1, 10);
    Send(QEvent::MouseButtonPress, Qt::LeftButton, inVessel, Qt::LeftButton, Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, inVessel);
    Send(QEvent::MouseMove, Qt::NoButton, inGap);
    Send(QEvent::MouseButtonDblClick, Qt::RightButton, inVessel, Qt::RightButton, Qt::ControlModifier);
    Send(QEvent::MouseButtonPress, Qt::MiddleButton, inVessel, Qt::MiddleButton);
    // Five events were sent: the middle button's press is not reported. The assertion also keeps
    // the loop below within `wants`.
    ASSERT_EQ(notes.size(), 4u);
    struct Want
    {
        unsigned message;
        unsigned keys;
        int pane;
        QPoint at;
    };
    // In the order sent: the left press with Shift gives flags 0x5, the release 0 as no button is
    // held any more, and the right double click with Control 0xA. The move in the gap is still
    // reported, with pane -1.
    const Want wants[] = {{0x201, 0x5, 2, inVessel},
                          {0x202, 0x0, 2, inVessel},
                          {0x200, 0x0, -1, inGap},
                          {0x206, 0xA, 2, inVessel}};
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].message, wants[i].message) << i;
        EXPECT_EQ(notes[i].keyFlags, wants[i].keys) << i;
        EXPECT_EQ(notes[i].pane, wants[i].pane) << i;
        EXPECT_EQ(QPoint(notes[i].x, notes[i].y), wants[i].at) << i;
    }
}

TEST_F(ExtStatusBar, PanesPaintTheirColoursAndBorders)
{
    // Emptied so that the pixel at the centre is background and not part of a letter. This pane is
    // not fitted and keeps its width.
    bar.SetPaneText(2, "");
    // This pane is fitted, so without text only its border's width is left; its centre must show
    // the background even then.
    bar.SetPaneText(4, "");
    bar.SetPaneColors(4, RGB(0, 255, 0), RGB(0, 0, 0));
    bar.show();
    const QImage image = bar.grab().toImage();
    const auto at = [&image](QPoint p) { return ToColorRef(image.pixelColor(p)); };
    const QRect vesselRect = bar.GetItemRect(2);
    EXPECT_EQ(at(vesselRect.center()), RGB(255, 0, 0));
    EXPECT_EQ(at(bar.GetItemRect(4).center()), RGB(0, 255, 0));
    // The digit pane: blue behind its white number, which stands at the right.
    const QRect digitRect = bar.GetItemRect(5);
    // Two pixels in from the left is past the border and still clear of the number.
    EXPECT_EQ(at({digitRect.left() + 2, digitRect.center().y()}), RGB(0, 0, 255));
    // Sunken: shadow at the top left, highlight at the bottom right.
    EXPECT_EQ(at(vesselRect.topLeft()), GetSysColorRef(COLOR_BTNSHADOW));
    EXPECT_EQ(at(vesselRect.bottomRight()), GetSysColorRef(COLOR_BTNHIGHLIGHT));
    // The gap between panes and the borderless message pane show the bar's face.
    EXPECT_EQ(at({vesselRect.left() - 1, 10}), GetSysColorRef(COLOR_BTNFACE));
    // The top left pixel of pane 0, where a bordered pane would show its shadow.
    EXPECT_EQ(at({0, 2}), GetSysColorRef(COLOR_BTNFACE));
    // The size grip's first shadow line.
    EXPECT_EQ(at({1198, 21}), GetSysColorRef(COLOR_BTNSHADOW));
    EXPECT_EQ(at({1196, 21}), GetSysColorRef(COLOR_BTNHIGHLIGHT));
}

TEST_F(ExtStatusBar, NoSizeGripInAMaximisedFrame)
{
    QMainWindow frame;
    // setStatusBar hands the bar to the frame, which deletes it; the test must not.
    CExtStatusBar* framed = new CExtStatusBar(100);
    frame.setStatusBar(framed);
    const SB_PANE_INFO panes[] = {{0, SB_PANE_STANDARD, nullptr, nullptr, 0}};
    framed->SetIndicators(panes, 1);
    frame.showMaximized();
    // Lets the maximised state and the new size reach the bar before it is grabbed.
    QApplication::processEvents();
    // In a frame that is not maximised the checks below would say nothing about the missing grip.
    ASSERT_TRUE(frame.isMaximized());
    const QImage image = framed->grab().toImage();
    // The same place as (1198, 21) in the 1200 by 22 bar, where the grip would draw its first
    // shadow line.
    const QPoint corner(framed->width() - 2, framed->height() - 1);
    EXPECT_EQ(ToColorRef(image.pixelColor(corner)), GetSysColorRef(COLOR_BTNFACE));
    // No room is kept for the grip either: the stretching pane reaches the bar's right edge.
    EXPECT_EQ(framed->GetItemRect(0).width(), framed->width());
}

// A message wider than its pane ends in an ellipsis; one that says where a file went keeps what it
// says and gives way in the path's folders first, then in the file's name. The whole text is the
// pane's tooltip then; a message that fits keeps the pane's own tooltip.
TEST_F(ExtStatusBar, AMessageTooWideForItsPaneGivesWayInItsPathFirst)
{
    bar.show();
    const std::string saying =
        "Export incomplete, 1 minute could not be read (View > System errors), written to ";
    const std::string folders = "/" + std::string(60, 'f') + "/" + std::string(60, 'g') + "/";
    const std::string longName = std::string(200, 'n') + ".txt";
    struct Case
    {
        const char* name;
        std::string saying;
        std::string path;
        bool whole;
        std::string start; // of the text shown
        std::string end;   // in UTF-8
    };
    // In "folders" the file name survives whole. In "long name" 200 letters cannot fit even with
    // the folders shortened, so the name is cut too, but its ending and the first folder's start
    // remain. Without a path, the end of the text gives way.
    const Case cases[] = {
        {"short", "VDB written to ", "/data/exp1", true, "VDB written to /data/exp1", ""},
        {"folders", saying, folders + "Gyro1-HDT.txt", false, saying, "/Gyro1-HDT.txt"},
        {"long name", saying, folders + longName, false, saying + "/fff", "nnn.txt"},
        {"no path", std::string(300, 'm'), "", false, "mmm", "m\u2026"},
    };
    // The cases run one after another on the same bar, so each message also has to replace the
    // text and tooltip of the one before.
    for (const int width : {1200, 900}) {
        bar.resize(width, 22);
        const QPoint message = bar.GetItemRect(0).center();
        // GetItemRect includes the border, which the text may not use.
        const int room = bar.GetItemRect(0).width() - CExtStatusBar::kPaneBorder;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            bar.SetFileMessageText(c.saying, c.path);
            // The full text stays available however much of it is shown.
            EXPECT_EQ(bar.GetMessageText(), c.saying + c.path);
            const QString shown = bar.GetShownMessageText();
            EXPECT_LE(Width(shown), room);
            EXPECT_TRUE(shown.startsWith(QString::fromStdString(c.start))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QString::fromStdString(c.end))) << shown.toStdString();
            // The ellipsis is there exactly when something was left out; a message that fits must
            // not get one.
            EXPECT_EQ(shown.contains(QChar(0x2026)), !c.whole) << shown.toStdString();
            EXPECT_EQ(bar.ToolTipAt(message).toStdString(),
                      c.whole ? "Message/progress pane" : c.saying + c.path);
        }
    }
}

// The message is fitted to the pane as it is now: set once, with the bar then made wider and narrower
// a pixel at a time, the pane keeps what is said and the path's file name whole, its folders giving
// way, and the text never runs past the pane, whatever the folders' names.
TEST_F(ExtStatusBar, AMessageKeepsItsFileNameWholeAtEveryWidthOfItsPane)
{
    bar.show();
    const QString saying =
        "Export incomplete, 1 minute could not be read (View > System errors), written to ";
    const QString name = "/Gyro1-HDT.txt";
    const QString deep = QString(40, 'a') + "/" + QString(40, 'b') + "/" + QString(40, 'c') + "/TxtExport";
    std::vector<int> widths;
    for (int width = 1000; width <= 1200; ++width) {
        widths.push_back(width);
    }
    widths.insert(widths.end(), widths.rbegin(), widths.rend());
    for (const QString& temporary : {"/tmp/a-Xy3kQz/", "/tmp/zennorith-mW9lIf/", "/var/tmp/q.Rt7pJd/"}) {
        // Set outside the loop over the widths, so only the resizing can make the bar fit the text
        // again.
        bar.SetFileMessageText(saying.toStdString(), (temporary + deep + name).toStdString());
        for (const int width : widths) {
            bar.resize(width, 22);
            const QString shown = bar.GetShownMessageText();
            SCOPED_TRACE(shown.toStdString());
            // Assertions rather than expectations, so the first bad width ends the test instead of
            // hundreds repeating it.
            ASSERT_LE(Width(shown), bar.GetItemRect(0).width() - CExtStatusBar::kPaneBorder);
            ASSERT_TRUE(shown.startsWith(saying));
            ASSERT_TRUE(shown.endsWith(name));
            // Even the widest bar here is too narrow for this message, so a text without an
            // ellipsis would be wrong.
            ASSERT_TRUE(shown.contains(QChar(0x2026)));
        }
    }
}

TEST_F(ExtStatusBar, ProgressInThePaneOfMessages)
{
    // Before the progress bar exists nothing changes.
    EXPECT_FALSE(bar.ShowProgress(true));
    EXPECT_FALSE(bar.IsProgressShown());
    ASSERT_TRUE(bar.Create());
    ASSERT_NE(bar.GetProgressCtrl(), nullptr);
    EXPECT_EQ(bar.GetProgressCtrl()->objectName(), "17234");
    // Needed for the check of isVisible() below: a Qt child is visible only when its parent is.
    bar.show();
    bar.SetProgressRange(0, 100);
    bar.SetProgressPos(0);
    EXPECT_FALSE(bar.ShowProgress(true));
    // Asked for a second time, it answers true because the first call has shown the bar.
    EXPECT_TRUE(bar.ShowProgress(true));
    EXPECT_TRUE(bar.GetProgressCtrl()->isVisible());
    const QRect pane = bar.GetItemRect(0);
    // One pixel is left free above and below: a pane at row 2 with height 20 gives row 3 and
    // height 18.
    EXPECT_EQ(bar.GetProgressCtrl()->geometry(), QRect(10, pane.top() + 1, 100, pane.height() - 2));
    bar.SetProgressStep(40);
    bar.StepProgress();
    bar.StepProgress();
    EXPECT_EQ(bar.GetProgressCtrl()->value(), 80);
    bar.StepProgress(); // past the end it starts over
    // 80 + 40 is 120, which passes the end at 100 by 20; the excess is kept rather than the
    // position going back to 0.
    EXPECT_EQ(bar.GetProgressCtrl()->value(), 20);
    EXPECT_TRUE(bar.ShowProgress(false));
    EXPECT_FALSE(bar.GetProgressCtrl()->isVisible());
}

TEST_F(ExtStatusBar, ResetPanesIsTheClosedRecording)
{
    // Odd colours and a text are set first, so that the reset has something to undo and something
    // to leave alone.
    bar.SetPaneColors(3, 1, 2);
    bar.SetPaneText(1, "AIS 5 min");
    bar.ResetPanes();
    const COLORREF face = GetSysColorRef(COLOR_BTNFACE);
    const COLORREF text = GetSysColorRef(COLOR_MENUTEXT);
    // Pane 0 has no colours to ask for, and pane 1 is checked by its text at the end.
    for (int pane : {2, 3, 4, 5}) {
        COLORREF background = 0, foreground = 0;
        ASSERT_TRUE(bar.GetPaneColors(pane, background, foreground));
        EXPECT_EQ(background, face) << pane;
        EXPECT_EQ(foreground, text) << pane;
    }
    EXPECT_EQ(minute.m_text, "Playback minute id");
    EXPECT_EQ(vessel.m_text, "Vessel IMO ID and Name");
    EXPECT_EQ(mode.m_text, "No database is opened");
    EXPECT_EQ(errors.m_value, 0);
    // The reset does not touch the text of pane 1: what was set before it is still there.
    EXPECT_EQ(ais.m_text, "AIS 5 min");
}
