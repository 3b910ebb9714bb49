/*
 * Checks the exact text that number and position readouts draw, cell by cell, for values inside
 * and outside their range. A test creates a readout, gives it its texts, sets a value and compares
 * what ReadoutDrawing recorded, where "_" stands for a cell without a value and "*" for one out of
 * range. The texts come first because they also supply the decimal point. Two tests look at
 * geometry instead: the room a label takes, and the rectangle after a move.
 */
#include "instrument_test_support.h"
#include "instruments/ui/indicators_number.h"
#include "instruments/ui/indicators_position.h"

namespace {

struct NumberCase
{
    double value;
    const char* shown;
};

// One readout serves the whole list in order, so a case also proves that the state before it is
// left behind: 0.06 after 99.96 must bring digits back where asterisks stood.
template <class Layout> void ExpectShown(std::initializer_list<NumberCase> cases)
{
    ReadoutDrawing drawing;
    Layout readout;
    readout.SetTexts(nullptr, nullptr);
    for (const NumberCase& c : cases) {
        readout.SetValue(c.value);
        EXPECT_EQ(drawing.Draw(readout), c.shown) << c.value;
    }
}

TEST(NumberLayouts, ValuesRoundHalfAwayFromZeroAndShowLeadingZeros)
{
    // Out of range keeps the digits as they were, under asterisks.
    ExpectShown<CIndicators_2pt1>(
        {{99.94, "99.9"}, {99.96, "**.*"}, {0.06, "00.1"}, {-0.04, "00.0"}, {1e300, "**.*"}});
    // The range is tested after rounding: -0.04 becomes zero and passes, while -0.06 becomes -0.1,
    // which an unsigned layout can't show.
    ExpectShown<CIndicators_3pt1>({{5.3, "005.3"}, {-0.04, "000.0"}, {-0.06, "***.*"}, {999.94, "999.9"}});
    ExpectShown<CIndicators_2pt2>({{3.0, "03.00"}, {99.996, "**.**"}, {std::nan(""), "**.**"}});
    ExpectShown<CIndicators_s2pt2>(
        {{-12.347, "-12.35"}, {12.346, " 12.35"}, {-0.004, "-00.00"}, {-99.996, "***.**"}});
    // The sign has its own cell, blank for positive values, so -9999.9 still has all four digits
    // to itself.
    ExpectShown<CIndicators_s4pt1>({{-9999.9, "-9999.9"}, {-10000.0, "*****.*"}, {9999.94, " 9999.9"}});
}

TEST(NumberLayouts, LabelAndUnitTakeRoomOnlyOnceGivenAndANullKeepsThem)
{
    ReadoutDrawing drawing;
    CIndicators_3pt1 readout;
    EXPECT_EQ(readout.GetRect(), QRect());
    readout.SetTexts(nullptr, nullptr);
    const QSize bare = drawing.Layout(readout);
    EXPECT_EQ(drawing.Draw(readout), "___._");
    readout.SetTexts("Depth: ", " m");
    EXPECT_GT(drawing.Layout(readout).width(), bare.width());
    readout.SetTexts(nullptr, nullptr);
    readout.SetValue(12.3);
    EXPECT_EQ(drawing.Draw(readout), "Depth: 012.3 m");
    readout.SetNoValue();
    EXPECT_EQ(drawing.Draw(readout), "Depth: ___._ m");
}

TEST(NumberLayouts, MovingTheReadoutMovesEveryCell)
{
    ReadoutDrawing drawing;
    CIndicators_s2pt2 readout;
    readout.SetTexts("Port: ", " KN");
    drawing.Layout(readout);
    const QRect before = readout.GetRect();
    // The target is narrower than the readout: only its right edge counts, 300 + 10 - 1 = 309, and
    // the size stays.
    readout.MoveTo(QRect(300, 50, 10, 10), 0x20);
    EXPECT_EQ(readout.GetRect().right(), 309);
    EXPECT_EQ(readout.GetRect().top(), before.top());
    EXPECT_EQ(readout.GetRect().size(), before.size());
    readout.SetValue(1.5);
    drawing.Draw(readout, false);
    for (const DrawnCell& cell : drawing.cells) {
        EXPECT_TRUE(readout.GetRect().contains(cell.rect)) << cell.text;
    }
}

TEST(NumberLayouts, PositionsShowDegreesMinutesAndHemisphere)
{
    struct Case
    {
        int degrees;
        double minutes;
        const char* shown;
    };
    ReadoutDrawing drawing;
    CIndicators_Lat latitude;
    latitude.InitTexts();
    EXPECT_EQ(drawing.Draw(latitude), "__\xB0__.___\x92_");
    // Degrees and minutes are checked apart: 90 with 61.0 minutes passes, but 100.0 minutes needs
    // a third digit, and either failure puts asterisks in the hemisphere too. The literals are
    // split after \xB0 because a hex escape would swallow the digits that follow.
    for (const Case& c : {Case{12, 5.5,
                               "12\xB0"
                               "05.500\x92N"},
                          Case{91, 5.5, "**\xB0**.***\x92*"}, Case{12, 100.0, "**\xB0**.***\x92*"},
                          Case{0, 59.9994,
                               "00\xB0"
                               "59.999\x92N"},
                          Case{-1, 1.0, "**\xB0**.***\x92*"},
                          Case{90, 61.0,
                               "90\xB0"
                               "61.000\x92N"}}) {
        latitude.SetValue(c.degrees, c.minutes, 'N');
        EXPECT_EQ(drawing.Draw(latitude), c.shown) << c.degrees << " " << c.minutes;
    }
    CIndicators_Lon longitude;
    longitude.InitTexts();
    longitude.SetValue(179, 0.0006, 'W');
    EXPECT_EQ(drawing.Draw(longitude), "179\xB0"
                                       "00.001\x92W");
    longitude.SetValue(181, 0.0, 'W');
    EXPECT_EQ(drawing.Draw(longitude), "***\xB0**.***\x92*");
    // One line, from the first degree digit to the hemisphere.
    EXPECT_EQ(longitude.GetRect().left(), 2);
    EXPECT_EQ(longitude.GetRect().right(), drawing.Layout(longitude).width() - 3);
}

} // namespace
