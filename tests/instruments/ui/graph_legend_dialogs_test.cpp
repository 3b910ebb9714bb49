/*
 * Tests the two graph legends: the dialog that stays beside a multi-trace graph, and the pop-up of
 * a single-trace graph. The first is driven through the graph's legend command and its row
 * controls, and the tests follow a change from a control into the source's graph settings and on
 * to the drawn picture. The second is filled through its members before it is shown, and is then
 * checked through its controls, mouse events and pixels.
 */
#include "graph_test_support.h"

#include "core/format_typed_value.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/properties/dlg_graph_legend.h"
#include "dialogs/properties/dlg_legend_ex.h"
#include "shell/control_test_support.h"
#include "shell/controls/color_static.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The multi-trace graph windows over the program's own dialogs.
class GraphLegends : public StaticGraphWindowTest
{
protected:
    void SetUp() override
    {
        StaticGraphWindowTest::SetUp();
        // Done after the base set-up so that the program's dialogs are the ones in force when a
        // test opens its window.
        SetDialogs(&program);
    }
    void TearDown() override
    {
        // `program` is a member of this fixture, so the base's dialogs are put back before it goes
        // away.
        SetDialogs(&dialogs);
        StaticGraphWindowTest::TearDown();
    }
    // Gives the source's own settings, not a copy: tests set them up through this and also read
    // back what the legend wrote. The source must have graph settings.
    static CGraphSettings& Options(CESrc* source) { return *source->GetGraphSettings(); }
    static CDlgLegendEx& Legend(CMultyGraphView& view)
    {
        // The cast is to a reference, so a legend of another type throws std::bad_cast instead of
        // giving null.
        return dynamic_cast<CDlgLegendEx&>(*view.GetLegend());
    }
    template <class T> static T* Row(CDlgLegendEx& legend, int first, int row)
    {
        // The controls of a row are numbered from the first row's id: the tick box of row 3 is
        // 1220 + 3 = 1223.
        return legend.Item<T>(first + row);
    }
    static int Count(CMultyGraphView& view, QColor colour)
    {
        const QImage image = view.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Only exact matches count, so pixels blended with the background are left out.
                count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
            }
        }
        return count;
    }

    CAppDialogs program;
};

TEST_F(GraphLegends, TwelveSourcesShowTenRowsAndUntickingHidesATrace)
{
    std::vector<Line> lines;
    for (int sub = 1; sub <= 12; ++sub) {
        CESrc* source = Source(depth, sub);
        Options(source).colour = std::int32_t(RGB(0, 0, 255));
        // Each trace climbs to a different height, 10 for the first and 120 for the twelfth, so
        // they do not cover one another completely.
        lines.push_back({source, {{10000, 0}, {90000, 10.0 * sub}}});
    }
    // The fourth source, shown in row 3, is the only red one; its pixels tell whether that single
    // trace is drawn.
    CESrc* red = lines[3].source;
    Options(red).colour = std::int32_t(RGB(255, 0, 0));
    CMultyGraphView* view = OpenStatic(lines);
    ASSERT_NE(view, nullptr);
    CDlgLegendEx& legend = Legend(*view);
    EXPECT_FALSE(legend.IsShown());
    EXPECT_TRUE(program.IsAvailable(250));

    view->OnCommand(CGraphView::kLegend);
    ASSERT_TRUE(legend.IsShown());
    for (int row = 0; row < CDlgLegendEx::kRowCount; ++row) {
        const std::string name =
            lines[std::size_t(row)].source->GetFullName(true, true, true, true, true, true);
        EXPECT_EQ(Row<QLabel>(legend, 1198, row)->text().toStdString(), name);
        EXPECT_TRUE(Row<QLabel>(legend, 1198, row)->isVisible());
        EXPECT_TRUE(Row<QCheckBox>(legend, 1220, row)->isChecked());
    }
    // Ten rows use the ids 1198 to 1207, so 1208 would be the next name label.
    EXPECT_EQ(legend.findChild<QWidget*>("1208"), nullptr) << "no eleventh row";

    // Red has to be there first, or finding none after the click would prove nothing.
    ASSERT_GT(Count(*view, Qt::red), 0);
    Row<QCheckBox>(legend, 1220, 3)->click();
    // The flag is the reverse of the tick: a cleared box means hidden.
    EXPECT_TRUE(Options(red).hiddenInGraph);
    EXPECT_EQ(Count(*view, Qt::red), 0) << "the trace went at once";
    EXPECT_GT(Count(*view, Qt::blue), 0);

    // The same command hides and shows the legend in turn.
    view->OnCommand(CGraphView::kLegend);
    EXPECT_FALSE(legend.IsShown());
    view->OnCommand(CGraphView::kLegend);
    EXPECT_FALSE(Row<QCheckBox>(legend, 1220, 3)->isChecked()) << "the tick survives closing";
    Row<QCheckBox>(legend, 1220, 3)->click();
    EXPECT_FALSE(Options(red).hiddenInGraph);
    EXPECT_GT(Count(*view, Qt::red), 0);
}

TEST_F(GraphLegends, RowsShowValuesAndLayers)
{
    CESrc* deep = Source(depth, 1);
    CESrc* counted = Source(count, 2);
    Options(counted).layer = 3;
    CMultyGraphView* view =
        OpenStatic({{deep, {{10000, 12.5}, {90000, 1}}}, {counted, {{50000, 7}, {90000, 8}}}});
    ASSERT_NE(view, nullptr);
    CDlgLegendEx& legend = Legend(*view);
    view->OnCommand(CGraphView::kLegend);
    // Two sources fill rows 0 and 1; the controls of the other rows exist but stay hidden.
    for (int row = 2; row < CDlgLegendEx::kRowCount; ++row) {
        EXPECT_FALSE(Row<QWidget>(legend, 1188, row)->isVisible()) << row;
        EXPECT_FALSE(Row<QWidget>(legend, 1240, row)->isVisible()) << row;
    }
    // Going to the end first and then back to 20000 checks that values follow the position
    // backwards too. The first source then shows 12.5 from its sample at 10000, while the second
    // has nothing before 50000.
    view->OnEvent(Command(POS, 90000).get());
    view->OnEvent(Command(POS, 20000).get());
    const double shown = 12.5;
    EXPECT_EQ(Row<QLineEdit>(legend, 1230, 0)->text().toStdString(), FormatTypedValue(depth, &shown, false));
    EXPECT_FALSE(Row<QLineEdit>(legend, 1230, 0)->text().isEmpty());
    EXPECT_EQ(Row<QLineEdit>(legend, 1230, 1)->text(), "") << "no value before its first sample";
    // At 60000 the latest sample of the second source is the one at 50000, hence 7.
    view->OnEvent(Command(POS, 60000).get());
    EXPECT_EQ(Row<QLineEdit>(legend, 1230, 1)->text(), "7");

    view->OnCommand(CGraphView::kLegend);
    view->OnCommand(CGraphView::kLegend); // shown again: the layers are read afresh
    // The label runs one behind the stored number: layer 3 reads "layer 2".
    EXPECT_EQ(Row<QComboBox>(legend, 1240, 1)->currentText(), "layer 2");
    EXPECT_EQ(Row<QComboBox>(legend, 1240, 0)->currentText(), "layer A");
    QComboBox* layer = Row<QComboBox>(legend, 1240, 0);
    layer->setCurrentIndex(4);
    // Qt sends activated only for a choice by the user, so after setCurrentIndex the test has to
    // emit it itself.
    emit layer->activated(4);
    EXPECT_EQ(Options(deep).layer, 4);
    EXPECT_TRUE(view->FindLayer(4)->m_active) << "the window ranged its layers again";

    auto* active = legend.Item<QComboBox>(CDlgLegendEx::kActiveLayerId);
    active->setCurrentIndex(3);
    emit active->activated(3);
    EXPECT_EQ(view->GetCurrentTraceKey(), 3);

    legend.reject(); // Escape only hides it
    EXPECT_FALSE(legend.IsShown());
    // The view must be able to show the legend again after the dialog was rejected, so its own
    // idea of whether it is shown has to follow.
    view->OnCommand(CGraphView::kLegend);
    EXPECT_TRUE(legend.IsShown());
}

// The single-trace graph's legend, shown as the pop-up it is.
TEST(GraphLegend, ClosesOnlyOnAClickOutside)
{
    CDlgGraphLegend legend;
    legend.m_title = "Depth";
    legend.m_xName = "Time";
    legend.m_xUnit = "hh:mm:ss";
    legend.m_yName = "Data";
    legend.m_dataColor = RGB(255, 0, 0);
    legend.m_absentColor = RGB(0, 255, 0);
    legend.m_areaColor = RGB(0, 0, 255);
    legend.m_emptyColor = RGB(255, 255, 255);
    legend.show();
    ASSERT_TRUE(legend.isVisible());
    EXPECT_TRUE(legend.windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(legend.Item<QLineEdit>(1110)->text(), "Depth");
    EXPECT_EQ(legend.Item<QLineEdit>(1109)->text(), "hh:mm:ss");
    EXPECT_FALSE(legend.Item<QLineEdit>(1106)->isEnabled());
    EXPECT_EQ(legend.Item<CColorStatic>(1111)->GetBkColor(), RGB(255, 0, 0));
    EXPECT_EQ(legend.Item<CColorStatic>(1114)->GetBkColor(), RGB(255, 255, 255));
    const auto* absent = legend.Item<CColorStatic>(1112);
    // Without m_hatchAbsent the absent colour fills the swatch.
    EXPECT_FALSE(absent->IsHatched());
    EXPECT_EQ(absent->GetBkColor(), RGB(0, 255, 0));
    // m_showAreaRow was left at its default, so the area controls stay hidden although an area
    // colour was given.
    EXPECT_FALSE(legend.GetDlgItem(1113)->isVisible()) << "no area row";
    EXPECT_FALSE(legend.GetDlgItem(1115)->isVisible());

    // Neither a press nor a release within the legend's own area may close it.
    SendMouse(legend, QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(legend, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
    EXPECT_TRUE(legend.isVisible()) << "a click inside keeps it";
    // Positions are relative to the legend, so a negative x and a y beyond its height lie outside.
    SendMouse(legend, QEvent::MouseButtonPress, QPoint(-5, legend.height() + 5));
    EXPECT_FALSE(legend.isVisible());
    // Closing by a click outside ends the dialog with the OK result, not as a cancel.
    EXPECT_EQ(legend.result(), kIdOk);

    CDlgGraphLegend hatched;
    hatched.m_absentColor = RGB(0, 255, 0);
    hatched.m_emptyColor = RGB(255, 255, 255);
    hatched.m_hatchAbsent = true;
    hatched.m_showAreaRow = true;
    hatched.show();
    const auto* stale = hatched.Item<CColorStatic>(1112);
    EXPECT_TRUE(stale->IsHatched());
    // With hatching the colours change places: the absent colour goes to the lines and the empty
    // colour becomes the background.
    EXPECT_EQ(stale->GetHatchColor(), RGB(0, 255, 0));
    EXPECT_EQ(stale->GetBkColor(), RGB(255, 255, 255));
    EXPECT_TRUE(hatched.GetDlgItem(1113)->isVisible());
    // Releasing the right button outside closes it as well, not only a press.
    SendMouse(hatched, QEvent::MouseButtonRelease, QPoint(hatched.width() + 3, 2), Qt::RightButton);
    EXPECT_FALSE(hatched.isVisible());
}

// The absent swatch as drawn: with hatching, lines of the absent colour running down to the right
// every eight pixels over the empty-area colour, as the graph draws absent data; else the absent
// colour alone.
TEST(GraphLegend, TheAbsentSwatchShowsHowTheGraphDrawsAbsentData)
{
    const QColor absentColour(0, 255, 0);
    const QColor emptyColour(255, 255, 255);
    for (const bool hatch : {true, false}) {
        SCOPED_TRACE(hatch);
        CDlgGraphLegend legend;
        legend.m_absentColor = RGB(0, 255, 0);
        legend.m_emptyColor = RGB(255, 255, 255);
        legend.m_hatchAbsent = hatch;
        legend.show();
        const QImage swatch = legend.GetDlgItem(1112)->grab().toImage();
        // An empty image would let the loops below run zero times and pass without checking a
        // pixel.
        ASSERT_FALSE(swatch.isNull());
        for (int y = 0; y < swatch.height(); ++y) {
            for (int x = 0; x < swatch.width(); ++x) {
                // A pixel is on a line when y - x is a multiple of eight, such as (3, 3) or (3,
                // 11). Right of the diagonal the remainder may be negative, which does no harm as
                // it is only compared with zero.
                const bool onLine = (y - x) % 8 == 0;
                // The condition groups as (!hatch || onLine), so without hatching every pixel must
                // have the absent colour. ASSERT stops at the first wrong pixel, which avoids a
                // message for each one.
                ASSERT_EQ(swatch.pixelColor(x, y), !hatch || onLine ? absentColour : emptyColour)
                    << x << "," << y;
            }
        }
    }
}

} // namespace
