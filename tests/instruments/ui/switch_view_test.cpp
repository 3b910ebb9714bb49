/*
 * Checks the window that shows logic sources as small switch pictures, with a title beside each or
 * as a bare grid. Open builds a channel over the sources, sets the titles flag and shows the
 * window; the tests then send it value and command events and look at cell positions, the cells
 * drawn last, or pixels of the backing image. Rows are numbered in the order of the logic sources.
 * The pictures come from one table that the windows share and hold for as long as they are shown.
 */
#include "field_window_test.h"
#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/string_indicator.h"
#include "instruments/ui/switch_states.h"
#include "instruments/ui/switch_view.h"
#include "shell/colors.h"

#include <map>
#include <set>

namespace {

// The disc colours of states 1, 2 and 9 in the table of switch states.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 192, 0);
const QColor kGrey(128, 128, 128);
// Where the pictures of the marked discs and of the cross have their colour.
const QPoint kDiscCentre(7, 7);
// The middle of a 30 by 15 picture, also the centre of the discs that have no mark beside them.
const QPoint kCrossCentre(15, 7);

class SwitchView : public FieldWindowTest
{
protected:
    void SetUp() override
    {
        FieldWindowTest::SetUp();
        // Two event types that differ in the kind of value: a source of the logic one becomes a
        // row, a source of the real one does not.
        logic = Type("Valve", VALUE_LOG);
        real = Type("Level", VALUE_DBL);
    }
    CSwitchView* Open(const std::vector<CESrc*>& sources, bool titles = true)
    {
        CChannel* channel = MakeChannel("SWITCH", sources);
        // The page state keeps the opposite of the argument, and it has to be set before the
        // window is shown so that the first layout follows it.
        channel->GetPageState().settings.switchHideTitles = !titles;
        return ShowWindowOf<CSwitchView>(channel, "SWITCH");
    }
    // How many pictures stand on each line, top to bottom.
    static std::vector<int> PicturesPerLine(const CSwitchView& window)
    {
        // Keyed by the pictures' y position; a map is sorted, so the counts come out from top to
        // bottom. A window without rows has -1 as its last visible row, and the loop does not run.
        std::map<int, int> lines;
        for (int row = window.GetFirstVisible(); row <= window.GetLastVisible(); ++row) {
            ++lines[window.GetStateCell(row).GetPosition().y()];
        }
        std::vector<int> counts;
        for (const auto& [y, count] : lines) {
            counts.push_back(count);
        }
        return counts;
    }
    // The rows whose titles the last painting drew.
    static std::vector<int> TitledRows(CSwitchView& window)
    {
        // Paints the window, so that the list of drawn cells belongs to its present state.
        window.grab();
        std::vector<int> rows;
        for (int row = 0; row < window.GetRowCount(); ++row) {
            for (const DrawnCell& cell : window.GetDrawnCells()) {
                // Cells are told apart by address, so a row's picture is not taken for its title.
                // The outer loop goes over the rows, which puts the result in row order whatever
                // the order of drawing.
                if (cell.cell == &window.GetTitleCell(row)) {
                    rows.push_back(row);
                }
            }
        }
        return rows;
    }
    // The pictures that a partial drawing draws, by row.
    static std::vector<int> PartialRows(CSwitchView& window)
    {
        std::vector<int> rows;
        // Here the drawn cells are the outer loop, so the rows come in the order in which they
        // were drawn.
        for (const DrawnCell& cell : PartialDrawing(window)) {
            for (int row = 0; row < window.GetRowCount(); ++row) {
                if (cell.cell == &window.GetStateCell(row)) {
                    rows.push_back(row);
                }
            }
        }
        return rows;
    }
    // Both ends are included: Range(0, 24) has 25 rows.
    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> rows;
        for (int row = first; row <= last; ++row) {
            rows.push_back(row);
        }
        return rows;
    }

    int logic = 0;
    int real = 0;
};

TEST_F(SwitchView, WithTitlesTwentyFiveRowsShowAndTheBarScrollsLineByLine)
{
    // One source more than the 25 rows that fit, so there is exactly one line to scroll.
    CSwitchView* window = Open(NewSources(logic, 26));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetRowCount(), 26);
    EXPECT_EQ(window->GetFirstVisible(), 0);
    EXPECT_EQ(window->GetLastVisible(), 24);
    EXPECT_EQ(window->GetScrollMaximum(), 1);
    CVertScrollBar& bar = window->GetScrollBar();
    EXPECT_TRUE(bar.IsBarShown());
    EXPECT_TRUE(window->GetStyle() & CBaseWnd::WS_VSCROLL);
    // The bar counts rows from 0 to 25 with a page of 25, so its furthest position is 25 - 25 + 1
    // = 1, the scroll maximum above.
    EXPECT_EQ(bar.GetScrollInfo().minimum, 0);
    EXPECT_EQ(bar.GetScrollInfo().maximum, 25);
    EXPECT_EQ(bar.GetScrollInfo().page, 25u);
    EXPECT_EQ(TitledRows(*window), Range(0, 24));
    // The bar stands at the right edge, as wide as the desktop's bars, and the width asked for holds it.
    EXPECT_EQ(bar.width(), GetSystemMetrics().vScrollWidth);
    EXPECT_EQ(bar.geometry().right(), window->width() - 1);
    // The part without the bar is a multiple of 100 wide, so the remainder is the width of the
    // bar.
    EXPECT_EQ(window->GetPreferredSize().width() % 100, GetSystemMetrics().vScrollWidth);

    bar.Scroll(SB_LINEDOWN);
    EXPECT_EQ(window->GetFirstVisible(), 1);
    EXPECT_EQ(window->GetLastVisible(), 25);
    EXPECT_EQ(bar.GetScrollInfo().position, 1);
    EXPECT_EQ(TitledRows(*window), Range(1, 25));
    // The topmost row of the picture is the first shown.
    EXPECT_EQ(window->GetTitleCell(1).GetPosition().y(), CIndicator::kFlowTopMargin);
    // The window already stands at its last position, and a further line down changes nothing.
    bar.Scroll(SB_LINEDOWN);
    EXPECT_EQ(window->GetFirstVisible(), 1);
    bar.Scroll(SB_TOP);
    EXPECT_EQ(TitledRows(*window), Range(0, 24));
}

TEST_F(SwitchView, WithoutTitlesThePicturesFormASquareGridAndNeverScroll)
{
    // The number of columns is the whole part of the square root: 10 gives 3 columns, so three
    // full lines and one picture left over; 2 and 3 give a single column; 26 gives 5 columns, five
    // full lines and one left over.
    const struct
    {
        int sources;
        std::vector<int> lines;
    } cases[] = {
        {10, {3, 3, 3, 1}},
        {2, {1, 1}},
        {3, {1, 1, 1}},
        {26, {5, 5, 5, 5, 5, 1}},
    };
    for (const auto& c : cases) {
        CSwitchView* window = Open(NewSources(logic, c.sources), false);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(PicturesPerLine(*window), c.lines) << c.sources;
        EXPECT_EQ(window->GetLastVisible(), c.sources - 1);
        // 26 sources would need the bar with titles on; the grid shows all of them at once.
        EXPECT_FALSE(window->GetScrollBar().IsBarShown()) << c.sources;
        EXPECT_FALSE(window->GetStyle() & CBaseWnd::WS_VSCROLL);
        EXPECT_TRUE(TitledRows(*window).empty());
    }
}

TEST_F(SwitchView, TheDefaultStatesShowRedOnGreenOffAndUndefined)
{
    const std::vector<CESrc*> sources = NewSources(logic, 4);
    // A state number that the table does not have shows the undefined picture.
    sources[3]->GetSwitchSettings()->stateOnePicture = 99;
    CSwitchView* window = Open(sources);
    ASSERT_NE(window, nullptr);
    // No value has arrived yet, and the default picture for that is the undefined one.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(PictureColour(*window, window->GetStateCell(row), kCrossCentre), Qt::black) << row;
    }
    window->OnEvent(ValueOf(sources[0], 1).get());
    window->OnEvent(ValueOf(sources[1], 0).get());
    // A logic value that is neither 0 nor 1 shows the undefined picture too.
    window->OnEvent(ValueOf(sources[2], 7).get());
    // The value 1 picks the source's own picture number 99, which the table answers with state 0.
    window->OnEvent(ValueOf(sources[3], 1).get());
    EXPECT_EQ(PictureColour(*window, window->GetStateCell(0), kDiscCentre), kRed);
    EXPECT_EQ(PictureColour(*window, window->GetStateCell(1), kDiscCentre), kGreen);
    EXPECT_EQ(PictureColour(*window, window->GetStateCell(2), kCrossCentre), Qt::black);
    EXPECT_EQ(PictureColour(*window, window->GetStateCell(3), kCrossCentre), Qt::black);
    // Cyan is left out: the window's background shows in the corners.
    const QColor background = ToQColor(DigitViewSettings().background);
    // These two corners are cyan in the stored picture, so the background colour here shows that
    // cyan is not painted.
    EXPECT_EQ(PictureColour(*window, window->GetStateCell(0), {0, 0}), background);
    EXPECT_EQ(PictureColour(*window, window->GetStateCell(0), {29, 14}), background);
}

TEST_F(SwitchView, ResetShowsEveryNoDataPicture)
{
    const std::vector<CESrc*> sources = NewSources(logic, 3);
    for (CESrc* source : sources) {
        // State 9 has a grey disc, which cannot be mistaken for the black of the default picture.
        source->GetSwitchSettings()->noDataPicture = 9;
    }
    CSwitchView* window = Open(sources);
    ASSERT_NE(window, nullptr);
    // Two rows get a value and the third does not, so the RESET is tried on both kinds of row.
    window->OnEvent(ValueOf(sources[0], 1).get());
    window->OnEvent(ValueOf(sources[1], 0).get());
    window->OnEvent(CommandEvent(RESET).get());
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(PictureColour(*window, window->GetStateCell(row), {15, 7}), kGrey) << row;
        // The picture, not the no-value mark.
        EXPECT_EQ(window->GetStateCell(row).GetMark(), CellMark::Value);
    }
}

TEST_F(SwitchView, AnEventNotShownWaitsForTheNextPartialDrawingWhichDrawsItsRowAlone)
{
    const std::vector<CESrc*> sources = NewSources(logic, 4);
    CSwitchView* window = Open(sources);
    ASSERT_NE(window, nullptr);
    // Fills the backing image with the pictures as they are before the event, black at the centre
    // in row 2.
    window->grab();
    window->OnEvent(ValueOf(sources[2], 1, UPDATE_NON_SHOW).get());
    EXPECT_EQ(window->GetPendingRow(), 2);
    // Not drawn yet.
    const QPoint centre = window->GetStateCell(2).GetPosition() + kCrossCentre;
    EXPECT_EQ(window->GetBackingImage().pixelColor(centre), Qt::black);
    // The waiting row is drawn by itself and the wait ends with it. With nothing waiting, the next
    // partial drawing takes all four rows.
    EXPECT_EQ(PartialRows(*window), std::vector<int>{2});
    EXPECT_EQ(window->GetPendingRow(), -1);
    EXPECT_EQ(PartialRows(*window), Range(0, 3));
    // An event shown draws its row at once.
    window->OnEvent(ValueOf(sources[1], 1).get());
    // Read from the backing image with no painting asked for in between, so the event itself must
    // have drawn the row.
    EXPECT_EQ(window->GetBackingImage().pixelColor(window->GetStateCell(1).GetPosition() + kDiscCentre),
              kRed);
}

TEST_F(SwitchView, TheTitlesCommandTwiceReturnsToTheFirstLayoutWithItsCheckMarkAndFlag)
{
    CSwitchView* window = Open(NewSources(logic, 4));
    ASSERT_NE(window, nullptr);
    CChannel* channel = window->GetChannel();
    const QRect first = window->GetStateCell(3).GetRect();
    const QSize size = window->size();
    // The menu is built anew for each look, since its check mark shows the state at that moment.
    auto menu = ContextMenu(*window);
    ASSERT_NE(Item(*menu, CSwitchView::kSubChannelTitles), nullptr);
    EXPECT_EQ(Item(*menu, CSwitchView::kSubChannelTitles)->text(), "Sub channel &titles");
    EXPECT_TRUE(Item(*menu, CSwitchView::kSubChannelTitles)->isChecked());

    // Sent to the frame, as a menu choice would be, so the way from the frame to the view is
    // tested as well.
    window->GetFrame()->OnCommand(CSwitchView::kSubChannelTitles);
    EXPECT_TRUE(channel->GetPageState().settings.switchHideTitles);
    EXPECT_FALSE(Item(*ContextMenu(*window), CSwitchView::kSubChannelTitles)->isChecked());
    // Four pictures form a grid of two by two.
    EXPECT_EQ(PicturesPerLine(*window), (std::vector<int>{2, 2}));
    EXPECT_NE(window->size(), size);

    window->GetFrame()->OnCommand(CSwitchView::kSubChannelTitles);
    EXPECT_FALSE(channel->GetPageState().settings.switchHideTitles);
    EXPECT_TRUE(Item(*ContextMenu(*window), CSwitchView::kSubChannelTitles)->isChecked());
    // The same row, cell and window size as before the first command: switching back must leave
    // nothing of the grid layout behind.
    EXPECT_EQ(window->GetStateCell(3).GetRect(), first);
    EXPECT_EQ(window->size(), size);
}

TEST_F(SwitchView, EachRowHasATipOverItsPictureAndOneOverItsTitle)
{
    CSwitchView* window = Open(NewSources(logic, 3));
    ASSERT_NE(window, nullptr);
    window->GetPreferredSize();
    // A row has two ids, 2 + 2 * row for its picture and 3 + 2 * row for its title. Id 5 gives (5
    // - 2) / 2 = 1 in integers and is odd: the title of row 1.
    EXPECT_EQ(ToolIds(*window), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    for (const CToolTipCtrl::Tool& tool : window->GetToolTips().GetTools()) {
        const int row = (tool.id - 2) / 2;
        EXPECT_EQ(tool.text, "Valve");
        EXPECT_EQ(tool.rect, tool.id % 2 == 0 ? window->GetStateCell(row).GetRect()
                                              : window->GetTitleCell(row).GetRect());
    }
    window->OnSubChannelTitles();
    // Without titles just the even ids remain, and they keep their numbers.
    EXPECT_EQ(ToolIds(*window), (std::vector<int>{2, 4, 6}));
}

TEST_F(SwitchView, OnlyLogicSourcesAreRowsAndEventsOfOthersAreRefused)
{
    // The real source stands first, so the valve is second among the sources and yet row 0.
    CESrc* level = NewSource(real);
    CESrc* valve = NewSource(logic);
    CSwitchView* window = Open({level, valve});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetRowCount(), 1);
    EXPECT_EQ(window->FindSource(valve), 0);
    EXPECT_EQ(window->FindSource(level), -1);
    EXPECT_FALSE(window->UpdateFromRecord(ValueOf(level, 1).get()));
    // A refused event must not leave a row waiting to be drawn.
    EXPECT_EQ(window->GetPendingRow(), -1);
    EXPECT_TRUE(window->UpdateFromRecord(ValueOf(valve, 1).get()));
    // An event of the row's source with a value of another kind is refused too.
    auto other = ValueOf(valve, 1);
    // The event still comes from the valve but now names the real type, so matching the source
    // alone is not enough to accept it.
    other->address.eventType = real;
    EXPECT_FALSE(window->UpdateFromRecord(other.get()));

    CSwitchView* empty = Open({NewSource(real), NewSource(real)});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetRowCount(), 0);
    EXPECT_EQ(empty->GetLastVisible(), -1);
    EXPECT_FALSE(empty->UpdateFromRecord(ValueOf(level, 1).get()));
    // The comma makes the painting happen first; the cells are read from that painting.
    EXPECT_TRUE(Shown((empty->grab(), empty->GetDrawnCells())).empty());
}

TEST_F(SwitchView, TheWindowsShareOneTableOfPictures)
{
    CSwitchStates& states = CSwitchView::States();
    // The counts below are relative to this one, so the test does not rely on the table having no
    // users at the start.
    const int before = states.GetUsers();
    CSwitchView* first = Open(NewSources(logic, 1));
    CSwitchView* second = Open(NewSources(logic, 1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(states.GetUsers(), before + 2);
    // Hiding a window ends its use of the pictures.
    first->GetChannel()->ShowWindow(false);
    EXPECT_EQ(states.GetUsers(), before + 1);
    // The second window must still have its pictures after the first has given them up.
    EXPECT_EQ(PictureColour(*second, second->GetStateCell(0), kCrossCentre), Qt::black);
    second->GetChannel()->ShowWindow(false);
    EXPECT_EQ(states.GetUsers(), before);
}

} // namespace
