/*
 * Checks a flat button that changes its look as the pointer enters, presses and leaves. Its state
 * machine is first run alone through each pairing of four states and four events. A real button
 * then gets mouse events, and its state, the commands it sends and the pixels of its frame and
 * picture are compared. A command is expected only when the left button is let go while the button
 * is in the pressed state.
 */
#include "shell/app_resources.h"
#include "shell/colors.h"
#include "shell/control_test_support.h"
#include "shell/controls/ext_button.h"
#include "shell/controls/ext_button_state.h"

namespace {

using State = CExtButtonState;

class ExtButton : public FixedDesktopTest
{
protected:
    ExtButton()
    {
        // The number in the object name is the id that Command delivers.
        button.setObjectName("1029");
        button.setGeometry(0, 0, 21, 21);
        // The normal look gets picture 145 and the other three share 146, so a pixel that differs
        // between them tells normal from the rest.
        button.LoadBitmaps(LoadAppBitmap(145), LoadAppBitmap(146), LoadAppBitmap(146), LoadAppBitmap(146));
        QObject::connect(&button, &CExtButton::Command, [this](int id) { clicks.push_back(id); });
        button.show();
    }

    // SendMouse is left with its default button, so moves sent this way report the left button as
    // held, even those that stand for hovering.
    void Mouse(QEvent::Type type, QPoint at) { SendMouse(button, type, at, button.mapToGlobal(at)); }

    CExtButton button;
    std::vector<int> clicks;
    COffscreenGrab grab;
};

TEST_F(ExtButton, EveryEventInEveryState)
{
    // States are numbered from 1, which leaves 0 free to mean no change.
    const int kNone = 0;
    // New state per event (inside, outside, down, up) from states 1 to 4; 0 keeps the state.
    const int table[4][4] = {
        {State::kHot, kNone, State::kPressed, kNone},
        {kNone, State::kNormal, State::kPressed, kNone},
        {kNone, State::kPressedAway, kNone, State::kHot},
        {State::kPressed, kNone, kNone, State::kNormal},
    };
    // Brings a fresh machine to the wanted state through events alone. State 4, for example, takes
    // a press and then the pointer leaving; state 1 needs no event.
    const auto reach = [](int state) {
        State button;
        const std::vector<std::vector<State::Event>> paths = {
            {}, {State::kPointerInside}, {State::kLeftDown}, {State::kLeftDown, State::kPointerOutside}};
        for (State::Event event : paths[size_t(state - 1)]) {
            button.Apply(event);
        }
        return button;
    };
    for (int from = 1; from <= 4; ++from) {
        for (int event = 0; event < 4; ++event) {
            State button = reach(from);
            ASSERT_EQ(button.Get(), from);
            // The cast relies on the events being numbered 0 to 3 in the order of the table's
            // columns. Apply returns whether the event completed a click.
            const bool click = button.Apply(State::Event(event));
            const int expected = table[from - 1][event] == kNone ? from : table[from - 1][event];
            EXPECT_EQ(button.Get(), expected) << from << " " << event;
            EXPECT_EQ(click, from == State::kPressed && event == State::kLeftUp) << from << " " << event;
        }
    }
}

TEST_F(ExtButton, OutAndBackInClicksOnceReleasedOutsideNever)
{
    const QPoint inside(10, 10);
    // The button is 21 pixels wide, so x 30 is beyond its right edge.
    const QPoint outside(30, 10);
    Mouse(QEvent::MouseMove, inside);
    Mouse(QEvent::MouseButtonPress, inside);
    Mouse(QEvent::MouseMove, outside);
    EXPECT_EQ(button.GetState(), State::kPressedAway);
    Mouse(QEvent::MouseMove, inside);
    Mouse(QEvent::MouseButtonRelease, inside);
    // Coming back before the release restores the press, and the whole trip counts as one click.
    EXPECT_EQ(clicks, std::vector<int>{1029});
    EXPECT_EQ(button.GetState(), State::kHot);

    Mouse(QEvent::MouseButtonPress, inside);
    // One row above the top edge, the nearest position that is already outside.
    Mouse(QEvent::MouseMove, QPoint(10, -1));
    Mouse(QEvent::MouseButtonRelease, QPoint(10, -1));
    // The list still holds the one earlier click, so the release outside added none.
    EXPECT_EQ(clicks, std::vector<int>{1029});
    EXPECT_EQ(button.GetState(), State::kNormal);
    // Passing over and leaving without a button comes back to normal.
    Mouse(QEvent::MouseMove, inside);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.GetState(), State::kNormal);
}

TEST_F(ExtButton, EachLookHasItsFrameAndPicture)
{
    const QPalette& palette = button.palette();
    // Pixels (0, 0) and (20, 20) are opposite ends of the 21 x 21 frame. Light then shadow means
    // raised, the reverse sunken, and the face colour twice no frame at all.
    const auto corners = [&](const QImage& image) {
        return std::pair{ToColorRef(image.pixelColor(0, 0)), ToColorRef(image.pixelColor(20, 20))};
    };
    const COLORREF face = ToColorRef(GetSysColor(COLOR_BTNFACE, palette));
    const COLORREF light = ToColorRef(GetSysColor(COLOR_BTNHIGHLIGHT, palette));
    const COLORREF shadow = ToColorRef(GetSysColor(COLOR_BTNSHADOW, palette));

    EXPECT_EQ(corners(grab.Grab(button, "normal")), std::pair(face, face));
    Mouse(QEvent::MouseMove, QPoint(10, 10));
    const QImage hot = grab.Grab(button, "hot");
    EXPECT_EQ(corners(hot), std::pair(light, shadow));
    Mouse(QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_EQ(corners(grab.Grab(button, "pressed")), std::pair(shadow, light));

    // The picture sits at ((21 - 2 - 13) / 2, same): the doubling picture's middle bar at x 6.
    const QImage normalPicture = LoadAppBitmap(145).toImage();
    const QImage otherPicture = LoadAppBitmap(146).toImage();
    EXPECT_EQ(hot.pixelColor(3 + 6, 3 + 6), otherPicture.pixelColor(6, 6));
    // Leaving before the release brings the button back to normal without a click, so the picture
    // checked next must be the normal one again.
    Mouse(QEvent::MouseMove, QPoint(40, 10));
    Mouse(QEvent::MouseButtonRelease, QPoint(40, 10));
    EXPECT_EQ(grab.Grab(button, "back").pixelColor(3 + 6, 3 + 6), normalPicture.pixelColor(6, 6));
    // Keeps the two picture checks meaningful: if both pictures had the same colour at this pixel,
    // a wrong picture would pass unnoticed.
    EXPECT_NE(normalPicture.pixelColor(6, 6), otherPicture.pixelColor(6, 6));
}

// Disabled, the button draws its picture grey and flat, whatever look the mouse left it in; enabled
// again, its own picture.
TEST_F(ExtButton, ADisabledButtonIsGreyAndFlat)
{
    const COLORREF face = ToColorRef(GetSysColor(COLOR_BTNFACE, button.palette()));
    const QColor bar = LoadAppBitmap(145).toImage().pixelColor(6, 6);
    const QPoint picture(3 + 6, 3 + 6);
    // The button is made hot first, so that disabling has a frame and another picture to override.
    Mouse(QEvent::MouseMove, QPoint(10, 10));
    ASSERT_EQ(button.GetState(), State::kHot);
    button.setEnabled(false);
    const QImage disabled = grab.Grab(button, "disabled");
    EXPECT_EQ(ToColorRef(disabled.pixelColor(0, 0)), face);
    EXPECT_EQ(ToColorRef(disabled.pixelColor(20, 20)), face);
    const QColor grey = disabled.pixelColor(picture);
    // More than 40 levels lighter than the bar of the normal picture, so a mere conversion to grey
    // at the same brightness would not pass.
    EXPECT_GT(qGray(grey.rgb()), qGray(bar.rgb()) + 40) << grey.name().toStdString();
    EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue()) << grey.name().toStdString();

    button.setEnabled(true);
    // The exact colour of picture 145 must return, so greying may not alter the stored picture. It
    // also shows that the hot look from before does not come back.
    EXPECT_EQ(grab.Grab(button, "enabled").pixelColor(picture), bar);
}

} // namespace
