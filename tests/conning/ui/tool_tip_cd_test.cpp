/*
 * Checks when a tooltip's popup appears, what text it carries and when it goes. The fixture shows
 * a window and gives the tooltip two overlapping areas. Each timing test feeds mouse positions
 * through RelayEvent and moves a fake clock with At, which also polls the tooltip, so delays are
 * checked to the millisecond without waiting.
 */
#include "conning/ui/tool_tip_cd.h"

#include "support/fake_clock.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

// A tooltip over a shown window, on a clock the test moves.
class ToolTipCD : public testing::Test
{
protected:
    void SetUp() override
    {
        owner.resize(300, 200);
        owner.show();
        ASSERT_TRUE(tooltip.Create());
        tooltip.AddTool(1, QRect(0, 0, 100, 100), "first");
        tooltip.AddTool(2, QRect(50, 50, 100, 100), "second");
    }

    // Sets the clock to an absolute time, not a step: At(300) and then At(500) ends at 500, not
    // 800.
    void At(int milliseconds)
    {
        clock.steady = std::chrono::milliseconds(milliseconds);
        tooltip.Poll();
    }

    // The tooltip's initializer uses the window and the clock, so both must stay declared above
    // it.
    QWidget owner;
    FakeClock clock;
    CToolTipCD tooltip{&owner, clock};
};

TEST_F(ToolTipCD, TheTextShowsHalfASecondAfterTheMouseEnteredBelowTheCursor)
{
    tooltip.RelayEvent({10, 10}, false);
    At(499);
    EXPECT_FALSE(tooltip.IsShown());
    At(500);
    ASSERT_TRUE(tooltip.IsShown());
    EXPECT_EQ(tooltip.GetText(), "first");
    EXPECT_EQ(tooltip.GetPopupGeometry().topLeft(), owner.mapToGlobal(QPoint(10, 10)) + QPoint(0, 21));
    EXPECT_GT(tooltip.GetPopupGeometry().width(), 4);
}

TEST_F(ToolTipCD, MovingInsideTheAreaDoesNotRestartTheDelayLeavingAndComingBackDoes)
{
    tooltip.RelayEvent({10, 10}, false);
    At(300);
    tooltip.RelayEvent({40, 40}, false);
    At(500);
    EXPECT_TRUE(tooltip.IsShown());

    tooltip.RelayEvent({250, 10}, false);
    EXPECT_FALSE(tooltip.IsShown());
    EXPECT_TRUE(tooltip.GetLastArea().isNull());
    At(600);
    // The delay counts afresh from this re-entry at 600, so it ends at 1100.
    tooltip.RelayEvent({10, 10}, false);
    At(1099);
    EXPECT_FALSE(tooltip.IsShown());
    At(1100);
    EXPECT_TRUE(tooltip.IsShown());
}

TEST_F(ToolTipCD, TheTextGoesAfterThirtyTicksOrWhenTheMouseLeaves)
{
    tooltip.RelayEvent({10, 10}, false);
    At(500);
    // Shown at 500, the text lasts thirty ticks of 100 ms, up to 3500.
    At(3499);
    EXPECT_TRUE(tooltip.IsShown());
    At(3500);
    EXPECT_FALSE(tooltip.IsShown());
    EXPECT_EQ(tooltip.GetText(), "");

    // Going out and in again starts a new delay at 3500, which ends at 4000.
    tooltip.RelayEvent({250, 10}, false);
    tooltip.RelayEvent({10, 10}, false);
    At(4000);
    ASSERT_TRUE(tooltip.IsShown());
    tooltip.MouseLeft();
    At(4100);
    EXPECT_FALSE(tooltip.IsShown());

    // A mouse that left before the delay ended shows nothing.
    tooltip.RelayEvent({250, 10}, false);
    tooltip.RelayEvent({10, 10}, false);
    tooltip.MouseLeft();
    At(5000);
    EXPECT_FALSE(tooltip.IsShown());
}

TEST_F(ToolTipCD, AClickHidesTheTextUntilTheMouseLeavesTheArea)
{
    tooltip.RelayEvent({10, 10}, false);
    At(500);
    tooltip.RelayEvent({10, 10}, true);
    EXPECT_FALSE(tooltip.IsShown());
    EXPECT_FALSE(tooltip.IsDelayRunning());
    tooltip.RelayEvent({20, 20}, false);
    At(2000);
    EXPECT_FALSE(tooltip.IsShown());
}

TEST_F(ToolTipCD, OverlappingAreasShowTheFirstAdded)
{
    // This point lies in both areas; (120, 120) below lies only in the second.
    tooltip.RelayEvent({75, 75}, false);
    At(500);
    EXPECT_EQ(tooltip.GetText(), "first");
    tooltip.RelayEvent({120, 120}, false);
    At(1000);
    EXPECT_EQ(tooltip.GetText(), "second");
}

TEST_F(ToolTipCD, AreasAreChangedByTheirKey)
{
    // Key 1 now has two areas, at indexes 0 and 2. Renaming and removing by key reach only the
    // first match, and the unknown key 9 changes nothing.
    tooltip.AddTool(1, QRect(200, 0, 10, 10), "again");
    tooltip.SetToolText("renamed", 1);
    tooltip.SetToolText("nobody", 9);
    EXPECT_EQ(tooltip.GetTools()[0].text, "renamed");
    EXPECT_EQ(tooltip.GetTools()[2].text, "again");
    tooltip.RemoveTool(1);
    tooltip.RemoveTool(9);
    ASSERT_EQ(tooltip.GetTools().size(), 2u);
    EXPECT_EQ(tooltip.GetTools()[1].text, "again");
    tooltip.RemoveAllTools();
    EXPECT_TRUE(tooltip.GetTools().empty());
}

} // namespace
