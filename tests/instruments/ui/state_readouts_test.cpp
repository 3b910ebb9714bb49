/*
 * Checks the readouts that turn a code letter or number into a word, and the asterisk they show
 * for a code outside their table. ExpectWords runs a list of codes through one readout's setter
 * and compares the drawn text after each. Further tests look at what is shown before a code has
 * been set, and at the label and rectangle, which must not change with the word.
 */
#include "instrument_test_support.h"
#include "instruments/ui/indicators_state.h"

namespace {

// Callers name the template arguments because SetState belongs to a base class: deduction would
// find the derived type from the readout and the base from the member pointer, and fail.
template <class Readout, typename Code>
void ExpectWords(Readout& readout, void (Readout::*set)(Code),
                 std::initializer_list<std::pair<Code, const char*>> cases)
{
    ReadoutDrawing drawing;
    for (const auto& [code, shown] : cases) {
        (readout.*set)(code);
        // Printed as a number, since a code such as '\0' would not be readable in a failure
        // message.
        EXPECT_EQ(drawing.Draw(readout), shown) << int(code);
    }
}

TEST(StateReadouts, StateWordsAreChosenByTheirExactCode)
{
    CIndicators_Valid valid;
    valid.SetLabel("Status: ");
    ExpectWords<CIndicators_2State, char>(valid, &CIndicators_2State::SetState,
                                          {{'A', "Status: Val"}, {'V', "Status: Inv"}, {'a', "Status: *"}});
    CIndicators_Direction direction;
    direction.SetLabel(nullptr);
    ExpectWords<CIndicators_2State, char>(direction, &CIndicators_2State::SetState,
                                          {{'L', "Port"}, {'R', "Stbd"}, {'\0', "*"}});
    CIndicators_Limit limit;
    limit.SetLabel(nullptr);
    ExpectWords<CIndicators_2State, char>(limit, &CIndicators_2State::SetState,
                                          {{'A', "Within limits"}, {'V', "Limit reached"}});
    CIndicators_Reference reference;
    reference.SetLabel(nullptr);
    ExpectWords<CIndicators_2State, char>(reference, &CIndicators_2State::SetState,
                                          {{'R', "Relative"}, {'T', "True"}, {'N', "*"}});
    CIndicators_SpeedUnit unit;
    unit.SetLabel(nullptr);
    ExpectWords<CIndicators_3State, char>(unit, &CIndicators_3State::SetState,
                                          {{'N', "KN"}, {'K', "km/h"}, {'M', "m/s"}, {'S', "*"}});
}

TEST(StateReadouts, ModesAndQualityFollowTheirTables)
{
    CIndicators_ModeADEMSN shortModes;
    shortModes.SetLabel(nullptr);
    // P has a word in the longer table below but not in this one, so here it must give the
    // asterisk.
    ExpectWords<CIndicators_ModeADEMSN, char>(
        shortModes, &CIndicators_ModeADEMSN::SetMode,
        {{'A', "Autonomous"}, {'D', "Differential"}, {'S', "Simulator"}, {'N', "Invalid"}, {'P', "*"}});
    CIndicators_ModeNADPRFEMS longModes;
    longModes.SetLabel(nullptr);
    ExpectWords<CIndicators_ModeNADPRFEMS, char>(
        longModes, &CIndicators_ModeNADPRFEMS::SetMode,
        {{'P', "Precise"}, {'R', "RTK"}, {'F', "Float RTK"}, {'N', "Invalid"}, {'X', "*"}, {'\0', "*"}});
    CIndicators_GpsQuality quality;
    quality.SetLabel(nullptr);
    // The table ends at 8; the numbers on either side of it, -1 and 9, are both out of range.
    ExpectWords<CIndicators_GpsQuality, int>(
        quality, &CIndicators_GpsQuality::SetQuality,
        {{0, "Invalid"}, {2, "DGPS SPS"}, {8, "Simulator"}, {9, "*"}, {-1, "*"}});
}

TEST(StateReadouts, TheShortModeWaitsUnderItsBarWhileTheOthersStartAtInvalid)
{
    ReadoutDrawing drawing;
    CIndicators_ModeADEMSN shortModes;
    shortModes.SetLabel("Mode: ");
    // The bar means that no mode has arrived, while the two readouts below already show a word
    // from their table.
    EXPECT_EQ(drawing.Draw(shortModes), "Mode: _");
    CIndicators_ModeNADPRFEMS longModes;
    longModes.SetLabel("GPS: ");
    EXPECT_EQ(drawing.Draw(longModes), "GPS: Invalid");
    CIndicators_GpsQuality quality;
    quality.SetLabel(nullptr);
    EXPECT_EQ(drawing.Draw(quality), "Invalid");
    quality.SetNoValue();
    EXPECT_EQ(drawing.Draw(quality), "_");
}

TEST(StateReadouts, TheWordKeepsItsSizeAndANullLabelLeavesTheLabelOut)
{
    ReadoutDrawing drawing;
    CIndicators_Limit limit;
    limit.SetLabel("Status:  ");
    // Laid out once, before any state is set: the rectangle has to suit either word, as it is
    // compared again after both were drawn.
    const QSize withLabel = drawing.Layout(limit);
    const QRect rect = limit.GetRect();
    limit.SetState('A');
    drawing.Draw(limit, false);
    limit.SetState('V');
    EXPECT_EQ(drawing.Draw(limit, false), "Status:  Limit reached");
    EXPECT_EQ(limit.GetRect(), rect);

    limit.SetLabel(nullptr);
    // Null removes the label here, so the readout becomes narrower once it is laid out again.
    EXPECT_LT(drawing.Layout(limit).width(), withLabel.width());
    EXPECT_EQ(drawing.Draw(limit, false), "Limit reached");
    // This flag aligns the left edge with that of the target; the width of 50 is not checked.
    limit.MoveTo(QRect(100, 40, 50, 10), 0x10);
    EXPECT_EQ(limit.GetRect().left(), 100);
}

} // namespace
