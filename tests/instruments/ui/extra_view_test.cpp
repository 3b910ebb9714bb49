/*
 * A window listing data fields is tested, where logic fields carry a picture in front of their
 * readout. Events for logic fields repaint the picture at once, while real values are stored until
 * a full drawing. The windows share one table of pictures that is loaded with the first user and
 * released with the last. Scrolling, sorting and the tool tips are checked by line number, since
 * pictures and readouts are looked up by the line they belong to.
 */
#include "field_window_test.h"
#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/extra_view.h"
#include "instruments/ui/switch_states.h"

namespace {

// Both points count from the top left corner of a picture, not of the window.
const QPoint kDiscCentre(7, 7);
const QPoint kCrossCentre(15, 7);

class ExtraView : public FieldWindowTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it connects the dispatcher and registers the window classes that
        // the tests open.
        FieldWindowTest::SetUp();
        logic = Type("Valve", VALUE_LOG);
        real = Type("Level", VALUE_DBL, 1);
    }

    int logic = 0;
    int real = 0;
};

TEST_F(ExtraView, OnlyLogicFieldsHaveAPictureAndAFloatWaitsForTheNextFullDrawing)
{
    CESrc* level = NewSource(real);
    CESrc* valve = NewSource(logic);
    CExtraView* window = OpenOn<CExtraView>("EXTRA", {level, valve});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetReadoutCount(), 2);
    EXPECT_EQ(window->GetPicture(0), nullptr);
    ASSERT_NE(window->GetPicture(1), nullptr);
    const CBitmapIndicator& picture = *window->GetPicture(1);
    // In front of its readout, centred on it.
    EXPECT_LT(picture.GetRect().right(), window->GetReadout(1)->GetRect().left());
    // One pixel of difference is allowed because the centre of a rectangle is rounded to whole
    // pixels.
    EXPECT_LE(std::abs(picture.GetRect().center().y() - window->GetReadout(1)->GetRect().center().y()), 1);
    EXPECT_EQ(PictureColour(*window, picture, kCrossCentre), Qt::black);
    const std::string before = PaintedLines(*window)[0];

    window->OnEvent(ValueOf(level, 2.5).get());
    // The line of the real field still starts as it did before the event, without its 2.5.
    EXPECT_EQ(Shown(window->GetDrawnCells()).substr(0, before.size()), before);
    window->OnEvent(ValueOf(valve, 1).get());
    // Read from the backing image and not from a grab, so the event itself must have drawn the red
    // disc.
    EXPECT_EQ(window->GetBackingImage().pixelColor(picture.GetPosition() + kDiscCentre), QColor(255, 0, 0));
    // Drawing the picture of one line must not bring up the waiting value of another.
    EXPECT_EQ(Shown(window->GetDrawnCells()).find("2.5"), std::string::npos);
    window->OnEvent(CommandEvent(SHOW).get());
    EXPECT_NE(Shown(window->GetDrawnCells()).find("2.5"), std::string::npos);
}

TEST_F(ExtraView, TheDefaultStatesShowRedOnGreenOffAndUndefinedAndResetUndefined)
{
    const std::vector<CESrc*> valves = NewSources(logic, 3);
    CExtraView* window = OpenOn<CExtraView>("EXTRA", valves);
    ASSERT_NE(window, nullptr);
    window->OnEvent(ValueOf(valves[0], 1).get());
    window->OnEvent(ValueOf(valves[1], 0).get());
    // A value of 7 is neither on nor off and gets the picture of the undefined state.
    window->OnEvent(ValueOf(valves[2], 7).get());
    EXPECT_EQ(PictureColour(*window, *window->GetPicture(0), kDiscCentre), QColor(255, 0, 0));
    EXPECT_EQ(PictureColour(*window, *window->GetPicture(1), kDiscCentre), QColor(0, 192, 0));
    EXPECT_EQ(PictureColour(*window, *window->GetPicture(2), kCrossCentre), Qt::black);

    valves[0]->GetSwitchSettings()->noDataPicture = 11;
    window->OnEvent(CommandEvent(RESET).get());
    EXPECT_EQ(PictureColour(*window, *window->GetPicture(0), {15, 7}), QColor(0, 0, 0));
    EXPECT_EQ(PictureColour(*window, *window->GetPicture(1), kCrossCentre), Qt::black);
}

TEST_F(ExtraView, TwoWindowsShareThePicturesWhichGoWithTheSecond)
{
    CSwitchStates& states = CExtraView::States();
    // The table belongs to the class and not to a window, so this also needs the windows of
    // earlier tests to be gone.
    EXPECT_FALSE(states.IsLoaded());
    CExtraView* first = OpenOn<CExtraView>("EXTRA", NewSources(logic, 1));
    CExtraView* second = OpenOn<CExtraView>("EXTRA", NewSources(logic, 1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(states.GetUsers(), 2);
    // The switch windows keep a table of their own.
    EXPECT_NE(&states, &CSwitchStates::Shared());
    // Hiding the channel's window gives up one of the two uses; the second window must still find
    // its pictures.
    first->GetChannel()->ShowWindow(false);
    EXPECT_TRUE(states.IsLoaded());
    EXPECT_EQ(PictureColour(*second, *second->GetPicture(0), kCrossCentre), Qt::black);
    second->GetChannel()->ShowWindow(false);
    EXPECT_FALSE(states.IsLoaded());
}

TEST_F(ExtraView, ScrollingFortyFieldsLeavesNoTipOfAHiddenLine)
{
    std::vector<CESrc*> sources;
    // Even lines are logic fields and odd lines real ones, 40 in all, more than the 25 lines the
    // window shows.
    for (int i = 0; i < 20; ++i) {
        sources.push_back(NewSource(logic));
        sources.push_back(NewSource(real));
    }
    CExtraView* window = OpenOn<CExtraView>("EXTRA", sources);
    ASSERT_NE(window, nullptr);
    const auto expected = [](int first, int last) {
        std::vector<int> ids;
        for (int i = first; i <= last; ++i) {
            if (i % 2 == 0) {
                ids.push_back(2 * i + 2);
            }
            ids.push_back(2 * i + 3);
        }
        return ids;
    };
    EXPECT_EQ(ToolIds(*window), expected(0, 24));
    window->GetScrollBar().Scroll(SB_PAGEDOWN);
    // The page stops at 40 - 25 = 15, so that the last line stands at the bottom and no empty
    // lines follow.
    EXPECT_EQ(window->GetFirstVisible(), 15);
    EXPECT_EQ(ToolIds(*window), expected(15, 39));
    for (const CToolTipCtrl::Tool& tool : window->GetToolTips().GetTools()) {
        const int line = (tool.id - 2) / 2;
        const QRect rect =
            tool.id % 2 == 0 ? window->GetPicture(line)->GetRect() : window->GetReadout(line)->GetRect();
        EXPECT_EQ(tool.rect, rect) << tool.id;
        EXPECT_EQ(tool.text, sources[std::size_t(line)]->GetParent()->GetFullName(true, true, true, true));
    }
    window->GetScrollBar().Scroll(SB_LINEUP);
    EXPECT_EQ(ToolIds(*window), expected(14, 38));
}

TEST_F(ExtraView, ItsMenuSortsAndGraysTheFilter)
{
    CExtraView* window = OpenOn<CExtraView>("EXTRA", {NewSource(real), NewSource(logic)});
    ASSERT_NE(window, nullptr);
    auto menu = ContextMenu(*window);
    ASSERT_NE(Item(*menu, CFieldView::kSortNames), nullptr);
    EXPECT_FALSE(Item(*menu, CFieldView::kSetupFilter)->isEnabled());
    window->GetFrame()->OnCommand(CFieldView::kSortNames);
    // "Level" before "Valve" either way; the picture stays with its field.
    EXPECT_EQ(window->GetPicture(0), nullptr);
    EXPECT_NE(window->GetPicture(1), nullptr);
    // The menu is built anew because the first one was filled before the command. The temporary
    // menu owns the item, so the item must be used within this expression.
    EXPECT_TRUE(Item(*ContextMenu(*window), CFieldView::kSortNames)->isChecked());
}

TEST_F(ExtraView, WithoutFieldsItShowsThePlaceholderAlone)
{
    CExtraView* window = OpenOn<CExtraView>("EXTRA", {NewSource(Type("Nothing", VALUE_UND))});
    ASSERT_NE(window, nullptr);
    // The placeholder is itself a readout, so a count of 1 does not prove that there is a field.
    ASSERT_EQ(window->GetReadoutCount(), 1);
    EXPECT_EQ(window->GetPicture(0), nullptr);
    EXPECT_EQ(PaintedLines(*window), std::vector<std::string>{"No any data fields:  No any data fields"});
}

} // namespace
