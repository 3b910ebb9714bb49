/*
 * Feeds NMEA records, wrapped as sentence events, to the readouts and compares what they then
 * draw. The fixture registers the sentence names and keeps their ids, and Sentence() joins an id
 * with a record. UpdateFromSentence returns whether the readout takes that kind of sentence, which
 * is separate from whether the record held a usable value: a record's valid bits decide which
 * fields are read. A refused sentence leaves the readout under its no-value bar, while a missing
 * field in a taken one has a different effect from readout to readout. The last tests cover
 * tooltips and a sentence type that was never registered.
 */
#include "instrument_test_support.h"
#include "instruments/ui/sentence_readouts.h"
#include "instruments/ui/tool_tip_ctrl.h"
#include "modules/nmea/nmea_records.h"

namespace {

// The sentence types registered by name before the readouts are made, as the NMEA module does.
class SentenceReadouts : public testing::Test
{
protected:
    SentenceReadouts()
    {
        for (const char* name : {"DBS", "DBK", "DBT", "DPT", "VBW", "GGA", "GLL", "GNS", "HDG", "HDT", "RSA",
                                 "HTC", "HTD", "MWV", "VTG"}) {
            types[name] = world.Register(name);
        }
    }

    template <class Record> std::unique_ptr<CEvent> Sentence(const char* name, const Record& record)
    {
        // at() throws for a name missing from the list above, where operator[] would quietly add
        // it with id 0.
        return SentenceEvent(types.at(name), record);
    }
    // The readout's value as drawn; its point is set as a window sets it, without label and unit.
    template <class Readout> std::string Value(Readout& readout) { return drawing.Draw(readout); }
    // The comma fold calls SetTexts once for each readout, so one call can prepare readouts of
    // different classes.
    template <class... Readouts> static void SetPoints(Readouts&... readouts)
    {
        (readouts.SetTexts(nullptr, nullptr), ...);
    }

    TypesRoot world;
    std::map<std::string, int> types;
    ReadoutDrawing drawing;
};

TEST_F(SentenceReadouts, DepthInMetresFromFeetFathomsOrDpt)
{
    CIndDepth depth;
    SetPoints(depth);
    NMEA_DEPTH_DATA feet{};
    feet.valid = feet.kFeet;
    // 12 ft * 0.3048 = 3.6576 m, shown as 3.7.
    feet.feet = 12.0;
    EXPECT_TRUE(depth.UpdateFromSentence(*Sentence("DBT", feet)));
    EXPECT_EQ(Value(depth), "003.7");
    NMEA_DEPTH_DATA all = feet;
    // The three depths disagree on purpose: 12 ft would show 3.7 and 1 fathom 1.8, so 006.0 proves
    // that metres win when they are present.
    all.valid = all.kFeet | all.kMetres | all.kFathoms;
    all.metres = 6.0;
    all.fathoms = 1.0;
    EXPECT_TRUE(depth.UpdateFromSentence(*Sentence("DBK", all)));
    EXPECT_EQ(Value(depth), "006.0");
    NMEA_DEPTH_DATA fathoms{};
    fathoms.valid = fathoms.kFathoms;
    // 2 fathoms are 12 ft, so the result is again 3.7.
    fathoms.fathoms = 2.0;
    EXPECT_TRUE(depth.UpdateFromSentence(*Sentence("DBS", fathoms)));
    EXPECT_EQ(Value(depth), "003.7");
    // A depth record without any valid field is still taken and shows zero, not the bar.
    EXPECT_TRUE(depth.UpdateFromSentence(*Sentence("DBT", NMEA_DEPTH_DATA{})));
    EXPECT_EQ(Value(depth), "000.0");
    NMEA_DPT_DATA dpt{};
    dpt.valid = dpt.kDepth;
    // A negative depth doesn't fit the unsigned layout and shows asterisks, yet the sentence
    // counts as taken.
    dpt.depth = -1.0;
    EXPECT_TRUE(depth.UpdateFromSentence(*Sentence("DPT", dpt)));
    EXPECT_EQ(Value(depth), "***.*");
    dpt.depth = 12.34;
    EXPECT_TRUE(depth.UpdateFromSentence(*Sentence("DPT", dpt)));
    EXPECT_EQ(Value(depth), "012.3");
    // Another sentence clears it.
    EXPECT_FALSE(depth.UpdateFromSentence(*Sentence("HDT", NMEA_HDT_DATA{})));
    EXPECT_EQ(Value(depth), "___._");
}

TEST_F(SentenceReadouts, SpeedsOfVbw)
{
    CIndicators_BT ground;
    CIndicators_WT water;
    CIndicators_WT_Trans waterTransverse;
    CIndicators_SG_Trans sternGround;
    SetPoints(ground, water, waterTransverse, sternGround);
    NMEA_VBW_DATA vbw{};
    // Only one component of each pair is present, so the ground speed is the root of 3 * 3 + 0,
    // which is 3.
    vbw.valid = vbw.kGroundLongitudinal | vbw.kWaterTransverse;
    vbw.groundLongitudinal = 3.0;
    vbw.waterTransverse = -1.25;
    EXPECT_TRUE(ground.UpdateFromSentence(*Sentence("VBW", vbw)));
    EXPECT_TRUE(waterTransverse.UpdateFromSentence(*Sentence("VBW", vbw)));
    EXPECT_EQ(Value(ground), "03.00");
    EXPECT_EQ(Value(waterTransverse), "-01.25");
    vbw.valid |= vbw.kGroundTransverse;
    // With both components the resultant of 3 and 4 is 5. The readout shows the length of the
    // vector, not one of its parts.
    vbw.groundTransverse = 4.0;
    EXPECT_TRUE(ground.UpdateFromSentence(*Sentence("VBW", vbw)));
    EXPECT_EQ(Value(ground), "05.00");
    // Missing components: the resultant counts them 0, a component keeps its value.
    vbw.valid = vbw.kWaterLongitudinal;
    vbw.waterLongitudinal = 2.5;
    EXPECT_TRUE(water.UpdateFromSentence(*Sentence("VBW", vbw)));
    EXPECT_TRUE(waterTransverse.UpdateFromSentence(*Sentence("VBW", vbw)));
    EXPECT_TRUE(sternGround.UpdateFromSentence(*Sentence("VBW", vbw)));
    EXPECT_EQ(Value(water), "02.50");
    EXPECT_EQ(Value(waterTransverse), "-01.25");
    // The record was taken but has never carried this component, so there is no earlier value to
    // keep and the bar stays.
    EXPECT_EQ(Value(sternGround), "___.__");
}

TEST_F(SentenceReadouts, HeadingsOfHdgAndHdt)
{
    CIndicators_HM magnetic;
    CIndicators_HT trueHeading;
    CIndicators_HS sensor;
    SetPoints(magnetic, trueHeading, sensor);
    // Heading 100 and deviation 2, no variation: the true heading is the magnetic one.
    NMEA_HDG_DATA hdg{};
    hdg.valid = hdg.kHeading | hdg.kDeviation | hdg.kMagnetic | hdg.kTrue;
    hdg.heading = 100.0;
    hdg.deviation = 2.0;
    // The magnetic heading is the sensor's 100 plus the deviation of 2. The sensor readout must go
    // on showing the uncorrected 100.
    hdg.magnetic = 102.0;
    hdg.trueHeading = 102.0;
    for (ISentenceReadout* readout :
         std::initializer_list<ISentenceReadout*>{&magnetic, &trueHeading, &sensor}) {
        EXPECT_TRUE(readout->UpdateFromSentence(*Sentence("HDG", hdg)));
    }
    EXPECT_EQ(Value(magnetic), "102.0");
    EXPECT_EQ(Value(trueHeading), "102.0");
    EXPECT_EQ(Value(sensor), "100.0");
    // Only a variation: no magnetic heading, so no true one.
    NMEA_HDG_DATA variation{};
    variation.valid = variation.kVariation;
    variation.variation = 3.0;
    // The refusal also wipes the 102.0 shown before, so an old heading can't pass for a current
    // one.
    EXPECT_FALSE(trueHeading.UpdateFromSentence(*Sentence("HDG", variation)));
    EXPECT_EQ(Value(trueHeading), "___._");
    // An HDT record clears the magnetic heading and is the true one.
    NMEA_HDT_DATA hdt{};
    hdt.valid = hdt.kHeading;
    // Chosen so that rounding carries into the whole degrees: 181.96 becomes 182.0.
    hdt.heading = 181.96;
    EXPECT_FALSE(magnetic.UpdateFromSentence(*Sentence("HDT", hdt)));
    EXPECT_EQ(Value(magnetic), "___._");
    EXPECT_TRUE(trueHeading.UpdateFromSentence(*Sentence("HDT", hdt)));
    EXPECT_EQ(Value(trueHeading), "182.0");
}

TEST_F(SentenceReadouts, RudderOfHtcHtdAndRsa)
{
    CIndicators_RA angle;
    SetPoints(angle);
    CIndicators_RAS status;
    status.SetLabel(nullptr);
    NMEA_HTC_DATA htc{};
    htc.valid = htc.kRudderAngle;
    // The limit is 90 inclusive, not what the digits could hold: 90.1 would fit as two digits and
    // a decimal but shows asterisks.
    for (const auto& [value, shown] : {std::pair(90.0, "90.0"), std::pair(90.1, "**.*"),
                                       std::pair(-1.0, "**.*"), std::pair(0.0, "00.0")}) {
        htc.rudderAngle = value;
        EXPECT_TRUE(angle.UpdateFromSentence(*Sentence("HTC", htc)));
        EXPECT_EQ(Value(angle), shown) << value;
    }
    // A record without the angle is taken and shows the bar.
    htc.valid = htc.kRudderDirection;
    EXPECT_TRUE(angle.UpdateFromSentence(*Sentence("HTC", htc)));
    EXPECT_EQ(Value(angle), "__._");

    // HTC has no rudder status; HTD with the angle but without the status shows asterisks.
    EXPECT_FALSE(status.UpdateFromSentence(*Sentence("HTC", htc)));
    EXPECT_EQ(drawing.Draw(status), "_");
    NMEA_HTD_DATA htd{};
    htd.valid = htd.kRudderAngle;
    htd.rudderAngle = 5.0;
    EXPECT_TRUE(status.UpdateFromSentence(*Sentence("HTD", htd)));
    // Taken without a status is out of range, unlike the refused HTC before it, which left the
    // bar.
    EXPECT_EQ(drawing.Draw(status), "*");
    htd.valid |= htd.kRudderStatus;
    htd.rudderStatus = 'V';
    EXPECT_TRUE(status.UpdateFromSentence(*Sentence("HTD", htd)));
    EXPECT_EQ(drawing.Draw(status), "Limit reached");
    EXPECT_TRUE(angle.UpdateFromSentence(*Sentence("HTD", htd)));
    EXPECT_EQ(Value(angle), "05.0");

    CIndicators_RS starboard;
    SetPoints(starboard);
    CIndicators_RPV portStatus;
    portStatus.SetLabel(nullptr);
    NMEA_RSA_DATA rsa{};
    rsa.valid = rsa.kStarboard | rsa.kPortStatus;
    // A tie is rounded away from zero, -35.25 to -35.3, and the number is padded to four digits
    // before the point.
    rsa.starboard = -35.25;
    rsa.portStatus = 'V';
    EXPECT_TRUE(starboard.UpdateFromSentence(*Sentence("RSA", rsa)));
    EXPECT_TRUE(portStatus.UpdateFromSentence(*Sentence("RSA", rsa)));
    EXPECT_EQ(Value(starboard), "-0035.3");
    // The same code V reads "Inv" here and "Limit reached" in the HTD status above: the word
    // belongs to the readout, not to the letter.
    EXPECT_EQ(drawing.Draw(portStatus), "Inv");
}

TEST_F(SentenceReadouts, WindAndCourse)
{
    CIndicators_WindDirection direction;
    SetPoints(direction);
    CIndicators_WindUnit unit;
    unit.SetLabel(nullptr);
    NMEA_MWV_DATA mwv{};
    // The angle is used only when the bits for the angle and for its reference are both set.
    mwv.valid = mwv.kAngle | mwv.kReference | mwv.kUnit;
    mwv.angle = 45.0;
    mwv.unit = 'N';
    EXPECT_TRUE(direction.UpdateFromSentence(*Sentence("MWV", mwv)));
    EXPECT_TRUE(unit.UpdateFromSentence(*Sentence("MWV", mwv)));
    EXPECT_EQ(Value(direction), "045.0");
    EXPECT_EQ(drawing.Draw(unit), "KN");
    // Without the reference, or without the angle itself, the direction stays.
    mwv.valid = mwv.kReference;
    // The angle's bit is off while the field holds 0.0, so a readout that ignored the bits would
    // show 000.0.
    mwv.angle = 0.0;
    EXPECT_TRUE(direction.UpdateFromSentence(*Sentence("MWV", mwv)));
    EXPECT_EQ(Value(direction), "045.0");

    CIndicators_CourseSpeed speed;
    SetPoints(speed);
    NMEA_VTG_DATA vtg{};
    vtg.valid = vtg.kKmh;
    // 18.52 km/h / 1.852 = 10 knots; the conversion serves when the record has no knots.
    vtg.kmh = 18.52;
    EXPECT_TRUE(speed.UpdateFromSentence(*Sentence("VTG", vtg)));
    EXPECT_EQ(Value(speed), "10.00");
    vtg.valid |= vtg.kKnots;
    // The km/h value is still valid and would give 10.00, so 07.50 shows that knots come first.
    vtg.knots = 7.5;
    EXPECT_TRUE(speed.UpdateFromSentence(*Sentence("VTG", vtg)));
    EXPECT_EQ(Value(speed), "07.50");
    // Without any speed the record is taken and the last value stays, whereas an empty depth
    // record shows zero.
    vtg.valid = 0;
    EXPECT_TRUE(speed.UpdateFromSentence(*Sentence("VTG", vtg)));
    EXPECT_EQ(Value(speed), "07.50");
}

TEST_F(SentenceReadouts, CoordinatesAndTheirExtensions)
{
    CIndicators_Coordinates position;
    CIndicators_GGAExtension gga;
    CIndicators_GLLExtension gll;
    position.SetLabels();
    gga.SetLabels();
    gll.SetLabels();
    NMEA_GGA_DATA fix{};
    fix.valid = fix.kLatitude | fix.kLongitude | fix.kQuality | fix.kHdop;
    fix.latitude = {12, 5.5};
    fix.northSouth = 'S';
    fix.longitude = {3, 54.47};
    fix.eastWest = 'W';
    fix.quality = 2;
    fix.hdop = 1.25;
    EXPECT_TRUE(position.UpdateFromSentence(*Sentence("GGA", fix)));
    EXPECT_TRUE(gga.UpdateFromSentence(*Sentence("GGA", fix)));
    // The "|" in the recorded text separates the two lines of the readout.
    EXPECT_EQ(drawing.Draw(position), "Lat: 12\xB0"
                                      "05.500\x92S|Lon: 003\xB0"
                                      "54.470\x92W");
    EXPECT_EQ(drawing.Draw(gga), "Hdop: 01.25   Mode: DGPS SPS");
    // The latitude is right-aligned with the longitude.
    const auto hemisphere = [&](const char* letter) {
        // Compares the whole text of a cell, so a letter inside a label can't be mistaken for the
        // hemisphere.
        return std::find_if(drawing.cells.begin(), drawing.cells.end(),
                            [&](const DrawnCell& cell) { return cell.text == letter; })
            ->rect;
    };
    // Drawn again because the recorded cells are still those of the GGA extension.
    drawing.Draw(position);
    EXPECT_EQ(hemisphere("S").right(), hemisphere("W").right());
    EXPECT_LT(hemisphere("S").y(), hemisphere("W").y());

    // Of another sentence the extensions read nothing: a short HDT record is no GGA record.
    NMEA_HDT_DATA hdt{};
    hdt.valid = hdt.kHeading;
    // Refusing the sentence also clears the extension, so the quality and dilution of the last fix
    // don't linger.
    EXPECT_FALSE(gga.UpdateFromSentence(*Sentence("HDT", hdt)));
    EXPECT_EQ(drawing.Draw(gga), "Hdop: __.__   Mode: _");
    EXPECT_FALSE(gll.UpdateFromSentence(*Sentence("GGA", fix)));
    EXPECT_FALSE(position.UpdateFromSentence(*Sentence("HDT", hdt)));
    EXPECT_EQ(drawing.Draw(position), "Lat: __\xB0__.___\x92_|Lon: ___\xB0__.___\x92_");

    // GLL: latitude only, status and no mode.
    NMEA_GLL_DATA line{};
    // The missing longitude keeps its bars while the latitude beside it is filled.
    line.valid = line.kLatitude | line.kStatus;
    line.latitude = {1, 2.0};
    line.northSouth = 'N';
    line.status = 'A';
    EXPECT_TRUE(position.UpdateFromSentence(*Sentence("GLL", line)));
    EXPECT_TRUE(gll.UpdateFromSentence(*Sentence("GLL", line)));
    EXPECT_EQ(drawing.Draw(position), "Lat: 01\xB0"
                                      "02.000\x92N|Lon: ___\xB0__.___\x92_");
    EXPECT_EQ(drawing.Draw(gll), "Mode: _  Status:Val");
}

TEST_F(SentenceReadouts, ToolTipsNameThePartAndTheChannel)
{
    CToolTipCtrl tips;
    CIndicators_WindSpeed speed;
    CIndicators_WindUnit unit;
    speed.SetTexts("Wind speed: ", nullptr);
    unit.SetLabel(" ");
    // No tooltips before the control exists.
    speed.AddToolTip(&tips, "Wind");
    EXPECT_TRUE(tips.GetTools().empty());
    tips.Create();
    // The layout has to come first, because the tool takes the rectangle the readout has at that
    // moment.
    drawing.Layout(speed);
    speed.AddToolTip(&tips, "Wind");
    drawing.Layout(unit);
    unit.AddToolTip(&tips, "Wind");
    ASSERT_EQ(tips.GetTools().size(), 2u);
    // The tip's text is the label without its closing colon and space, then the channel in
    // brackets.
    EXPECT_EQ(tips.GetTools()[0].text, "Wind speed  (Wind)");
    EXPECT_EQ(tips.GetTools()[0].id, 6200);
    EXPECT_EQ(tips.GetTools()[0].rect, speed.GetRect());
    EXPECT_EQ(tips.GetTools()[1].id, 6200);
    EXPECT_EQ(tips.GetTools()[1].rect, unit.GetRect());
    // Both tools carry id 6200, so removal has to tell them apart by more than the id: only the
    // speed's tool may go.
    speed.DelToolTip(&tips);
    ASSERT_EQ(tips.GetTools().size(), 1u);
    EXPECT_EQ(tips.GetTools()[0].rect, unit.GetRect());
    unit.DelToolTip(&tips);
    EXPECT_TRUE(tips.GetTools().empty());

    struct Case
    {
        ISentenceReadout* readout;
        std::vector<std::pair<int, std::string>> tools;
    };
    CIndDepth depth;
    CIndicators_RD direction;
    CIndicators_Coordinates position;
    CIndicators_GNSExtension gns;
    // These readouts are never laid out, so ids and texts are compared but no rectangles. One with
    // several parts numbers them upwards from its first id, such as 10800 for latitude and 10801
    // for longitude.
    for (const Case& c :
         {Case{&depth, {{10100, "Depth, meters  (ch)"}}},
          Case{&direction, {{2600, "Rudder direction (port=turn to left, stbd=turn to right)  (ch)"}}},
          Case{&position, {{10800, "Latitude  (ch)"}, {10801, "Longitude  (ch)"}}},
          Case{&gns,
               {{11000, "Horizontal dilution of precision  (ch)"},
                {11001, "GPS mode  (ch)"},
                {11002, "Glonass mode  (ch)"}}}}) {
        // A control of its own for each case, so the list holds that readout's tools alone and
        // must be empty after DelToolTip.
        CToolTipCtrl own;
        own.Create();
        c.readout->AddToolTip(&own, "ch");
        std::vector<std::pair<int, std::string>> tools;
        for (const CToolTipCtrl::Tool& tool : own.GetTools()) {
            tools.emplace_back(tool.id, tool.text);
        }
        EXPECT_EQ(tools, c.tools);
        c.readout->DelToolTip(&own);
        EXPECT_TRUE(own.GetTools().empty());
    }
}

TEST_F(SentenceReadouts, ASentenceNobodyRegisteredIsNeverTaken)
{
    TypesRoot bare;
    CIndDepth depth;
    SetPoints(depth);
    NMEA_DEPTH_DATA metres{};
    metres.valid = metres.kMetres;
    metres.metres = 5.0;
    // The record holds a valid depth, so only the event's type, 0, can be the reason for refusing
    // it.
    auto event = SentenceEvent(0, metres);
    EXPECT_FALSE(depth.UpdateFromSentence(*event));
    EXPECT_EQ(Value(depth), "___._");
}

} // namespace
