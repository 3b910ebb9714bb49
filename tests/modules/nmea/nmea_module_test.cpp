/*
 * Follows recorded lines through the module, from the header to the finished events. The large
 * test replays a log and compares the description of its events, in order, with a written list.
 * The others settle how a sentence's name selects its type, which lines give no event, and that
 * the module's Init succeeds only once the recorder's base types exist. In the name test the order
 * matters: names are first resolved as they stand, and registrations then change the answer for
 * two of them.
 */
#include "modules/nmea/nmea_module.h"

#include "events/src_index.h"
#include "events/src_sub.h"
#include "modules/nmea/nmea_decode_fixture.h"
#include "modules/nmea/nmea_decoders.h"
#include "support/fixture_lines.h"

#include <string>
#include <vector>

namespace {

TEST_F(NmeaDecode, AMinuteOfSentencesDecodesToItsEvents)
{
    const CTimeValue t0(2024, 3, 5, 10, 15, 0, 0);
    // Each line gives type, address, time and either a value or the sentence. Values stand before
    // their sentence, the last one first. The third address number is 0 except for transducers and
    // alarms; p matches the processed flag, and +rec marks an attached record. 01045.5000 is 10 +
    // 45.5 / 60 = 10.758333, and 22.8 km/h / 1.852 = 12.311015 kn.
    const std::vector<std::string> expected = {
        // Fields a position needs come in pairs; the sentence event carries the whole record.
        "GGA_LON 2/1/0 @100 =10.758333",
        "GGA_LAT 2/1/0 @100 =59.502057",
        "GGA 2/1/0 @100 [GPGGA,101500.00,5930.1234,N,01045.5000,E,1,08,0.9,45.4,M,18.0,M,,] +rec p",
        "GLL_LON 2/1/0 @150 =10.758333",
        "GLL_LAT 2/1/0 @150 =59.502057",
        "GLL 2/1/0 @150 [GPGLL,5930.1234,N,01045.5000,E,101500.00,A,A] +rec p",
        "NMEA 2/1/0 @200 [GPRMC,101500.00,A,5930.1234,N,01045.5000,E,12.3,054.7,050324,3.1,W,A] p",
        // Without knots the speed over ground comes from km/h.
        "VTG_S 2/1/0 @250 =12.311015",
        "VTG_HM 2/1/0 @250 =51.6",
        "VTG_HT 2/1/0 @250 =54.7",
        "VTG 2/1/0 @250 [GPVTG,054.7,T,051.6,M,,N,22.8,K,A] +rec p",
        "HDT_TH 3/1/0 @300 =54.2",
        "HDT 3/1/0 @300 [HEHDT,054.2,T] +rec p",
        "HDG_TH 3/2/0 @350 =49.4",
        "HDG_MH 3/2/0 @350 =52.5",
        "HDG_MV 3/2/0 @350 =-3.1",
        "HDG_MD 3/2/0 @350 =1.5",
        "HDG_SR 3/2/0 @350 =51",
        "HDG 3/2/0 @350 [HCHDG,051.0,1.5,E,3.1,W] +rec p",
        "ROT_RT 3/1/0 @400 =-2.5",
        "ROT 3/1/0 @400 [TIROT,-2.5,A] +rec p",
        "RSA_S 4/1/0 @450 =-5.2",
        "RSA 4/1/0 @450 [AGRSA,-5.2,A,,V] +rec p",
        "DPT_RS 5/1/0 @500 =100",
        "DPT_O 5/1/0 @500 =0.5",
        "DPT_D 5/1/0 @500 =18.7",
        "DPT 5/1/0 @500 [SDDPT,18.7,0.5,100] +rec p",
        "DBT_D 5/1/0 @550 =18.7",
        "DBT 5/1/0 @550 [SDDBT,61.4,f,18.7,M,10.2,F] +rec p",
        "NMEA 5/2/0 @600 [YXMTW,12.4,C] p",
        "MWV_SRKN 6/1/0 @650 =12",
        "MWV_DR 6/1/0 @650 =45",
        "MWV 6/1/0 @650 [WIMWV,045.0,R,12.0,N,A] +rec p",
        "MWV_S 6/1/0 @700 =8.2",
        "MWV_D 6/1/0 @700 =310.5",
        "MWV 6/1/0 @700 [WIMWV,310.5,T,8.2,M,A] +rec p",
        "VBW_ST 7/1/0 @750 =0.1",
        "VBW_SL 7/1/0 @750 =0.2",
        "VBW_G 7/1/0 @750 =11.500435",
        "VBW_GT 7/1/0 @750 =-0.1",
        "VBW_GL 7/1/0 @750 =11.5",
        "VBW_W 7/1/0 @750 =11.204017",
        "VBW_WT 7/1/0 @750 =0.3",
        "VBW_WL 7/1/0 @750 =11.2",
        "VBW 7/1/0 @750 [VDVBW,11.2,0.3,A,11.5,-0.1,A,0.2,A,0.1,A] +rec p",
        "VHW_SK 7/1/0 @800 =20.7",
        "VHW_S 7/1/0 @800 =11.2",
        "VHW_HM 7/1/0 @800 =51",
        "VHW_HT 7/1/0 @800 =54.2",
        "VHW 7/1/0 @800 [VDVHW,054.2,T,051.0,M,11.2,N,20.7,K] +rec p",
        "NMEA 8/1/0 @850 [GPZDA,101500.00,05,03,2024,00,00] p",
        // Each transducer becomes an index element of its own, named after it.
        "XDRS 9/1/3 @900 =1",
        "XDRP 9/1/2 @900 =101300",
        "XDRC 9/1/1 @900 =21.5",
        "XDR 9/1/0 @900 [IIXDR,C,21.5,C,ENGINE ROOM,P,101300,P,\"BARO\",S,1,,FIRE DOOR] p",
        "ALR_IND 10/1/4 @950 =1",
        "ALR 10/1/0 @950 [IIALR,101459.00,012,A,V,Bilge alarm] +rec p",
        "ALR_IND 10/1/5 @1000 =255",
        "ALR 10/1/0 @1000 [IIALR,101459.00,,,V,Fire alarm] +rec p",
        "UPNMEA 11/1/0 @1050 [PSKPDPT,18.7,0.5,,]",
        "NMEA 12/1/0 @1100 [GPXTE,A,A,0.05,L,N,D] p",
        "NMEA 13/1/0 @1150 [!AIVDM,1,1,,A,13aG?P001P0M0bD,0] p",
        "VDROUTPUT 14/1/0 @1200 [DRABC,status]",
        // A sentence recorded as text is decoded once more as a sentence.
        "HDT_TH 3/1/0 @1250 =55",
        "HDT 3/1/0 @1250 [HEHDT,055.0,T] +rec p",
        "TEXT 3/1/0 @1250 [$HEHDT,055.0,T*2C] p",
        // Letters where digits belong: the sentence without its value.
        "HDT 3/1/0 @1300 [HEHDT,5x.0,T] +rec p",
    };
    EXPECT_EQ(Describe(ReadFixtureLines("nmea/minute.log"), t0), expected);

    const CSSrc* transducers = root.dispatcher.FindSub(9, 1);
    ASSERT_NE(transducers, nullptr);
    std::vector<std::string> names;
    // The elements stand in the order of the fields, though their events came out in reverse.
    // Double quotes in a name are turned into single ones.
    for (const auto& index : transducers->Indexes()) {
        names.push_back(index->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ENGINE ROOM", "'BARO'", "FIRE DOOR"}));
    // Alarm elements are named by number: 012 becomes #12 and an empty field #0. Their indexes 4
    // and 5 carry on from the three transducers, so one count runs through the sources.
    EXPECT_EQ(root.dispatcher.FindIndex(10, 1, 4)->GetName(), "#12");
    EXPECT_EQ(root.dispatcher.FindIndex(10, 1, 5)->GetName(), "#0");
}

// Sub source 1/2 carries the sentence; what follows it is its type and whether it is decoded next.
TEST_F(NmeaDecode, SentenceNamesChooseTheType)
{
    // A type that no sentence here has of its own, so finding it proves a registration; further
    // down it also stands for an event that is not NMEA.
    const int t = root.eventTypes.FindByName("DPT_D");
    struct Case
    {
        const char* sentence;
        const char* type;
        bool processed;
    };
    const Case cases[] = {
        {"INGGA,", "GGA", true},      // decoded at once
        {"XXXXX,1,2", "NMEA", true},  // registered nowhere
        {"PABCD,1", "UPNMEA", false}, // proprietary, unknown
        {"!ABVDM,1", "NMEA", true},   // exclamation, unknown
        {"DR", "VDROUTPUT", false},   // the recorder's own output
        {"$GPGGA,1", "NMEA", true},   // "$G" taken for the talker
        {"GG", "NMEA", true},         // too short for a formatter
        {",1,2", "NMEA", true},       // no name
    };
    for (const Case& c : cases) {
        std::string line = std::string("13,0,1,2,") + c.sentence;
        const std::vector<CEvent*> events = Run({line});
        ASSERT_FALSE(events.empty()) << c.sentence;
        const CEvent* event = events.back();
        EXPECT_STREQ(root.eventTypes.GetName(event->address.eventType), c.type) << c.sentence;
        EXPECT_EQ(event->processed, c.processed) << c.sentence;
        // The data begins after the four header numbers, while the raw text keeps the whole line.
        EXPECT_STREQ(event->GetData(), c.sentence);
        EXPECT_EQ(event->GetRawText(), line) << "the text stays as recorded";
        for (CEvent* e : events) {
            delete e;
        }
    }

    // Proprietary names are registered with their P, exclamation names without the mark. Both
    // names fell to the general types in the table above. A name once taken is refused, even with
    // another type.
    ASSERT_TRUE(nmea->RegisterProprietarySentence("PABCD", t));
    ASSERT_TRUE(nmea->RegisterExclamationSentence("ABVDM", t));
    EXPECT_FALSE(nmea->RegisterProprietarySentence("PABCD", 1));
    EXPECT_FALSE(nmea->RegisterStandardSentence("GGA", t));
    for (const char* sentence : {"PABCD,1", "!ABVDM,1"}) {
        int32_t type = root.eventTypes.FindByName("NMEA");
        ASSERT_TRUE(ResolveSentenceType(sentence, type));
        EXPECT_EQ(type, t) << sentence;
    }
    // Names packed into one integer (up to seven characters) and names beyond it.
    const int dbt = root.eventTypes.FindByName("DBT");
    const int dpt = root.eventTypes.FindByName("DPT");
    // Seven characters and eight, alike in the first seven, get different types, so a name cut to
    // seven would be found out.
    ASSERT_TRUE(nmea->RegisterProprietarySentence("PABCDEF", dbt));
    ASSERT_TRUE(nmea->RegisterProprietarySentence("PABCDEFG", dpt));
    ASSERT_TRUE(nmea->RegisterProprietarySentence("PABCDEFGHIJKLMNOP", t));
    ASSERT_TRUE(nmea->RegisterStandardSentence("LONGNAME", dbt));
    EXPECT_FALSE(nmea->RegisterProprietarySentence("PABCDEFG", t));
    const int upnmea = root.eventTypes.FindByName("UPNMEA");
    const int nmeaOwn = root.eventTypes.FindByName("NMEA");
    // A name must match in full: PABCDE and PABCDEFGH are not PABCDEFG. A comma or the end of the
    // text closes it, but * does not, so !ABVDM*1F stays unknown.
    const struct
    {
        const char* sentence;
        int type;
    } names[] = {
        {"PABCDEF,1", dbt},
        {"PABCDEFG,1", dpt},
        {"PABCDEFG", dpt},
        {"PABCDEFGHIJKLMNOP,1", t},
        {"PABCDE,1", upnmea},
        {"PABCDEFGH,1", upnmea},
        {"PABCDEFGHIJKLMNO,1", upnmea},
        {"IILONGNAME,1", dbt},
        {"IILONGNAM,1", nmeaOwn},
        {"!,1", nmeaOwn},
        {"!ABVDM*1F", nmeaOwn},
    };
    for (const auto& c : names) {
        int32_t type = nmeaOwn;
        ASSERT_TRUE(ResolveSentenceType(c.sentence, type));
        EXPECT_EQ(type, c.type) << c.sentence;
    }

    // The refused registration of GGA has left the old entry in place.
    int32_t gga = root.eventTypes.FindByName("NMEA");
    ASSERT_TRUE(ResolveSentenceType("GPGGA,1", gga));
    EXPECT_STREQ(root.eventTypes.GetName(gga), "GGA");

    // Only an event still typed NMEA is resolved; with another type the call returns false and
    // leaves it as it was. An empty sentence is refused as well.
    int32_t notNmea = t;
    EXPECT_FALSE(ResolveSentenceType("GPGGA", notNmea));
    int32_t nmeaType = root.eventTypes.FindByName("NMEA");
    EXPECT_FALSE(ResolveSentenceType("", nmeaType));
    EXPECT_EQ(notNmea, t);
}

TEST_F(NmeaDecode, ARecordWithoutAHeaderIsDropped)
{
    // Too few numbers, a letter in place of a number, and a full header with no sentence behind
    // it.
    EXPECT_TRUE(Describe({"13,5", "13,5,1", "13,x,1,2,GPHDT,1,T", "13,5,1,2"}, CTimeValue()).empty());
}

TEST(NmeaCreation, WaitsForTheRecorderType)
{
    FakeRoot root;
    auto* module = new CModuleNmeaMessages;
    // The NMEA type does not exist yet, so Init fails, but the module is already known to the root
    // and can be initialised again later.
    EXPECT_FALSE(module->Init(&root));
    EXPECT_EQ(root.FindModule("NMEA"), module);
    EXPECT_EQ(root.eventTypes.GetHandler(0), nullptr) << "the callback of fresh lines stays";
    // Brings the NMEA type; after that the same module object succeeds and sets its decoder as the
    // type's handler.
    auto* base = new CModuleVdrBaseMessages;
    ASSERT_TRUE(base->Init(&root));
    EXPECT_TRUE(module->Init(&root));
    EXPECT_EQ(root.eventTypes.GetHandler(root.eventTypes.FindByName("NMEA")), DecodeNmeaSentence);
    module->Destroy();
    base->Destroy();
}

} // namespace
