/*
 * A digit window is followed from its size and fonts to its drawn values and tool tips. Events
 * store a value and, unless their command says to wait, draw it into a backing image, which a
 * later paint event copies to the screen. The tests therefore compare three things: the backing
 * image, the list of cells last drawn, and a grab of the whole widget. A small window class of its
 * own checks the backing image of the base without any digits.
 */
#include "instrument_window_test.h"
#include "modules/nmea/nmea_records.h"
#include "shell/frame/sys_command.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

using DigitView = InstrumentWindowTest;

TEST_F(DigitView, ThePreferredWidthHoldsTheCaptionAndIsAMultipleOfAHundred)
{
    struct Case
    {
        int laidOut;
        bool caption;
        int captionWidth;
        int width;
    };
    // The caption needs 40 pixels beyond its text: 300 + 40 = 340 rounds up to 400, although the
    // layout needs just 230. With a caption the width stops at 800, so 850 gives 800, but without
    // one it gives 900. An exact multiple stays as it is, and 301 goes up to 400.
    for (const Case& c : {Case{230, true, 300, 400}, Case{850, true, 300, 800}, Case{850, false, 0, 900},
                          Case{300, false, 0, 300}, Case{301, false, 0, 400}, Case{120, true, 900, 800},
                          Case{0, false, 0, 0}}) {
        EXPECT_EQ(CDigitView::PreferredWidth(c.laidOut, c.caption, c.captionWidth), c.width)
            << c.laidOut << " " << c.caption << " " << c.captionWidth;
    }
}

TEST_F(DigitView, AWindowAsksForItsLaidOutSizeAndFixesItsHeight)
{
    for (const bool caption : {false, true}) {
        CDigitView* window = OpenWindow("HDG", caption);
        ASSERT_NE(window, nullptr);
        const QSize size = window->GetPreferredSize();
        EXPECT_EQ(size.width() % 100, 0);
        EXPECT_EQ(window->GetMinWidth(), size.width());
        EXPECT_EQ(window->GetFixedHeight(), size.height());
        EXPECT_EQ(window->size(), size);
        // Three lines of the main font.
        EXPECT_EQ(size.height(), 3 * QFontMetrics(*window->GetMainFont()).height());
        if (caption) {
            // This holds as long as the caption text is at most 760 pixels wide, since a captioned
            // window is not made wider than 800.
            EXPECT_GE(size.width(), window->GetFrame()->GetCaptionTextExtent().width() + 40);
        }
    }
}

TEST_F(DigitView, SizeIndexesAreClampedAndPickTheFonts)
{
    CDigitView* window = OpenWindow("DPT");
    ASSERT_NE(window, nullptr);
    // Indexes outside 1 to 7 are pulled to the nearer end, 0 to 1 and 9 to 7.
    window->SetSizeIndex(0);
    EXPECT_EQ(window->GetPageState()->sizeIndex, 1);
    window->SetSizeIndex(9);
    EXPECT_EQ(window->GetPageState()->sizeIndex, 7);
    struct Case
    {
        int sizeIndex;
        int mainHeight;
        int smallHeight;
    };
    const DigitViewSettings& settings = window->GetPageState()->settings.digit;
    for (const Case& c : {Case{1, 16, 10}, Case{3, 27, 16}, Case{7, 55, 40}}) {
        window->SetSizeIndex(c.sizeIndex);
        // The main font is one size above the index and the small font one below, so indexes 1 to
        // 7 use the shared font sizes 0 to 8.
        const int main = c.sizeIndex + 1;
        const int small = c.sizeIndex - 1;
        EXPECT_EQ(window->GetMainFont(),
                  CBaseWnd::GetSharedFont(settings.fontFaceIndex, main, settings.bold));
        EXPECT_EQ(window->GetSmallFont(),
                  CBaseWnd::GetSharedFont(settings.fontFaceIndex, small, settings.bold));
        EXPECT_LE(QFontMetrics(*window->GetMainFont()).height(), c.mainHeight);
        // The lower bound is worked out in whole numbers, 27 * 3 / 4 = 20 for index 3, and keeps a
        // much smaller font from passing.
        EXPECT_GT(QFontMetrics(*window->GetMainFont()).height(), c.mainHeight * 3 / 4);
        EXPECT_LE(QFontMetrics(*window->GetSmallFont()).height(), c.smallHeight);
    }
    // A hand-edited face or size still gives the window fonts.
    window->GetPageState()->settings.digit.fontFaceIndex = 7;
    // Written straight into the page state, past the clamp of SetSizeIndex, so the getter has to
    // clamp for itself: 40 counts as 7 and gives main size 8, and face 7 falls back to face 1.
    window->GetPageState()->sizeIndex = 40;
    EXPECT_EQ(window->GetMainFont(), CBaseWnd::GetSharedFont(1, 8, settings.bold));
    EXPECT_TRUE(window->SupportsSysCommand(kScZoomUp));
    EXPECT_TRUE(window->SupportsSysCommand(kScCaption));
    EXPECT_TRUE(window->SupportsSysCommand(SC_RESTORE));
    EXPECT_FALSE(window->SupportsSysCommand(kScZoomMax));
    EXPECT_FALSE(window->SupportsSysCommand(kScFullScreen));
    EXPECT_FALSE(window->SupportsSysCommand(SC_SIZE));
}

TEST_F(DigitView, DataEventsDrawValuesIntoTheBackingImageAndNonShowEventsWait)
{
    CDigitView* window = OpenWindow("DPT");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Painted(*window), "Depth: ___._ m");
    const QImage blank = window->GetBackingImage().copy();
    NMEA_DPT_DATA dpt{};
    // Marks the depth as the one valid field of the sentence.
    dpt.valid = dpt.kDepth;
    dpt.depth = 6.0;

    dpt.depth = 7.0;
    window->OnEvent(SentenceEvent(types["DPT"], dpt).get());
    // A deep copy, which later drawing into the backing image cannot alter.
    const QImage drawn = window->GetBackingImage().copy();
    EXPECT_NE(drawn, blank);
    // Read from the last drawing, without causing a new one; the event alone must have put the
    // value there.
    EXPECT_EQ(Shown(window->GetDrawnCells()), "Depth: 007.0 m");
    // Stored, not drawn.
    dpt.depth = 8.0;
    auto quiet = SentenceEvent(types["DPT"], dpt);
    quiet->command = UPDATE_NON_SHOW;
    window->OnEvent(quiet.get());
    EXPECT_EQ(window->GetBackingImage(), drawn);
    EXPECT_EQ(Shown(window->GetDrawnCells()), "Depth: 007.0 m");
    // The next drawing shows it.
    EXPECT_EQ(Painted(*window), "Depth: 008.0 m");

    // A RESET without a value blanks and draws at once; an event nobody takes draws nothing.
    window->OnEvent(CommandEvent(RESET).get());
    EXPECT_EQ(Shown(window->GetDrawnCells()), "Depth: ___._ m");
    // Equality with the very first image proves that no pixel of the old digits is left behind.
    EXPECT_EQ(window->GetBackingImage(), blank);
    window->OnEvent(SentenceEvent(types["HDT"], NMEA_HDT_DATA{}).get());
    EXPECT_EQ(window->GetBackingImage(), blank);
    // SHOW redraws what the window holds.
    window->OnEvent(SentenceEvent(types["DPT"], dpt).get());
    window->OnEvent(CommandEvent(SHOW).get());
    EXPECT_EQ(Shown(window->GetDrawnCells()), "Depth: 008.0 m");
}

// A window of the base that draws a red square into its backing image outside any paint event and
// a blue overlay on top.
class BackedWindow : public CBaseWnd
{
public:
    using CBaseWnd::CBaseWnd;

    void DrawSquare()
    {
        QPainter painter(&GetBackingImage());
        painter.fillRect(QRect(10, 10, 20, 20), Qt::red);
        // The call just queues a repaint, so the painter has let go of the image by the time the
        // paint event reads it.
        update(QRect(10, 10, 20, 20));
    }

protected:
    void PaintOverlay(QPainter& painter, const QRect&) override
    {
        painter.fillRect(QRect(0, 0, 5, 5), Qt::blue);
    }
};

TEST_F(DigitView, WhatAWindowDrawsOutsideAPaintEventReachesTheGrab)
{
    BackedWindow window(nullptr);
    // The size comes first because the square is drawn into the backing image, which has the
    // window's size.
    window.resize(60, 40);
    window.SetBackingColor(Qt::white);
    window.DrawSquare();
    const QImage grab = window.grab().toImage();
    // The square covers pixels 10 to 29 and the overlay 0 to 4, so (20, 20) is red, (40, 20)
    // background and (2, 2) overlay.
    EXPECT_EQ(grab.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(grab.pixelColor(40, 20), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(2, 2), QColor(Qt::blue));
    // The overlay is painted over the copy on its way to the screen and never enters the backing
    // image.
    EXPECT_EQ(window.GetBackingImage().pixelColor(2, 2), QColor(Qt::white));
    // A larger window keeps the picture and fills the new part.
    window.SetBackingColor(Qt::yellow);
    window.resize(80, 40);
    EXPECT_EQ(window.GetBackingImage().size(), QSize(80, 40));
    EXPECT_EQ(window.GetBackingImage().pixelColor(20, 20), QColor(Qt::red));
    // Column 70 lies in the added strip, 60 to 79, and takes the colour set just before the
    // resize.
    EXPECT_EQ(window.GetBackingImage().pixelColor(70, 20), QColor(Qt::yellow));

    // The depth window's value, drawn by its event, is in the grab.
    CDigitView* depth = OpenWindow("DPT");
    ASSERT_NE(depth, nullptr);
    NMEA_DPT_DATA dpt{};
    dpt.valid = dpt.kDepth;
    dpt.depth = 123.4;
    depth->OnEvent(SentenceEvent(types["DPT"], dpt).get());
    const QImage before = depth->GetBackingImage().copy();
    const QImage shown = depth->grab().toImage();
    // This window adds no overlay, so its grab matches the backing image pixel for pixel.
    EXPECT_EQ(shown, before);
    EXPECT_EQ(Shown(depth->GetDrawnCells()), "Depth: 123.4 m");
}

TEST_F(DigitView, ToolTipsAnswerOverTheirReadouts)
{
    CDigitView* window = OpenWindow("DPT");
    ASSERT_NE(window, nullptr);
    const std::vector<CToolTipCtrl::Tool>& tools = window->GetToolTips().GetTools();
    ASSERT_FALSE(tools.empty());
    EXPECT_EQ(tools.front().text, "Depth, meters  (Channel DPT)");
    QHelpEvent over(QEvent::ToolTip, tools.front().rect.center(),
                    window->mapToGlobal(tools.front().rect.center()));
    // sendEvent delivers before it returns, so the tip's text can be checked on the next line.
    QApplication::sendEvent(window, &over);
    EXPECT_EQ(QToolTip::text(), "Depth, meters  (Channel DPT)");
    // Every layout put the tool over the readout, the first one too.
    for (const CToolTipCtrl::Tool& tool : tools) {
        EXPECT_EQ(tool.rect, tools.front().rect);
    }
    // Two pixels from the right edge and near the top no readout lies under the point, which gives
    // null and not the nearest tool.
    EXPECT_EQ(window->GetToolTips().ToolAt(QPoint(window->width() - 2, 1)), nullptr);
    // The tip is global to the application and would otherwise stay up for the next test.
    QToolTip::hideText();
}

} // namespace
