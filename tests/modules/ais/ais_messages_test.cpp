/*
 * Checks how AIS payloads become records, events and text lines, for each supported message type
 * and at the limits of single fields. The builder functions fill messages in the raw units of the
 * transmission, and Bits() packs them. From there a message goes either through the module as
 * sentences, by Emitted() and Record(), or straight into the decoder, by Decoded(). The module
 * remembers its targets by MMSI within a test, so the order of calls matters for the letters and
 * names it gives.
 */
#include "modules/ais/ais_messages.h"

#include "modules/ais/ais_test_support.h"

#include <cstring>

namespace {

class AisMessages : public AisDecode
{
protected:
    // The one message event's record that the sentences give.
    AIS_MESSAGE_DATA Record(const AisBitWriter& bits)
    {
        // Takes the whole path through the module, so each call also creates or updates the target
        // with this MMSI.
        const std::vector<AIS_MESSAGE_DATA> records = Records(Lines(AisSentences(bits)));
        EXPECT_EQ(records.size(), 1u);
        // EXPECT_EQ does not stop the test, and front() of an empty list is undefined, so a
        // failure gives an empty record instead.
        return records.empty() ? AIS_MESSAGE_DATA() : records.front();
    }

    // The fields decoded from a payload alone, summarised as the module does.
    static AIS_MESSAGE_DATA Decoded(const AisBitWriter& bits)
    {
        // The module is left out here, so the record has its message and the values derived from
        // it, but no marker, letter or time, and no target changes.
        AIS_MESSAGE_DATA record;
        EXPECT_TRUE(DecodeAisMessage(bits.Payload(), record.message));
        record.Summarise();
        return record;
    }
};

// Known flags in order speed, course, latitude, longitude, rate of turn, heading, name: "SCAORHN",
// "-" for each one not known.
std::string Known(const AIS_MESSAGE_DATA& r)
{
    const bool flags[] = {r.speedKnown,      r.courseKnown,  r.latitudeKnown, r.longitudeKnown,
                          r.rateOfTurnKnown, r.headingKnown, r.nameKnown};
    std::string text;
    // The letters and the flags share one index, so a new flag needs its letter at the same place
    // in the string.
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        text += flags[i] ? "SCAORHN"[i] : '-';
    }
    return text;
}

AisPositionReport Position()
{
    AisPositionReport m;
    m.mmsi = 244123456;
    m.navigationStatus = 7;
    // The indicator is 4.733 times the square root of the rate in degrees per minute: 20 / 4.733 =
    // 4.226, squared 17.86. The tests expect 17, so the fraction is cut off, not rounded.
    m.rateOfTurn = 20;
    m.speed = 123;
    m.accuracy = 1;
    // Positions are in ten-thousandths of a minute: 2700000 is 270 minutes, or 4 degrees 30
    // minutes east. The latitude below is 3555 minutes, or 59 degrees 15 minutes north. Speed and
    // course are in tenths.
    m.longitude = 2700000;
    m.latitude = 35550000;
    m.course = 2345;
    m.heading = 233;
    m.timeStamp = 30;
    m.raim = 1;
    m.radio = 12345;
    return m;
}

AisBaseStationReport BaseStation()
{
    AisBaseStationReport m;
    m.mmsi = 2573555;
    m.year = 2024;
    m.month = 3;
    m.day = 5;
    m.hour = 10;
    m.minute = 15;
    m.second = 30;
    m.accuracy = 1;
    // Negative values are west and south: -195 minutes is 3 degrees 15 minutes west, and -2010
    // minutes is 33 degrees 30 minutes south. The texts show the sign as a letter, the events keep
    // it.
    m.longitude = -1950000;
    m.latitude = -20100000;
    m.device = 1;
    m.radio = 2250;
    return m;
}

AisStaticVoyageData StaticVoyage()
{
    AisStaticVoyageData m;
    // The same ship as in Position(), on purpose: the tests rely on the two messages meeting in
    // one target.
    m.mmsi = 244123456;
    m.aisVersion = 1;
    m.imo = 9123456;
    m.callSign = "PBAB";
    m.name = "NORTHERN STAR";
    m.shipType = 70;
    m.dimension = {100, 20, 5, 10};
    m.device = 1;
    m.etaMonth = 3;
    m.etaDay = 6;
    m.etaHour = 14;
    m.etaMinute = 30;
    m.draught = 85;
    m.destination = "ROTTERDAM";
    m.dte = 0;
    return m;
}

AisSarAircraftReport SarAircraft()
{
    AisSarAircraftReport m;
    m.mmsi = 111232506;
    m.altitude = 1500;
    m.speed = 250;
    m.longitude = 6300000;
    m.latitude = 32400000;
    m.course = 900;
    m.timeStamp = 15;
    m.assigned = 1;
    m.raim = 1;
    m.radio = 777;
    return m;
}

AisClassBReport ClassB()
{
    AisClassBReport m;
    m.mmsi = 367123450;
    m.speed = 52;
    m.accuracy = 1;
    m.longitude = -73440000;
    m.latitude = 22680000;
    m.course = 1800;
    m.heading = 179;
    m.timeStamp = 45;
    // Only the first of the six unit flags is set, so that a field boundary in the wrong place
    // shows up in the decoded values.
    m.unitFlags = 0b100000;
    m.raim = 1;
    m.selector = 1;
    m.radio = 393222;
    return m;
}

AisExtendedClassBReport ExtendedClassB()
{
    AisExtendedClassBReport m;
    // The heading is not set here and keeps the builder's default, which arrives as 511, not
    // available. The event carries that number while the texts read "n/a".
    m.mmsi = 244660000;
    m.speed = 80;
    m.longitude = 3000000;
    m.latitude = 31200000;
    m.course = 450;
    m.timeStamp = 20;
    m.name = "ZEEHOND";
    m.shipType = 37;
    m.dimension = {8, 4, 2, 2};
    m.device = 1;
    return m;
}

AisAidToNavigationReport AidToNavigation()
{
    AisAidToNavigationReport m;
    m.mmsi = 992446001;
    m.aidType = 14;
    // The name of an aid appears in the detailed text alone. It does not count as a known target
    // name, so the table rows show the MMSI.
    m.name = "BUOY 7";
    m.accuracy = 1;
    m.longitude = 2550000;
    m.latitude = 31170000;
    m.device = 7;
    m.timeStamp = 61;
    m.virtualAid = 1;
    return m;
}

// Each message type from its published fields to its events, known values and text forms.
TEST_F(AisMessages, EveryTypeDecodesToItsEventsRecordAndTexts)
{
    const struct
    {
        AisBitWriter bits;
        Texts events;
        // In the form that Known() gives. The next two texts are the table rows of modes 0 and 1,
        // the last one the detailed text of mode 2.
        const char* known;
        const char* mode0;
        const char* mode1;
        const char* detailed;
    } cases[] = {
        {Position().Bits(),
         {"AIVDX_MMSI 244123456=244123456", "AIVDX_01 244123456 +rec", "AIVDX_ROT 244123456=17",
          "AIVDX_COG 244123456=234.5", "AIVDX_SOG 244123456=12.3", "AIVDX_HEA 244123456=233",
          "AIVDX_LON 244123456=4.5", "AIVDX_LAT 244123456=59.25"},
         "SCAORH-",
         "|244123456             |59~15.0000N|  4~30.0000E| 12.3|234.5|  233|    17",
         " 244123456              | 59~15.0000N |   4~30.0000E |  12.3 | 234.5 |   233 |     17 ",
         "msg=1 rpt=0 MMSI=244123456 NavSt=7 ROT=17 SOG=12.3 Acc=1 Lat=59~15.0000N Lon=4~30.0000E COG=234.5 "
         "Hdg=233 UTCSec=30 RAIM=1 CommState=12345"},
        {BaseStation().Bits(),
         {"AIVDX_MMSI 2573555=2573555", "AIVDX_04 2573555 +rec", "AIVDX_LON 2573555=-3.25",
          "AIVDX_LAT 2573555=-33.5"},
         "--AO---",
         "|2573555               |33~30.0000S|  3~15.0000W|  n/a|  n/a|  n/a|   n/a",
         " 2573555                | 33~30.0000S |   3~15.0000W |   n/a |   n/a |   n/a |    n/a ",
         "msg=4 rpt=0 MMSI=2573555 dt=2024.03.05 10:15:30 Acc=1 Lat=33~30.0000S Lon=3~15.0000W EPFD=GPS "
         "RAIM=0 "
         "CommState=2250"},
        {StaticVoyage().Bits(),
         {"AIVDX_MMSI 244123456=244123456", "AIVDX_05 244123456 +rec"},
         "------N",
         "|NORTHERN STAR         |        n/a|         n/a|  n/a|  n/a|  n/a|   n/a",
         " NORTHERN STAR          |         n/a |          n/a |   n/a |   n/a |   n/a |    n/a ",
         "msg=5 rpt=0 MMSI=244123456 AISVer=1 IMO=9123456 Call=PBAB Name=NORTHERN STAR Type/Cargo=70 "
         "Dim/PosRef:A=100,B=20,C=5,D=10 EPFD=GPS ETA=209822 Draught=85, Dest=ROTTERDAM DTE=0"},
        {SarAircraft().Bits(),
         {"AIVDX_MMSI 111232506=111232506", "AIVDX_09 111232506 +rec", "AIVDX_COG 111232506=90",
          "AIVDX_SOG 111232506=25", "AIVDX_LON 111232506=10.5", "AIVDX_LAT 111232506=54",
          "AIVDX_ALT 111232506=1500"},
         "SCAO---",
         "|111232506             |54~00.0000N| 10~30.0000E| 25.0| 90.0|  n/a|   n/a",
         " 111232506              | 54~00.0000N |  10~30.0000E |  25.0 |  90.0 |   n/a |    n/a ",
         // The layout keeps the spare bits, the assigned-mode flag and the published RAIM flag as
         // one field; what it calls RAIM is the communication-state selector.
         "msg=9 rpt=0 MMSI=111232506 Altitude=1500 SOG=25.0 Acc=0 Lat=54~00.0000N Lon=10~30.0000E COG=90.0 "
         "UTCSec=15 DTE=1 RAIM=0 CommState=777"},
        {ClassB().Bits(),
         {"AIVDX_MMSI 367123450=367123450", "AIVDX_18 367123450 +rec", "AIVDX_COG 367123450=180",
          "AIVDX_SOG 367123450=5.2", "AIVDX_HEA 367123450=179", "AIVDX_LON 367123450=-122.4",
          "AIVDX_LAT 367123450=37.8"},
         "SCAO-H-",
         "|367123450             |37~48.0000N|122~24.0000W|  5.2|180.0|  179|   n/a",
         " 367123450              | 37~48.0000N | 122~24.0000W |   5.2 | 180.0 |   179 |    n/a ",
         "msg=18 rpt=0 MMSI=367123450 SOG=5.2 Acc=1 Lat=37~48.0000N Lon=122~24.0000W COG=180.0 Hdg=179f "
         "UTCSec=45 RAIM=1 CommStateFl=1 CommState=393222"},
        {ExtendedClassB().Bits(),
         {"AIVDX_MMSI 244660000=244660000", "AIVDX_19 244660000 +rec", "AIVDX_COG 244660000=45",
          "AIVDX_SOG 244660000=8", "AIVDX_HEA 244660000=511", "AIVDX_LON 244660000=5",
          "AIVDX_LAT 244660000=52"},
         "SCAO-HN",
         "|ZEEHOND               |52~00.0000N|  5~00.0000E|  8.0| 45.0|  n/a|   n/a",
         " ZEEHOND                | 52~00.0000N |   5~00.0000E |   8.0 |  45.0 |   n/a |    n/a ",
         "msg=19 rpt=0 MMSI=244660000 SOG=8.0 Acc=0 Lat=52~00.0000N Lon=5~00.0000E COG=45.0 Hdg=n/a "
         "UTCSec=20 "
         "Name=ZEEHOND Type/Cargo=37 Dim/PosRef:A=8,B=4,C=2,D=2 EPFD=GPS RAIM=0 DTE=1"},
        {AidToNavigation().Bits(),
         {"AIVDX_MMSI 992446001=992446001", "AIVDX_21 992446001 +rec", "AIVDX_LON 992446001=4.25",
          "AIVDX_LAT 992446001=51.95"},
         "--AO---",
         "|992446001             |51~57.0000N|  4~15.0000E|  n/a|  n/a|  n/a|   n/a",
         " 992446001              | 51~57.0000N |   4~15.0000E |   n/a |   n/a |   n/a |    n/a ",
         "msg=21 rpt=0 MMSI=992446001 AIDS=14,BUOY 7 Acc=1 Lat=51~57.0000N Lon=4~15.0000E "
         "Dim/PosRef:A=0,B=0,C=0,D=0 EPFD=surveyed UTCSec=61 OffPos=0 RAIM=0"},
    };
    // The letter the next new target should get. Position() takes the first, BaseStation() the
    // second; StaticVoyage() has the MMSI of Position() and gets the first again, so SarAircraft()
    // follows with the third.
    std::uint8_t letter = CModuleAIS::kFirstLetter;
    for (const auto& c : cases) {
        const Texts lines = Lines(AisSentences(c.bits));
        EXPECT_EQ(Emitted(lines), c.events) << c.detailed;
        // Sends the same message a second time. The target exists by then, so no further letter is
        // used up.
        const AIS_MESSAGE_DATA record = Record(c.bits);
        EXPECT_EQ(Known(record), c.known) << c.detailed;
        EXPECT_EQ(record.FormatText(0), Degrees(c.mode0));
        EXPECT_EQ(record.FormatText(1), Degrees(c.mode1));
        EXPECT_EQ(record.FormatText(2), Degrees(c.detailed));
        EXPECT_EQ(record.time, t0 + CTimeValue::FromMilliseconds(std::int64_t(500)));
        EXPECT_EQ(record.marker, 'M');
        // Each case is a new target, except the static data of the first one's ship.
        EXPECT_EQ(record.letter, record.MessageType() == 5 ? CModuleAIS::kFirstLetter : letter) << c.detailed;
        letter = std::uint8_t(letter + (record.MessageType() == 5 ? 0 : 1));
    }
}

// A sentence as a transponder sends it, channel B, checksum and all.
TEST_F(AisMessages, ARecordedSentenceDecodes)
{
    // This payload does not come from AisBitWriter, so a mistake that the writer and the decoder
    // have in common would show here.
    const Texts lines = {Line("!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C")};
    EXPECT_EQ(Emitted(lines),
              (Texts{"AIVDX_MMSI 477553000=477553000", "AIVDX_01 477553000 +rec", "AIVDX_ROT 477553000=0",
                     "AIVDX_COG 477553000=51", "AIVDX_SOG 477553000=0", "AIVDX_HEA 477553000=181",
                     "AIVDX_LON 477553000=-122.345833", "AIVDX_LAT 477553000=47.582833"}));
    const std::vector<AIS_MESSAGE_DATA> records = Records(lines);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(
        records[0].FormatText(2),
        Degrees("msg=1 rpt=0 MMSI=477553000 NavSt=5 ROT=0 SOG=0.0 Acc=0 Lat=47~34.9700N Lon=122~20.7500W "
                "COG=51.0 Hdg=181 UTCSec=15 RAIM=0 CommState=149208"));
    // Checks the checksum helper itself against the recorded value, as the other tests build their
    // sentences with it.
    EXPECT_EQ(NmeaWithChecksum("!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"),
              "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C");
}

TEST_F(AisMessages, PositionReportsOfTypesTwoAndThreeHaveTheirOwnMessageTypes)
{
    for (int type : {2, 3}) {
        AisPositionReport m = Position();
        m.type = type;
        const Texts events = Emitted(Lines(AisSentences(m.Bits())));
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[1], "AIVDX_0" + std::to_string(type) + " 244123456 +rec");
        // The "r" of "rpt" is part of the comparison, so that a type with a second digit could not
        // pass.
        EXPECT_EQ(Record(m.Bits()).FormatText(2).substr(0, 7), "msg=" + std::to_string(type) + " r");
    }
}

TEST_F(AisMessages, LayoutsHoldEveryFieldAndTheDerivedValues)
{
    const AIS_POSITION_REPORT p = Decoded(Position().Bits()).message.position;
    EXPECT_EQ(p.navigationStatus, 7);
    EXPECT_EQ(p.rateOfTurn, 20);
    EXPECT_EQ(p.rateOfTurnDegrees, 17);
    EXPECT_EQ(p.speedOverGround, 123);
    EXPECT_EQ(p.longitude, 2700000);
    EXPECT_EQ(p.latitude, 35550000);
    // The layout keeps the raw field and adds the derived value beside it: 35550000 / 10000 = 3555
    // minutes, not degrees. The events divide by 60 once more and give 59.25.
    EXPECT_DOUBLE_EQ(p.latitudeMinutes, 3555);
    EXPECT_DOUBLE_EQ(p.longitudeMinutes, 270);
    EXPECT_DOUBLE_EQ(p.speed, 12.3);
    EXPECT_DOUBLE_EQ(p.course, 234.5);
    EXPECT_EQ(p.communicationState, 12345);

    const AIS_BASE_STATION_REPORT b = Decoded(BaseStation().Bits()).message.baseStation;
    EXPECT_EQ(b.year, 2024);
    EXPECT_EQ(b.second, 30);
    EXPECT_EQ(b.longitude, -1950000);
    EXPECT_DOUBLE_EQ(b.latitudeMinutes, -2010);

    const AIS_STATIC_VOYAGE_DATA s = Decoded(StaticVoyage().Bits()).message.staticVoyage;
    EXPECT_STREQ(s.callSign, "PBAB");
    EXPECT_STREQ(s.name, "NORTHERN STAR");
    EXPECT_STREQ(s.destination, "ROTTERDAM");
    EXPECT_EQ(s.imoNumber, 9123456);
    // The arrival time stays packed as month, day, hour and minute in 4, 5, 5 and 6 bits: 3 *
    // 65536 + 6 * 2048 + 14 * 64 + 30 = 209822.
    EXPECT_EQ(s.eta, 209822);
    // Also left packed: bow and stern take 9 bits each, port and starboard 6 bits each, with the
    // bow at the top.
    EXPECT_EQ(s.dimension, 100 << 21 | 20 << 12 | 5 << 6 | 10);

    const AIS_SAR_AIRCRAFT_REPORT a = Decoded(SarAircraft().Bits()).message.sarAircraft;
    EXPECT_EQ(a.altitude, 1500);
    // Three spare bits of 0, then the assigned-mode flag and the published RAIM flag, both 1 in
    // SarAircraft(). The selector that follows is 0, which is why raim is 0 on the next line.
    EXPECT_EQ(a.spareAndAssigned, 0b00011);
    EXPECT_EQ(a.raim, 0);
    EXPECT_DOUBLE_EQ(a.speed, 25);

    const AIS_CLASS_B_REPORT c = Decoded(ClassB().Bits()).message.classB;
    // Two reserved bits of 0 followed by the first two unit flags, 1 and 0. The remaining four
    // flags, all 0, are what the layout calls reserved.
    EXPECT_EQ(c.regional2, 0b0010);
    EXPECT_EQ(c.reserved, 0);
    EXPECT_EQ(c.trueHeading, 179);
    EXPECT_EQ(c.communicationSelector, 1);

    const AIS_EXTENDED_CLASS_B_REPORT e = Decoded(ExtendedClassB().Bits()).message.extendedB;
    EXPECT_STREQ(e.name, "ZEEHOND");
    EXPECT_EQ(e.shipType, 37);
    EXPECT_EQ(e.dte, 1);
    EXPECT_EQ(e.dimensions.length, 12);

    const AIS_AID_TO_NAVIGATION_REPORT n = Decoded(AidToNavigation().Bits()).message.aid;
    EXPECT_STREQ(n.name, "BUOY 7");
    EXPECT_EQ(n.aidType, 14);
    // Three single bits in one field: the virtual-aid flag is set, the assigned-mode flag and the
    // spare bit are not.
    EXPECT_EQ(n.virtualAssignedSpare, 0b100);
    EXPECT_EQ(n.positionDevice, 7);
}

TEST_F(AisMessages, RateOfTurnIsTheSquareOfTheIndicatorWithItsSign)
{
    const struct
    {
        int field;
        // 999 stands for the indicator -128, not available. 127 gives (127 / 4.733) squared, about
        // 720, and -127 the same with its sign put back. For 1 and -1 the square is about 0.04,
        // which is cut to 0.
        std::int32_t degrees;
        bool event;
        const char* row;
    } cases[] = {
        {-128, 999, false, "n/a"}, {127, 720, true, "720"}, {-127, -720, true, "-720"},
        {1, 0, true, "0"},         {-1, 0, true, "0"},      {0, 0, true, "0"},
    };
    for (const auto& c : cases) {
        AisPositionReport m = Position();
        m.rateOfTurn = c.field;
        const AIS_MESSAGE_DATA record = Record(m.Bits());
        EXPECT_EQ(record.rateOfTurn, c.degrees) << c.field;
        // The flag is set for -128 too: it says that the message has the field, not that its value
        // is usable. The value 999 is what suppresses the event and gives "n/a".
        EXPECT_TRUE(record.rateOfTurnKnown);
        // The rate is the last column, six characters wide and aligned to the right, so the
        // padding before it is part of the check.
        EXPECT_TRUE(record.FormatText(0).ends_with(std::string("|") +
                                                   std::string(6 - std::strlen(c.row), ' ') + c.row))
            << record.FormatText(0);
        const Texts events = Emitted(Lines(AisSentences(m.Bits())));
        const bool hasRot = std::any_of(events.begin(), events.end(),
                                        [](const std::string& e) { return e.starts_with("AIVDX_ROT"); });
        EXPECT_EQ(hasRot, c.event) << c.field;
        if (c.event) {
            EXPECT_EQ(events[2], "AIVDX_ROT 244123456=" + std::to_string(c.degrees));
        }
    }
}

// Values a field marks as not available give no event, no known value and "n/a".
TEST_F(AisMessages, NotAvailableValuesGiveNoEventAndReadNotAvailable)
{
    AisPositionReport noSpeed = Position();
    // 1023, all ten bits set, marks the speed as not available. Its event drops out of the list
    // and the others keep their order.
    noSpeed.speed = 1023;
    EXPECT_EQ(Emitted(Lines(AisSentences(noSpeed.Bits()))),
              (Texts{"AIVDX_MMSI 244123456=244123456", "AIVDX_01 244123456 +rec", "AIVDX_ROT 244123456=17",
                     "AIVDX_COG 244123456=234.5", "AIVDX_HEA 244123456=233", "AIVDX_LON 244123456=4.5",
                     "AIVDX_LAT 244123456=59.25"}));
    AIS_MESSAGE_DATA record = Record(noSpeed.Bits());
    EXPECT_EQ(Known(record), "-CAORH-");
    EXPECT_NE(record.FormatText(2).find(" SOG=n/a "), std::string::npos);
    EXPECT_NE(record.FormatText(1).find("|   n/a | 234.5 |"), std::string::npos);

    AisPositionReport noLatitude = Position();
    // 91 degrees: 91 * 60 * 10000 = 54600000, a latitude that cannot occur and so means not
    // available. The course of 3600 below, 360.0 degrees, does the same for its field.
    noLatitude.latitude = 54600000;
    noLatitude.course = 3600;
    const Texts events = Emitted(Lines(AisSentences(noLatitude.Bits())));
    EXPECT_EQ(events,
              (Texts{"AIVDX_MMSI 244123456=244123456", "AIVDX_01 244123456 +rec", "AIVDX_ROT 244123456=17",
                     "AIVDX_SOG 244123456=12.3", "AIVDX_HEA 244123456=233", "AIVDX_LON 244123456=4.5"}));
    record = Record(noLatitude.Bits());
    EXPECT_EQ(Known(record), "S--ORH-");
    // The value stays 0 when it is not known, which is also the equator, so the flag has to be
    // asked first.
    EXPECT_EQ(record.latitude, 0);
    EXPECT_NE(record.FormatText(2).find(" Lat=n/a Lon="), std::string::npos);
    EXPECT_NE(record.FormatText(2).find(" COG=n/a "), std::string::npos);
    // The first column takes 1 + 22 characters, so the latitude starts with its bar at 23; 11
    // characters and the next bar make 13.
    EXPECT_EQ(record.FormatText(0).substr(23, 13), "|        n/a|");

    AisPositionReport noHeading = Position();
    // The heading differs from speed, course and position: 511 still gives an event and counts as
    // known, and the texts alone turn it into "n/a".
    noHeading.heading = 511;
    EXPECT_EQ(Emitted(Lines(AisSentences(noHeading.Bits())))[5], "AIVDX_HEA 244123456=511");
    record = Record(noHeading.Bits());
    EXPECT_TRUE(record.headingKnown);
    EXPECT_EQ(record.heading, 511);
    EXPECT_TRUE(record.FormatText(0).ends_with("|  n/a|    17"));
    EXPECT_NE(record.FormatText(2).find(" Hdg=n/a "), std::string::npos);
}

TEST_F(AisMessages, NamesLoseOneRunOfFillCharactersOrBlanks)
{
    const struct
    {
        // Names are filled up to 20 characters with "@". Just the run at the very end is removed,
        // whether of "@" or of blanks: "AB  " loses its fill but keeps the blanks before it, and
        // "AB@@@" with 15 blanks keeps the "@".
        std::string name;
        const char* trimmed;
    } cases[] = {
        // The encoder fills a short name with fill characters.
        {"ABCDE", "ABCDE"},
        {"ABCDE" + std::string(15, ' '), "ABCDE"},
        {std::string(20, ' '), ""},
        {"AB  ", "AB  "},
        {"AB@@@" + std::string(15, ' '), "AB@@@"},
        {"12345678901234567890", "12345678901234567890"},
    };
    for (const auto& c : cases) {
        AisStaticVoyageData m = StaticVoyage();
        m.name = c.name;
        const AIS_MESSAGE_DATA record = Record(m.Bits());
        EXPECT_STREQ(record.name, c.trimmed) << c.name;
        // Holds even for the name that is trimmed to nothing; an empty name counts as received.
        EXPECT_TRUE(record.nameKnown);
        // Every case names the same ship, so the module has to replace the name it remembered from
        // the case before, also by an empty one.
        EXPECT_EQ(ais->GetTargetName(244123456), c.trimmed);
    }
    // A name of blanks is no name: the row shows the MMSI.
    AisStaticVoyageData blank = StaticVoyage();
    blank.name = std::string(20, ' ');
    EXPECT_TRUE(Record(blank.Bits()).FormatText(0).starts_with("|244123456             |"));
}

TEST_F(AisMessages, DimensionsGiveLengthBeamAndOffset)
{
    AisExtendedClassBReport m = ExtendedClassB();
    m.dimension = {100, 20, 5, 10};
    const AIS_DIMENSIONS d = Decoded(m.Bits()).message.extendedB.dimensions;
    EXPECT_EQ(d.toBow, 100);
    EXPECT_EQ(d.toStern, 20);
    EXPECT_EQ(d.toPort, 5);
    EXPECT_EQ(d.toStarboard, 10);
    EXPECT_EQ(d.length, 120);
    EXPECT_EQ(d.beam, 15);
    // Half the difference between port and starboard: (5 - 10) / 2 = -2.5, cut towards zero to -2.
    EXPECT_EQ(d.offset, -2);
    EXPECT_EQ(d.stern, 20);

    AisAidToNavigationReport widest = AidToNavigation();
    // The largest values that 9 and 6 bits hold. The length becomes 511 + 511 = 1022, and the
    // offset (63 - 0) / 2 = 31.5 is cut to 31.
    widest.dimension = {511, 511, 63, 0};
    const AIS_DIMENSIONS w = Decoded(widest.Bits()).message.aid.dimensions;
    EXPECT_EQ(w.length, 1022);
    EXPECT_EQ(w.beam, 63);
    EXPECT_EQ(w.offset, 31);
}

TEST_F(AisMessages, MergeKeepsWhatTheNewMessageDoesNotKnow)
{
    AIS_MESSAGE_DATA target;
    target.CopyFrom(Record(Position().Bits()));
    AisStaticVoyageData voyage = StaticVoyage();
    // The module already knows this ship's position from the call above, yet this record has the
    // name alone, as the copy at the end of the test shows. Joining the two is left to Merge().
    const AIS_MESSAGE_DATA name = Record(voyage.Bits());
    target.Merge(name);
    EXPECT_EQ(Known(target), "SCAORHN");
    EXPECT_DOUBLE_EQ(target.speed, 12.3);
    EXPECT_DOUBLE_EQ(target.latitude, 3555);
    EXPECT_STREQ(target.name, "NORTHERN STAR");
    // The message itself and its time are taken from the newer record as a whole; the summary
    // values are kept one by one where the newer message does not know them.
    EXPECT_EQ(target.MessageType(), 5);
    EXPECT_EQ(target.time, name.time);
    EXPECT_EQ(target.FormatText(0),
              Degrees("|NORTHERN STAR         |59~15.0000N|  4~30.0000E| 12.3|234.5|  233|    17"));

    // A later position changes what it knows and keeps the name.
    AisPositionReport moved = Position();
    // Speed not available and a latitude one minute further north: the old 12.3 has to survive,
    // while 3555 becomes 3556.
    moved.speed = 1023;
    moved.latitude = 35560000;
    target.Merge(Record(moved.Bits()));
    EXPECT_DOUBLE_EQ(target.speed, 12.3);
    EXPECT_DOUBLE_EQ(target.latitude, 3556);
    EXPECT_STREQ(target.name, "NORTHERN STAR");
    EXPECT_EQ(target.MessageType(), 1);

    AIS_MESSAGE_DATA copy;
    copy.CopyFrom(name);
    EXPECT_EQ(Known(copy), "------N");
    EXPECT_EQ(copy.FormatText(2), name.FormatText(2));
}

TEST_F(AisMessages, AnEmptyRecordIsBlankAndKnowsNothing)
{
    const AIS_MESSAGE_DATA record;
    EXPECT_FALSE(record.time.IsValid());
    EXPECT_EQ(record.marker, ' ');
    EXPECT_EQ(record.letter, ' ');
    EXPECT_EQ(Known(record), "-------");
    EXPECT_EQ(record.Mmsi(), 0);
    // Without a message type there is no detailed text, whereas the table row is still complete,
    // with 0 for the MMSI and "n/a" in the other columns.
    EXPECT_EQ(record.FormatText(2), "");
    EXPECT_EQ(record.FormatText(0),
              "|0                     |        n/a|         n/a|  n/a|  n/a|  n/a|   n/a");
}

TEST_F(AisMessages, OtherMessageTypesDecodeNothing)
{
    AisBitWriter binaryBroadcast;
    // Type 8, which the decoder does not handle, with a valid MMSI. The 96 bits fill 16
    // characters, and the first six, 001000, become the character "8".
    binaryBroadcast.Unsigned(6, 8).Unsigned(2, 0).Unsigned(30, 244123456).Unsigned(2, 0).Unsigned(56, 0);
    ASSERT_EQ(binaryBroadcast.Payload().front(), '8');
    AIS_MESSAGE_FIELDS fields{};
    EXPECT_FALSE(DecodeAisMessage(binaryBroadcast.Payload(), fields));
    EXPECT_FALSE(DecodeAisMessage("", fields));
    // Not even the MMSI event is sent, and the search below shows that no target is created
    // either.
    EXPECT_EQ(Emitted(Lines(AisSentences(binaryBroadcast))), Texts{});
    std::uint8_t letter = 0;
    EXPECT_FALSE(ais->FindTarget(244123456, letter));
}

TEST_F(AisMessages, ACharacterOutsideTheArmouringZeroesTheRestAndIsReported)
{
    std::string payload = Position().Bits().Payload();
    const std::size_t cut = 20;
    // The armouring alphabet runs from "0" to "W" and from "`" to "w", so "X" is the first
    // character in the gap. The 20 characters before it give the 120 bits that remain valid.
    payload[cut] = 'X'; // between "W" and "`"
    // The capture has to start before the decoder runs, as the message is printed during decoding.
    // It must also be fetched before another capture can begin.
    testing::internal::CaptureStdout();
    AIS_MESSAGE_DATA record;
    ASSERT_TRUE(DecodeAisMessage(payload, record.message));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Wrong VDM Ascii code\n");
    // Bits from 120 on are zero: the course's last 8 bits, the heading and all after.
    const AIS_POSITION_REPORT& p = record.message.position;
    EXPECT_EQ(p.latitude, 35550000);
    // The course begins at bit 116, so its upper 4 bits survive and its lower 8 are zero: 2345 = 9
    // * 256 + 41 becomes 2304.
    EXPECT_EQ(p.courseOverGround, 2345 >> 8 << 8);
    EXPECT_EQ(p.trueHeading, 0);
    EXPECT_EQ(p.communicationState, 0);

    testing::internal::CaptureStdout();
    const Texts events = Emitted(Lines(AisSentences(payload, 0)));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[5], "AIVDX_HEA 244123456=0");
}

TEST_F(AisMessages, PayloadsShorterThanTheirLayoutReadZeroes)
{
    // Ten characters are 60 bits, enough for the type, the MMSI and the fields up to the speed.
    // What follows reads 0 and not the not-available values, and decoding still succeeds.
    const std::string payload = Position().Bits().Payload().substr(0, 10);
    AIS_MESSAGE_DATA record;
    ASSERT_TRUE(DecodeAisMessage(payload, record.message));
    EXPECT_EQ(record.Mmsi(), 244123456);
    EXPECT_EQ(record.message.position.latitude, 0);
    EXPECT_EQ(record.message.position.communicationState, 0);
}

TEST_F(AisMessages, TakeFieldReadsNumbersAndTexts)
{
    AisBitWriter w;
    // One field of each kind in a row, 6 + 8 + 8 + 12 + 30 = 64 bits. Each call returns the
    // position of the next field, so a wrong width would spoil the later values and the final
    // position.
    w.Unsigned(6, 63).Signed(8, -2).Signed(8, 5).Text(12, "A?").Unsigned(30, 0x3FFFFFFF);
    AisBits bits;
    AisPayloadToBits(w.Payload(), bits);
    std::int32_t value = 0;
    // Two characters of 6 bits each and the terminator.
    char text[3] = "xx";
    int position = AisTakeField(bits, 0, 6, kAisUnsigned, &value, nullptr);
    EXPECT_EQ(value, 63);
    position = AisTakeField(bits, position, 8, kAisSigned, &value, nullptr);
    EXPECT_EQ(value, -2);
    position = AisTakeField(bits, position, 8, kAisSigned, &value, nullptr);
    EXPECT_EQ(value, 5);
    position = AisTakeField(bits, position, 12, kAisText, nullptr, text);
    EXPECT_STREQ(text, "A?");
    // All 30 bits are set, and the value must stay positive, as an unsigned field takes no sign
    // from its top bit.
    position = AisTakeField(bits, position, 30, kAisUnsigned, &value, nullptr);
    EXPECT_EQ(value, 0x3FFFFFFF);
    EXPECT_EQ(position, 64);
    // Beyond the payload everything is zero.
    EXPECT_EQ(AisTakeField(bits, 1000, 30, kAisUnsigned, &value, nullptr), 1030);
    EXPECT_EQ(value, 0);
}

TEST_F(AisMessages, ArmouringCoversBothRangesAndTheLongestPayload)
{
    AisBits bits;
    AisPayloadToBits("0W`w", bits);
    // The last character of the first range and the first of the second are neighbours in value:
    // "0" is 0, "W" is 39 or 100111, "`" is 40 or 101000, and "w" is 63.
    const std::uint8_t expected[] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), bits.begin()));
    EXPECT_TRUE(std::all_of(bits.begin() + 24, bits.end(), [](std::uint8_t b) { return b == 0; }));

    // 200 characters would give 1200 bits, more than the longest payload of 180 characters needs.
    // The array has to be filled to its end, and the surplus dropped.
    AisPayloadToBits(std::string(200, 'w'), bits);
    EXPECT_TRUE(std::all_of(bits.begin(), bits.end(), [](std::uint8_t b) { return b == 1; }));
}

TEST_F(AisMessages, TableHeadersAndPositionsAreExact)
{
    EXPECT_EQ(FormatAisTableHeader(3), std::string(79, '_'));
    const std::string four = FormatAisTableHeader(4);
    const std::string five = FormatAisTableHeader(5);
    EXPECT_EQ(four, Degrees("|     Name or MMSI     |    Lat    |     Lon    | SOG |COG,~|HDT,~| ROT  "));
    EXPECT_EQ(
        five,
        Degrees("      Name or MMSI      |     Lat     |      Lon     |  SOG  | COG,~ | HDT,~ |  ROT   "));
    // 73 and 86 are also the lengths of the rows in modes 0 and 1, compared below. A change to a
    // column's width has to be made in the header and the row together.
    EXPECT_EQ(four.size(), 73u);
    EXPECT_EQ(five.size(), 86u);
    EXPECT_EQ(FormatAisTableHeader(0), "");
    EXPECT_EQ(FormatAisTableHeader(6), "");

    // Rows line up under their headers.
    AIS_MESSAGE_DATA record;
    record.latitudeKnown = true;
    // The widest position there is: 89 degrees 59.9999 minutes south, and 179 degrees 59.9999
    // minutes east. Rounding up would give 60 minutes or a further digit and push the columns out
    // of line.
    record.latitude = -(89 * 60 + 59.9999);
    record.longitudeKnown = true;
    record.longitude = 179 * 60 + 59.9999;
    EXPECT_EQ(record.FormatText(0).size(), four.size());
    EXPECT_EQ(record.FormatText(1).size(), five.size());
    EXPECT_NE(record.FormatText(0).find(Degrees("|89~59.9999S|179~59.9999E|")), std::string::npos);

    // Ten-thousandths of a minute as recorded, not one less through rounding of the real.
    for (std::int32_t field : {35404800, 35400002, 35400011, 29999999, 1, 590009}) {
        AisPositionReport m = Position();
        m.latitude = field;
        AIS_MESSAGE_DATA decoded;
        DecodeAisMessage(m.Bits().Payload(), decoded.message);
        decoded.Summarise();
        const std::string text = decoded.FormatText(0).substr(24, 11);
        // The expected text is made with integers alone. 35400011 gives 3540 minutes, or 59
        // degrees 0 minutes, and the remainder 11, so "59~00.0011N"; a real number cut a little
        // too low would end in 0010.
        const std::int32_t minutes = field / 10000;
        EXPECT_EQ(text, Degrees(StringFormat("%2d~%02d.%04dN", minutes / 60, minutes % 60, field % 10000)))
            << field;
    }
}

TEST_F(AisMessages, PositionFixingDevices)
{
    const char* const names[] = {"Undefined", "GPS",           "GLONASS",  "Combined", "Loran-C",
                                 "Chayka",    "Integrated NS", "surveyed", "???",      "???"};
    for (int code = 0; code < 10; ++code) {
        EXPECT_STREQ(GetEpfdName(code), names[code]);
    }
    EXPECT_STREQ(GetEpfdName(-1), "???");
    EXPECT_STREQ(GetEpfdName(15), "???");
}

} // namespace
