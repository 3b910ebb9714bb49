/*
 * Tests a slider with two thumbs that mark a range, first through its model and then through the
 * widget. The model turns presses, moves and arrow keys into a new left and right value and
 * reports changes through a callback with a code; the widget passes that code on as a signal with
 * its control id. Pixels and values are tied together by the layout, so the fixtures choose sizes
 * and limits at which one pixel is one unit. Limits, range and layout have to be set before any
 * drag is meaningful, and the codes raised by that setup are cleared.
 */
#include "shell/colors.h"
#include "shell/control_test_support.h"
#include "shell/controls/range_slider.h"

#include <functional>

namespace {

using Model = CRangeSliderModel;

// A 120 x 20 slider: thumbs 15 wide, a track of 90 pixels over 0 to 90, so a pixel is one unit;
// the range 10 to 50 puts the left thumb's hit rectangle at 11..22 (centre 17), the right
// thumb's at 66..77 (centre 72) and the bar between them at 24..64 (centre 44).
struct SliderFixture
{
    // Declared before the model, whose callback writes into it.
    std::vector<int> codes;
    Model model{[this](int code) { codes.push_back(code); }};

    SliderFixture()
    {
        // Limits come first, because SetRange cuts its values to the limits in force.
        model.SetMinMax(0, 90);
        model.SetRange(10, 50);
        model.Layout(QSize(120, 20));
        // Drops whatever the setup reported, so a case sees its own codes alone.
        codes.clear();
    }
    // Presses at `from`, moves through each x at the same height and releases. The release is sent
    // even if the press hit nothing, so no case ends in the middle of a drag.
    void Drag(QPoint from, std::initializer_list<int> toX)
    {
        model.Press(from);
        for (const int x : toX) {
            model.Move(QPoint(x, from.y()));
        }
        model.Release();
    }
};

// One row of the table: what is done to a fresh fixture, then the range and the exact sequence of
// codes expected.
struct OperationCase
{
    const char* operation;
    std::function<void(SliderFixture&)> run;
    double left;
    double right;
    std::vector<int> codes;
};

TEST(RangeSlider, OperationsGiveRangeAndCodes)
{
    // Values beyond a limit are cut to it, with one code per end changed. The order of the codes
    // counts: a range wholly below the limits reports 0 and then 1, one wholly above reports 1 and
    // then 0. With Shift an arrow moves the right end alone, and its code is 0.
    const OperationCase cases[] = {
        {"limits reversed", [](SliderFixture& f) { f.model.SetMinMax(90, 0); }, 10, 50, {}},
        {"left below min", [](SliderFixture& f) { f.model.SetRange(-5, 50); }, 0, 50, {0}},
        {"right above max", [](SliderFixture& f) { f.model.SetRange(10, 100); }, 10, 90, {1}},
        {"both below min", [](SliderFixture& f) { f.model.SetRange(-5, -2); }, 0, 0, {0, 1}},
        {"both above max", [](SliderFixture& f) { f.model.SetRange(95, 100); }, 90, 90, {1, 0}},
        {"limits narrowed", [](SliderFixture& f) { f.model.SetMinMax(20, 40); }, 20, 40, {0, 1}},
        {"left thumb dragged",
         [](SliderFixture& f) {
             // From the centre 17 to 37 is 20 pixels, so the left value goes from 10 to 30.
             f.Drag({17, 9}, {37});
         },
         30,
         50,
         {0}},
        {"left thumb held off its centre",
         [](SliderFixture& f) {
             // Held 3 pixels right of its centre, the thumb still moves by the 20 pixels dragged
             // instead of jumping to the pointer.
             f.Drag({20, 9}, {40});
         },
         30,
         50,
         {0}},
        {"left thumb past the right",
         [](SliderFixture& f) {
             // The left thumb stops at the right value, 50; it neither passes it nor pushes it
             // along.
             f.Drag({17, 9}, {80});
         },
         50,
         50,
         {0}},
        {"left thumb past min",
         [](SliderFixture& f) {
             f.Drag({17, 9}, {0});
         },
         0,
         50,
         {0}},
        {"right thumb dragged",
         [](SliderFixture& f) {
             f.Drag({72, 9}, {92});
         },
         10,
         70,
         {1}},
        {"right thumb not moved",
         [](SliderFixture& f) {
             f.Drag({72, 9}, {72});
         },
         10,
         50,
         {0}},
        {"right thumb past max",
         [](SliderFixture& f) {
             f.Drag({72, 9}, {200});
         },
         10,
         90,
         {1}},
        {"right thumb past the left",
         [](SliderFixture& f) {
             f.Drag({72, 9}, {20});
         },
         10,
         10,
         {1}},
        {"bar dragged",
         [](SliderFixture& f) {
             // Ten pixels give nine units on the first move of the bar, 10 to 19; both ends move
             // by the same amount.
             f.Drag({44, 10}, {54});
         },
         19,
         59,
         {2}},
        {"bar against min",
         [](SliderFixture& f) {
             // At a limit the bar stops as a whole, so the range keeps its length of 40.
             f.Drag({44, 10}, {0});
         },
         0,
         40,
         {2}},
        {"bar against max",
         [](SliderFixture& f) {
             f.Drag({44, 10}, {200});
         },
         50,
         90,
         {2}},
        {"bar moved twice",
         [](SliderFixture& f) {
             // The first move gives 19 to 59 and the next ten pixels a full ten units, 29 to 69.
             // Each move reports once.
             f.Drag({44, 1}, {54, 64});
         },
         29,
         69,
         {2, 2}},
        {"press beside the thumbs",
         [](SliderFixture& f) {
             // x 5 lies left of the left thumb's rectangle, which starts at 11, so nothing is
             // grabbed and the move is ignored.
             f.Drag({5, 9}, {40});
         },
         10,
         50,
         {}},
        {"Left", [](SliderFixture& f) { f.model.Key(Qt::Key_Left, false); }, 9, 49, {2}},
        {"Right", [](SliderFixture& f) { f.model.Key(Qt::Key_Right, false); }, 11, 51, {2}},
        {"Shift+Left", [](SliderFixture& f) { f.model.Key(Qt::Key_Left, true); }, 10, 49, {0}},
        {"Shift+Right", [](SliderFixture& f) { f.model.Key(Qt::Key_Right, true); }, 10, 51, {0}},
        {"Left at min",
         [](SliderFixture& f) {
             // The range already touches the limit. It is not shortened by the step, but the key
             // still reports its code.
             f.model.SetRange(0, 40);
             f.model.Key(Qt::Key_Left, false);
         },
         0,
         40,
         {2}},
        {"Right at max",
         [](SliderFixture& f) {
             f.model.SetRange(50, 90);
             f.model.Key(Qt::Key_Right, false);
         },
         50,
         90,
         {2}},
        {"Shift+Left down to the left end",
         [](SliderFixture& f) {
             // Two steps bring the right end from 12 to 10, where it meets the left end; the other
             // two change nothing and report all the same.
             f.model.SetRange(10, 12);
             for (int i = 0; i < 4; ++i) {
                 f.model.Key(Qt::Key_Left, true);
             }
         },
         10,
         10,
         {0, 0, 0, 0}},
        {"Shift+Right up to max",
         [](SliderFixture& f) {
             f.model.SetRange(10, 89);
             for (int i = 0; i < 3; ++i) {
                 f.model.Key(Qt::Key_Right, true);
             }
         },
         10,
         90,
         {0, 0, 0}},
        // A slider narrower than its two thumbs has no track to measure by.
        {"drag without a track",
         [](SliderFixture& f) {
             // Two thumbs of 15 need 30 pixels and the slider has 20, so the track length would be
             // negative.
             f.model.Layout(QSize(20, 20));
             f.Drag(f.model.LeftThumbRect().center(), {15});
         },
         10,
         50,
         {}},
        {"keys without a track",
         [](SliderFixture& f) {
             // Exactly two thumbs wide, which leaves a track of zero pixels.
             f.model.Layout(QSize(30, 20));
             f.model.Key(Qt::Key_Right, false);
             f.model.Key(Qt::Key_Left, true);
         },
         10,
         50,
         {}},
        {"keys while min equals max",
         [](SliderFixture& f) {
             // The limits squeeze the range 10 to 50 into the single value 5, right end first.
             // Both codes come from that; the key adds none.
             f.model.SetMinMax(5, 5);
             f.model.Key(Qt::Key_Right, false);
         },
         5,
         5,
         {1, 0}},
    };
    for (const OperationCase& c : cases) {
        // A new fixture for each row, so ranges and codes do not build up.
        SliderFixture f;
        c.run(f);
        EXPECT_DOUBLE_EQ(f.model.GetLeft(), c.left) << c.operation;
        EXPECT_DOUBLE_EQ(f.model.GetRight(), c.right) << c.operation;
        EXPECT_EQ(f.codes, c.codes) << c.operation;
        EXPECT_FALSE(f.model.IsTracking()) << c.operation;
    }
}

TEST(RangeSlider, ReversedLimitsAreSwapped)
{
    // The limits are exchanged, not refused.
    SliderFixture f;
    f.model.SetMinMax(10, 0);
    EXPECT_EQ(f.model.GetMin(), 0);
    EXPECT_EQ(f.model.GetMax(), 10);
}

TEST(RangeSlider, ValuesMapToPixelsOfTheTrack)
{
    SliderFixture f;
    f.model.SetMinMax(0, 3);
    // 100 - 2 * 15 leaves 70 pixels for 3 units, that is 23.33 pixels a unit, rounded to the
    // nearest pixel.
    f.model.Layout(QSize(100, 20)); // thumbs 15, track 70
    EXPECT_EQ(f.model.ThumbWidth(), 15);
    EXPECT_EQ(f.model.TrackLength(), 70);
    EXPECT_EQ(f.model.ValueToPixel(0), 0);
    EXPECT_EQ(f.model.ValueToPixel(1), 23); // 23.33
    EXPECT_EQ(f.model.ValueToPixel(1.5), 35);
    EXPECT_EQ(f.model.ValueToPixel(2), 47); // 46.67
    EXPECT_EQ(f.model.ValueToPixel(3), 70);
    // The right thumb stands one thumb width further right than its value.
    EXPECT_EQ(f.model.RightThumbRect().left(), 15 + 70 + 1);
}

struct SliderWindow
{
    CRangeSlider slider;
    // Code and control id of each signal, in order.
    std::vector<std::pair<int, int>> received;
    std::vector<std::pair<double, double>> seen; // the values the receiver read at each signal

    SliderWindow()
    {
        // The object name is the source of the id in the signals.
        slider.setObjectName("1006");
        // 120 - 2 * 18 leaves 84 pixels, and the limits 0 to 84 below make a pixel one unit again.
        slider.resize(120, 24); // thumbs 18, track 84
        // The values are read inside the handler, so `seen` shows what the slider held at the
        // moment of each signal, not at the end.
        QObject::connect(&slider, &CRangeSlider::RangeChanged, [this](int code, int id) {
            received.emplace_back(code, id);
            seen.emplace_back(slider.GetLeft(), slider.GetRight());
        });
        slider.show();
        slider.SetMinMax(0, 84);
        slider.SetRange(20, 60);
        slider.grab(); // the thumbs take presses where they were last painted
        received.clear();
        seen.clear();
    }
};

TEST(RangeSlider, SignalsCarryTheCodeAndControlIdAfterTheChange)
{
    SliderWindow w;
    w.slider.SetRange(-1, 100);
    EXPECT_EQ(w.received, (std::vector<std::pair<int, int>>{{0, 1006}, {1, 1006}}));
    // The ends are cut one after the other. At the first signal the left end is already 0 while
    // the right one still reads 100, beyond the maximum; a receiver has to expect this.
    EXPECT_EQ(w.seen, (std::vector<std::pair<double, double>>{{0, 100}, {0, 84}}));
    EXPECT_EQ(w.slider.GetMin(), 0);
}

TEST(RangeSlider, WidgetDragsWithTheMouseAndStepsWithTheArrows)
{
    SliderWindow w;
    const QPoint leftThumb = w.slider.Model().LeftThumbRect().center();
    SendMouse(w.slider, QEvent::MouseButtonPress, leftThumb);
    EXPECT_TRUE(w.slider.Model().IsTracking());
    SendMouse(w.slider, QEvent::MouseMove, leftThumb + QPoint(10, 0));
    SendMouse(w.slider, QEvent::MouseButtonRelease, leftThumb + QPoint(10, 0));
    EXPECT_FALSE(w.slider.Model().IsTracking());
    // The thumb's hit rectangle centres one pixel left of half its width.
    EXPECT_DOUBLE_EQ(w.slider.GetLeft(), 29);
    EXPECT_EQ(w.received, (std::vector<std::pair<int, int>>{{0, 1006}}));

    w.received.clear();
    EXPECT_TRUE(SendKey(w.slider, Qt::Key_Right));
    // Right has moved the range to 30 and 61; Shift+Left then takes the right end back to 60.
    EXPECT_TRUE(SendKey(w.slider, Qt::Key_Left, Qt::ShiftModifier));
    // With Ctrl the key is accepted but changes nothing and sends no signal.
    EXPECT_TRUE(SendKey(w.slider, Qt::Key_Left, Qt::ControlModifier));
    // Not taken, so the event can go on to the parent.
    EXPECT_FALSE(SendKey(w.slider, Qt::Key_Up));
    EXPECT_DOUBLE_EQ(w.slider.GetLeft(), 30);
    EXPECT_DOUBLE_EQ(w.slider.GetRight(), 60);
    EXPECT_EQ(w.received, (std::vector<std::pair<int, int>>{{2, 1006}, {0, 1006}}));
}

TEST(RangeSlider, PaintsThumbsAndTheWhiteRange)
{
    SliderWindow w;
    COffscreenGrab grab;
    const QImage image = grab.Grab(w.slider, "range_slider");
    ASSERT_EQ(image.size(), QSize(120, 24));
    // Left thumb at 20 of 84 pixels, right thumb 18 further right than 60.
    const int xl = 20;
    const int xr = 60;
    const int w18 = 18;
    const QColor face = GetSysColor(COLOR_BTNFACE, w.slider.palette());
    const QColor light = GetSysColor(COLOR_BTNHIGHLIGHT, w.slider.palette());
    struct Probe
    {
        QPoint at;
        QColor colour;
        const char* what;
    };
    // The left thumb covers 20 to 38, the white range lies between it and the right thumb at 78,
    // and grey follows from 96 on. The points are chosen just inside or on these edges, to catch a
    // shift by a pixel.
    const Probe probes[] = {
        {{0, 12}, Qt::black, "outline"},
        {{xl / 2, 12}, QColor(128, 128, 128), "grey left of the range"},
        {{xl, 12}, Qt::black, "left thumb outline"},
        {{xl + 1, 12}, light, "left thumb raised"},
        {{xl + 4, 19}, face, "left thumb face"},
        {{xl + 7, 12}, Qt::black, "left triangle"},
        {{w18 + xl + 1, 2}, Qt::white, "range start"},
        {{(w18 + xl + w18 + xr) / 2, 12}, Qt::white, "range middle"},
        {{w18 + xr - 1, 21}, Qt::white, "range end"},
        {{w18 + xr + 4, 19}, face, "right thumb face"},
        {{w18 + xr + 11, 12}, Qt::black, "right triangle"},
        {{110, 12}, QColor(128, 128, 128), "grey right of the range"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(image.pixelColor(p.at), p.colour) << p.what;
    }

    // While the left thumb is dragged it loses its raised look.
    SendMouse(w.slider, QEvent::MouseButtonPress, w.slider.Model().LeftThumbRect().center());
    // Grabbed with the button still down, as the look depends on the drag being under way.
    const QImage dragged = grab.Grab(w.slider, "range_slider_dragged");
    EXPECT_EQ(dragged.pixelColor(xl + 1, 12), face);
    // The thumb that is not being dragged keeps its highlight.
    EXPECT_EQ(dragged.pixelColor(w18 + xr + 1, 12), light);
}

} // namespace
