/*
 * Checks the map windows by sending them synthetic AIS events and reading back the targets they
 * hold, the plan they laid out, the texts they drew and the pixels of a grabbed image. The fixture
 * opens a window of fixed size on a channel with three targets and the own vessel, and feeds it
 * one position report from each. The plan and the drawn texts describe the last paint, so a test
 * must cause a paint before it reads them. Paint counts are compared as before and after values,
 * which tells commands that repaint from those that only change the stored targets.
 */
#include "ais_window_test.h"

#include "core/page_view_data.h"
#include "modules/ais/ui/map_table_view.h"
#include "modules/ais/ui/map_view.h"

#include <QFontMetrics>
#include <QScrollBar>

namespace {

using Texts = std::vector<std::string>;

// Pixels are compared with these colours for exact equality, so a blended edge pixel matches none
// of them.
const QColor kBackground(238, 238, 255);
const QColor kRing(170, 170, 170);
const QColor kOwnRow(204, 204, 204);

class AisMapView : public AisWindowTest
{
protected:
    // The window of the key on a channel of the three targets, its client size as given.
    template <class Window> Window* ShowMap(const std::string& key, QSize size = {300, 300})
    {
        // The own vessel's MMSI is among the channel's sources, but whether the window has an own
        // vessel to draw depends on a report from it having arrived.
        CChannel* channel = MakeVesselChannel({219000001, 219000002, 219000003, kOwnMmsi});
        auto* window = Show<Window>(key, channel);
        if (window) {
            // The frame is fitted after the view has its new size, and pending events are then
            // delivered, so that callers read settled sizes and paint counts. A null window is
            // passed on, and callers assert on it.
            window->resize(size);
            window->GetFrame()->FitToView();
            QApplication::processEvents();
        }
        return window;
    }

    // The own vessel heading east at 10 knots and three targets within three miles; the first is
    // named after its index element.
    void Feed(CMapView& window, int command = UPDATE)
    {
        // The event is held in a variable because the name has to be on its source's parent before
        // the window sees the message. At 59.52 degrees north against the own 59.5, this target is
        // 0.02 * 60 = 1.2 nautical miles north. The second is about 1.5 miles east and the third
        // about 1.9 miles south-west, all inside the default range of 5.
        std::unique_ptr<CEvent> named = Message(Report(219000001, 59.52, 10.2, 5, 180, 1), command);
        named->source->GetParent()->SetName("NORDIC STAR");
        window.OnEvent(named.get());
        window.OnEvent(Message(Report(219000002, 59.5, 10.25, 0, 0, 2), command).get());
        window.OnEvent(Message(Report(219000003, 59.47, 10.18, 12, 315, 3), command).get());
        window.OnEvent(Message(Report(kOwnMmsi, 59.5, 10.2, 10, 90, 4), command).get());
    }

    static int Advance(const QFont& font, const char* text)
    {
        return QFontMetrics(font).horizontalAdvance(QString::fromLatin1(text));
    }
    static QImage Grab(QWidget& window) { return window.grab().toImage(); }

    // Whether a pixel of the colour lies in the square of the radius about the point.
    static bool Near(const QImage& image, QPoint at, int radius, const QColor& colour)
    {
        // Both bounds are inclusive, so a radius of 2 searches 5 by 5 pixels, enough to meet a dot
        // of a dotted line whose exact phase is not known. Points outside the image are skipped,
        // so the square may overlap an edge.
        for (int y = at.y() - radius; y <= at.y() + radius; ++y) {
            for (int x = at.x() - radius; x <= at.x() + radius; ++x) {
                if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
    // Finds the first drawn text equal to the whole given string, or null if the last paint drew
    // none. The result points into the window's own list, so fetch it again after another paint.
    static const CMapView::DrawnText* Drawn(const CMapView& window, const std::string& text)
    {
        for (const CMapView::DrawnText& drawn : window.GetDrawnTexts()) {
            if (drawn.text == text) {
                return &drawn;
            }
        }
        return nullptr;
    }
};

TEST_F(AisMapView, WithoutAnOwnVesselOnlyTheBackgroundIsDrawn)
{
    auto* map = ShowMap<CMapView>("AISM");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->findChildren<QScrollBar*>().isEmpty());
    // The report is stored although there is no own vessel to place it against, so the blank image
    // below is not due to an empty target list.
    map->OnEvent(Message(Report(219000001, 59.5, 10.2, 5, 90, 1)).get());
    EXPECT_EQ(map->GetTargets().GetCount(), 1u);
    const QImage image = Grab(*map);
    ASSERT_EQ(image.size(), QSize(300, 300));
    // Each differing pixel adds one, over all 300 * 300 = 90000 of them. The size check above
    // comes first, because on a scaled display the image would not have that many.
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            other += image.pixelColor(x, y) != kBackground;
        }
    }
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(map->GetPlan().hasOwnVessel);
    EXPECT_TRUE(map->GetDrawnTexts().empty());
}

TEST_F(AisMapView, TheOwnVesselAndThreeTargetsOnThePlan)
{
    auto* map = ShowMap<CMapView>("AISM");
    ASSERT_NE(map, nullptr);
    Feed(*map);
    const QImage image = Grab(*map);
    const AisPlan& plan = map->GetPlan();
    ASSERT_TRUE(plan.hasOwnVessel);
    EXPECT_EQ(plan.frame.centre, 150);
    EXPECT_DOUBLE_EQ(map->GetRange(), 5);

    EXPECT_EQ(image.pixelColor(1, 1), kBackground);
    EXPECT_EQ(image.pixelColor(298, 298), kBackground);
    EXPECT_EQ(image.pixelColor(150, 220), kBackground);
    // Dotted rings: the outer one's left and top, the inner one's right.
    EXPECT_TRUE(Near(image, {plan.rings[0].left, 150}, 2, kRing));
    EXPECT_TRUE(Near(image, {150, plan.rings[0].top}, 2, kRing));
    EXPECT_TRUE(Near(image, {plan.rings[3].right - 1, 150}, 2, kRing));
    // The own circle and its vector to the east, black.
    EXPECT_EQ(image.pixelColor(142, 150), Qt::black);
    // The own circle has a radius of 8 pixels: 150 - 8 = 142 is black both to the left and above.
    // The centre stays background, so the circle is hollow and the vector does not cover its
    // middle.
    EXPECT_EQ(image.pixelColor(150, 142), Qt::black);
    EXPECT_EQ(image.pixelColor(170, 150), Qt::black);
    EXPECT_EQ(image.pixelColor(150, 150), kBackground);

    const CMapView::DrawnText* range = Drawn(*map, "Range: 5.0 NM");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->rect, QRect(5, 0, 95, 20));
    ASSERT_EQ(plan.targets.size(), 3u);
    // Only the first target's source was given a name; the other two are labelled with their MMSI.
    const Texts labels = {plan.targets[0].labelText, plan.targets[1].labelText, plan.targets[2].labelText};
    EXPECT_EQ(labels, (Texts{"NORDIC STAR", "219000002", "219000003"}));
    for (const AisPlanTarget& target : plan.targets) {
        const CMapView::DrawnText* label = Drawn(*map, target.labelText);
        ASSERT_NE(label, nullptr) << target.labelText;
        EXPECT_EQ(label->rect.topLeft(), QPoint(target.label.x, target.label.y));
        // A target's circle is one pixel smaller than the own one, with radius 7. Its leftmost
        // point is probed because no target here moves due west, so a black pixel there belongs to
        // the circle and not to a vector.
        EXPECT_EQ(image.pixelColor(target.position.x - 7, target.position.y), Qt::black) << target.labelText;
        EXPECT_EQ(image.pixelColor(target.position.x, target.position.y), kBackground) << target.labelText;
    }
    // North of the own vessel, east, and south-west of it.
    EXPECT_LT(plan.targets[0].position.y, 150);
    // Pixel rows grow downwards, so a smaller y is further north and a larger one further south.
    EXPECT_GT(plan.targets[1].position.x, 150);
    EXPECT_GT(plan.targets[2].position.y, 150);
    EXPECT_LT(plan.targets[2].position.x, 150);
}

TEST_F(AisMapView, TheTableModeListsTheTargetsRightAlignedAtTheTop)
{
    auto* map = ShowMap<CMapTableView>("AISMT", {700, 300});
    ASSERT_NE(map, nullptr);
    // The table's columns line up; the plan's font is proportional.
    EXPECT_EQ(Advance(map->GetTableFont(), "iiii"), Advance(map->GetTableFont(), "WWWW"));
    EXPECT_LT(Advance(map->GetPlanFont(), "iiii"), Advance(map->GetPlanFont(), "WWWW"));
    Feed(*map);
    const QImage image = Grab(*map);
    const AisPlan& plan = map->GetPlan();
    ASSERT_TRUE(plan.table);
    EXPECT_EQ(plan.lineHeight, QFontMetrics(map->GetTableFont()).height());

    const CMapView::DrawnText* header = Drawn(*map, FormatAisTableHeader(4));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->rect.top(), 0);
    // Left plus width is used because QRect::right() is one less than that sum.
    EXPECT_EQ(header->rect.left() + header->rect.width(), 700);
    ASSERT_EQ(plan.rows.size(), 4u);
    const CMapView::DrawnText* own = Drawn(*map, plan.rows[0].text);
    ASSERT_NE(own, nullptr);
    // The header takes the first line, so row i starts at (i + 1) line heights: the own vessel,
    // row 0, at one and the last target, row 3, at four.
    EXPECT_EQ(own->rect.top(), plan.lineHeight);
    EXPECT_EQ(own->rect.left() + own->rect.width(), 700);
    int shaded = 0;
    for (int y = own->rect.top(); y <= own->rect.bottom(); ++y) {
        for (int x = own->rect.left(); x <= own->rect.right(); ++x) {
            shaded += image.pixelColor(x, y) == kOwnRow;
        }
    }
    // The glyphs cover part of the shading, so only more than half of the row's area is required
    // to have the colour.
    EXPECT_GT(shaded, own->rect.width() * own->rect.height() / 2);
    const CMapView::DrawnText* last = Drawn(*map, plan.rows[3].text);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->rect.top(), 4 * plan.lineHeight);
    EXPECT_EQ(image.pixelColor(last->rect.left() - 1, last->rect.top() + 1), kBackground);
}

TEST_F(AisMapView, CommandsEmptyAndRepaintAndUpdateNonShowDoesNotRepaint)
{
    auto* map = ShowMap<CMapView>("AISM");
    ASSERT_NE(map, nullptr);
    int painted = map->GetPlansDrawn();
    // The silent update stores all four vessels. Events are processed before the count is
    // compared, so a repaint that was merely queued would show up too.
    Feed(*map, UPDATE_NON_SHOW);
    QApplication::processEvents();
    EXPECT_EQ(map->GetPlansDrawn(), painted);
    EXPECT_EQ(map->GetTargets().GetCount(), 4u);

    for (const int code : {SHOW, STOP_PLAY}) {
        // No events are processed between the command and the check, so the paint has to happen
        // inside OnEvent. The plan lists three targets where the store holds four, as the own
        // vessel is kept apart.
        map->OnEvent(Command(code, 5).get());
        EXPECT_GT(map->GetPlansDrawn(), painted) << code;
        EXPECT_EQ(map->GetPlan().targets.size(), 3u) << code;
        painted = map->GetPlansDrawn();
    }
    map->OnEvent(Message(Report(219000002, 59.5, 10.3, 0, 0, 6)).get());
    EXPECT_GT(map->GetPlansDrawn(), painted);

    painted = map->GetPlansDrawn();
    // After these two commands the store is empty, yet nothing was painted, so the window goes on
    // showing the earlier picture.
    map->OnEvent(Command(POS, 6).get());
    map->OnEvent(Command(START_PLAY, 6).get());
    QApplication::processEvents();
    EXPECT_EQ(map->GetPlansDrawn(), painted);
    EXPECT_EQ(map->GetTargets().GetCount(), 0u);

    for (const int code : {RESET, JUMP}) {
        // The window is filled again for each code, since the previous command emptied it. The
        // paint count is read after feeding, because the updates themselves repaint.
        Feed(*map);
        painted = map->GetPlansDrawn();
        map->OnEvent(Command(code, 7).get());
        EXPECT_EQ(map->GetTargets().GetCount(), 0u) << code;
        EXPECT_GT(map->GetPlansDrawn(), painted) << code;
        EXPECT_FALSE(map->GetPlan().hasOwnVessel) << code;
    }
}

TEST_F(AisMapView, RangeThroughTheChildFrameKeepsTheIndexInThePage)
{
    auto* map = ShowMap<CMapView>("AISM");
    ASSERT_NE(map, nullptr);
    Feed(*map);
    CChildWnd* child = map->GetFrame();
    PAGE_VIEW_DATA& page = map->GetChannel()->GetPageState();
    EXPECT_EQ(page.settings.map, 5);

    const auto menu = ContextMenu(*map);
    QAction* range = Item(*menu, CChildWnd::kMapRange);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->text(), "&Range");
    EXPECT_TRUE(range->isEnabled());
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(range);
    // The item must not be first, as the next checks read the action before it.
    ASSERT_GT(at, 0);
    EXPECT_TRUE(actions[at - 1]->isSeparator());
    EXPECT_EQ(GetCommandId(actions[at - 1]), 0xF00F);
    // The item's state is read from a newly built menu, where the unavailable dialog leaves it
    // disabled. The set is cleared before the command opens the dialog below.
    dialogs.unavailable.insert(1379);
    EXPECT_FALSE(Item(*ContextMenu(*map), CChildWnd::kMapRange)->isEnabled());
    dialogs.unavailable.clear();

    dialogs.Answer(IDCANCEL, DlgMapScaleData{8});
    child->OnCommand(CChildWnd::kMapRange);
    EXPECT_EQ(page.settings.map, 5);
    EXPECT_DOUBLE_EQ(map->GetRange(), 5);

    const int painted = map->GetPlansDrawn();
    dialogs.Answer(IDOK, DlgMapScaleData{2});
    child->OnCommand(CChildWnd::kMapRange);
    ASSERT_EQ(dialogs.calls, (std::vector<std::string>{"MapScale", "MapScale"}));
    // The second dialog still starts from 5, which shows that the 8 chosen in the cancelled one
    // was not kept.
    EXPECT_EQ(dialogs.Given<DlgMapScaleData>(1).index, 5);
    EXPECT_EQ(page.settings.map, 2);
    EXPECT_DOUBLE_EQ(map->GetRange(), 0.5);
    QApplication::processEvents();
    EXPECT_GT(map->GetPlansDrawn(), painted);
    EXPECT_NE(Drawn(*map, "Range: 0.5 NM"), nullptr);
}

TEST_F(AisMapView, AStoredRangeIndexOutsideTheTableShowsTheDefaultRange)
{
    CChannel* channel = MakeVesselChannel({kOwnMmsi});
    // The index has to be stored before the window is shown, so that the window starts with it.
    channel->GetPageState().settings.map = 12;
    auto* map = Show<CMapView>("AISM", channel);
    ASSERT_NE(map, nullptr);
    EXPECT_DOUBLE_EQ(map->GetRange(), 5);
    dialogs.Answer(IDOK, DlgMapScaleData{0});
    map->GetFrame()->OnCommand(CChildWnd::kMapRange);
    // The dialog is offered the default index 5 and not the stored 12. Accepting index 0 then
    // replaces the 12 in the page and gives 0.1 miles, so zero counts as a real choice.
    EXPECT_EQ(dialogs.Given<DlgMapScaleData>(0).index, 5);
    EXPECT_EQ(channel->GetPageState().settings.map, 0);
    EXPECT_DOUBLE_EQ(map->GetRange(), 0.1);
}

} // namespace
