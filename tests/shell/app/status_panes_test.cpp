#include "core/ivdb.h"
#include "dialogs/idialogs.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "shell/program_road.h"
#include "shell/ruler/ruler.h"
#include "support/ui/importing_dialogs.h"

#include <QImage>
#include <algorithm>
#include <functional>

namespace {

class StatusPanes : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(&dialogs);
    }
    void Import()
    {
        Action(32788)->trigger();
        ASSERT_TRUE(IsOpen());
    }
    // The minute folder that holds the time, as playing there names it.
    std::string MinuteOf(CTimeValue time) const
    {
        int index = 0;
        std::uint32_t key = 0;
        CTimeValue begin;
        CTimeValue end;
        EXPECT_TRUE(root->GetVdb()->GetTimeTable()->Locate(time, index, key, begin, end));
        return MinuteDirectoryPath(key);
    }
    CTimeValue DataTime(double fraction) const
    {
        const CRulerModel& model = frame->GetRuler()->Model();
        return TimeValueInterpolate(model.GetDataStart(), model.GetDataEnd(), fraction);
    }

    ImportingDialogs dialogs{
        [this](DlgDatabaseImportData& data) { return !ImportSampleIntoStore(&data).empty(); }};
};

struct Jump
{
    const char* name;
    std::function<void(CTimeValue)> to;
};

TEST_F(StatusPanes, TheMinutePaneFollowsEveryJumpWhileStopped)
{
    Import();
    ASSERT_FALSE(Playing());
    const Jump jumps[] = {
        {"Set current playback time",
         [this](CTimeValue time) {
             dialogs.Answer(IDOK, DlgTimePosData{{}, {}, {}, time});
             Action(32794)->trigger();
         }},
        {"the ruler", [this](CTimeValue time) { frame->GetRuler()->Model().JumpTo(time, 2); }},
    };
    for (const Jump& jump : jumps) {
        for (const double fraction : {0.9, 0.1, 0.6}) {
            const CTimeValue time = DataTime(fraction);
            jump.to(time);
            EXPECT_EQ(PaneText(3), MinuteOf(time)) << jump.name << " to " << fraction;
            EXPECT_FALSE(Playing());
        }
    }
}

// The panes right of the message pane fit the bar only where the message pane gives way: each of them
// stays whole, the two-digit error count too, in a normal and in a maximised window.
TEST_F(StatusPanes, EveryPaneShowsItsWholeTextInANormalAndAMaximisedWindow)
{
    CExtStatusBar& bar = *frame->GetStatusBar();
    frame->SetStatusPane(4, "Fast mode, factor = 2(2.0)", {});
    frame->SetErrorCount(35, true);
    for (const bool maximised : {false, true}) {
        maximised ? frame->showMaximized() : frame->showNormal();
        Settle();
        // A vessel name as long as leaves half the message pane's width.
        int others = CExtStatusBar::kGripWidth;
        for (const int pane : {1, 3, 4, 5}) {
            others += bar.GetPaneWidth(pane) + CExtStatusBar::kPaneBorder + CExtStatusBar::kPaneGap;
        }
        const int vesselWidth = bar.width() - others - bar.GetPaneWidth(0) / 2 - CExtStatusBar::kPaneBorder;
        std::string vessel = "IMO 9876543 ";
        while (bar.fontMetrics().horizontalAdvance(QString::fromStdString(vessel + "N")) < vesselWidth) {
            vessel += 'N';
        }
        frame->SetVesselId(vessel);
        for (int pane = 1; pane < bar.GetPaneCount(); ++pane) {
            const QRect rect = bar.GetItemRect(pane);
            EXPECT_GE(rect.left(), 0) << pane << " maximised " << maximised;
            EXPECT_LE(rect.right(), bar.width() - 1) << pane << " maximised " << maximised;
            EXPECT_GE(rect.width(), bar.GetPaneWidth(pane) + CExtStatusBar::kPaneBorder) << pane;
        }
        // The count fits its pane, and its digits are drawn whole on the alarm's background: the
        // columns they ink inside the pane's border are as wide as the whole count.
        const QString digits = QStringLiteral("35");
        const QRect pane = bar.GetItemRect(5);
        EXPECT_LE(bar.fontMetrics().horizontalAdvance(digits), pane.width() - CExtStatusBar::kPaneBorder)
            << "maximised " << maximised;
        const QImage grab = bar.grab().toImage();
        const QRect count = pane.adjusted(2, 2, -2, -2).intersected(bar.rect());
        int left = count.right() + 1;
        int right = count.left() - 1;
        for (int x = count.left(); x <= count.right(); ++x) {
            for (int y = count.top(); y <= count.bottom(); ++y) {
                if (grab.pixelColor(x, y) != QColor(0xC0, 0x40, 0x40)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_GE(right - left + 1, bar.fontMetrics().tightBoundingRect(digits).width() - 1)
            << "maximised " << maximised;
    }
}

} // namespace
