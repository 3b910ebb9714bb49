/*
 * Sends NMEA sentences through the decoders and checks the values that come out. Values() turns
 * one sentence into texts of the form NAME[index]=value, while Run() takes whole recorded lines
 * and hands back the events, which the caller must delete. The later tests call the emitters
 * directly and ask the two naming callbacks for display names. The naming test depends on the
 * sources that lines decoded earlier have left in the dispatcher.
 */
#include "modules/nmea/nmea_decoders.h"

#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "modules/nmea/nmea_decode_fixture.h"
#include "modules/nmea/nmea_records.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

struct Case
{
    std::string sentence;
    Texts values; // as they leave the loop: the last emitted first
};

TEST_F(NmeaDecode, DerivedValuesOfEachSentence)
{
    // Numbers behind the rows: 10 ft * 0.3048 = 3.048 m, and 5 fathoms * 1.83 = 9.15 m. A
    // resultant is the root of the summed squares, so 3 and 4 give 5. Latitude 5930.000 is 59 + 30
    // / 60 = 59.5. For HDG the westerly deviation is subtracted and the easterly variation added:
    // 98.3 - 0.5 = 97.8, then 97.8 + 12.6 = 110.4.
    const Case cases[] = {
        // Depth in metres first, else from feet or fathoms.
        {"SDDBT,30.0,f,9.1,M,,F", {"DBT_D=9.1"}},
        {"SDDBT,10.0,f,,M,,F", {"DBT_D=3.048"}},
        {"SDDBS,,f,,M,5.0,F", {"DBS_D=9.15"}},
        {"SDDBK,,f,2.5,M,,F", {"DBK_D=2.5"}},
        {"SDDBT,,f,,M,,F", {}},
        // Resultants count a missing component as 0.
        {"VDVBW,3.0,4.0,A,,,V", {"VBW_W=5", "VBW_WT=4", "VBW_WL=3"}},
        {"VDVBW,3.0,,A,,,V", {"VBW_W=3", "VBW_WL=3"}},
        {"VDVBW,,,V,-1.5,2.0,A", {"VBW_G=2.5", "VBW_GT=2", "VBW_GL=-1.5"}},
        // Stern water speed is the seventh field, stern ground speed the ninth.
        {"VDVBW,,,V,,,V,0.2,A,0.7,A", {"VBW_ST=0.7", "VBW_SL=0.2"}},
        {"VDVBW,,,V,,,V,,V,0.7,A", {"VBW_ST=0.7"}},
        // Knots, else km/h in knots: 10 km/h is 5.40 kn.
        {"GPVTG,,T,,M,,N,10.0,K,A", {"VTG_S=5.399568"}},
        {"GPVTG,054.7,T,,M,5.5,N,10.2,K,A", {"VTG_S=5.5", "VTG_HT=54.7"}},
        // Positions come in pairs, south and west negative.
        {"GPGGA,101500,5930.000,S,01000.000,W,1,08,0.9,45.4,M,18.0,M,,", {"GGA_LON=-10", "GGA_LAT=-59.5"}},
        {"GPGGA,101500,5930.000,S,,,1,08,0.9,45.4,M,18.0,M,,", {}},
        {"GPGLL,5930.000,N,01000.000,E,101500,A,A", {"GLL_LON=10", "GLL_LAT=59.5"}},
        {"GPGNS,101500,5930.000,N,01000.000,E,AN,08,0.9,45.4,18.0,,", {"GNS_LON=10", "GNS_LAT=59.5"}},
        // Commanded rudder to port is negative; without a direction there is no angle.
        {"IIHTC,V,10.0,L,M,N,30.0", {"HTC_RA=-10", "HTC_RL=30"}},
        {"IIHTC,V,10.0,,M,N,30.0", {"HTC_RL=30"}},
        {"IIHTD,V,12.5,R,M,N,,,,,,,,T,A,A,A,123.4", {"HTD_RA=12.5"}},
        // Wind speed types by reference and unit; statute miles give no speed.
        {"WIMWV,045.0,R,12.0,N,A", {"MWV_SRKN=12", "MWV_DR=45"}},
        {"WIMWV,045.0,T,12.0,K,A", {"MWV_SKM=12", "MWV_D=45"}},
        {"WIMWV,045.0,R,6.5,M,A", {"MWV_SR=6.5", "MWV_DR=45"}},
        {"WIMWV,045.0,T,12.0,S,A", {"MWV_D=45"}},
        {"WIMWV,,T,12.0,,A", {}},
        {"HCHDG,98.3,0.5,W,12.6,E",
         {"HDG_TH=110.4", "HDG_MH=97.8", "HDG_MV=12.6", "HDG_MD=-0.5", "HDG_SR=98.3"}},
        {"HEHDT,274.07,T", {"HDT_TH=274.07"}},
        {"TIROT,3.5,A", {"ROT_RT=3.5"}},
        {"AGRSA,-5.2,A,4.8,A", {"RSA_P=4.8", "RSA_S=-5.2"}},
        {"SDDPT,76.1,-0.5,100", {"DPT_RS=100", "DPT_O=-0.5", "DPT_D=76.1"}},
        {"VDVHW,054.2,T,051.0,M,11.2,N,20.7,K", {"VHW_SK=20.7", "VHW_S=11.2", "VHW_HM=51", "VHW_HT=54.2"}},
        {"GPDTM,W84,,0.0,N,0.0,E,0.0,W84", {}},
        // One alarm indication per sentence: 1 active, 0 otherwise, 255 without a condition.
        {"IIALR,101459.00,012,A,V,Bilge alarm", {"ALR_IND[12]=1"}},
        {"IIALR,101459.00,012,V,V,Bilge alarm", {"ALR_IND[12]=0"}},
        {"IIALR,101459.00,012,,V,Bilge alarm", {"ALR_IND[12]=255"}},
        {"IIALR,101459.00,,A,V,", {"ALR_IND[0]=1"}},
        // One event per transducer of a known kind, named after it; a switch is 0 or 1.
        {"IIXDR,C,21.5,C,AIR,S,2,,VALVE,B,5,X,OTHER", {"XDRS[VALVE]=1", "XDRC[AIR]=21.5"}},
        {"IIXDR,S,0,,\"MAIN\" DOOR,P,,P,", {"XDRP=0", "XDRS['MAIN' DOOR]=0"}},
        // Damage: no value where the field is not a number, nothing from an empty sentence.
        {"HEHDT,27x.5,T", {}},
        {"HEHDT,,T", {}},
        {"HEHDT", {}},
        {"TIROT,--,A", {}},
        {"GPGGA,101500,59x0.000,N,01000.000,E", {}},
    };
    for (const Case& c : cases) {
        // The whole list is compared, so a surplus value or a changed order fails as well. EXPECT
        // lets the remaining rows run, and the sentence in the message tells which row failed.
        EXPECT_EQ(Values(c.sentence), c.values) << c.sentence;
    }
}

TEST_F(NmeaDecode, SentencesBeyondTheLimitGiveNoValues)
{
    std::string longest = "HEHDT,12.5,T";
    // The commas only append empty fields, so the heading stays readable while the length reaches
    // the limit exactly. The limit itself still decodes; one character more gives nothing.
    longest.resize(kNmeaSentenceLimit, ',');
    EXPECT_EQ(Values(longest), Texts{"HDT_TH=12.5"});
    EXPECT_EQ(Values(longest + ","), Texts{});
    EXPECT_EQ(Values("HEHDT,12.5,T," + std::string(300, '9')), Texts{});
    EXPECT_EQ(Values("IIXDR,C,21.5,C," + std::string(300, 'N')), Texts{});

    // With a header in front, the overlong sentence still yields its HDT event, marked processed
    // and holding a record, but the record's valid word is 0 and no value event joins it.
    const std::vector<CEvent*> events = Run({"13,0,1,2,HEHDT,12.5,T," + std::string(300, '9')});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0]->processed);
    ASSERT_NE(events[0]->GetValueAs<NMEA_HDT_DATA>(), nullptr);
    EXPECT_EQ(events[0]->GetValueAs<NMEA_HDT_DATA>()->valid, 0);
    delete events[0];
}

// A transducer's name is cut to 63 characters; only the first eight transducers are read.
TEST_F(NmeaDecode, TransducerNamesAreCutAndEightAreRead)
{
    EXPECT_EQ(Values("IIXDR,C,1,C," + std::string(100, 'n')), Texts{"XDRC[" + std::string(63, 'n') + "]=1"});
    std::string nine = "IIXDR";
    Texts expected;
    for (int k = 0; k < 9; ++k) {
        nine += ",A," + std::to_string(k) + ",D,R" + std::to_string(k);
        if (k < 8) {
            // Inserted at the front because the last transducer read is emitted first: the list
            // runs from XDRA[R7]=7 down to XDRA[R0]=0. R8 is in the sentence but not expected.
            expected.insert(expected.begin(), "XDRA[R" + std::to_string(k) + "]=" + std::to_string(k));
        }
    }
    EXPECT_EQ(Values(nine), expected);
}

// Every sentence cut at every byte decodes to something or nothing, inside its own memory.
TEST_F(NmeaDecode, SentencesCutAnywhereStaySafe)
{
    const char* const sentences[] = {
        "IIALR,101459.00,012,A,V,Bilge alarm",
        "VDVBW,11.2,0.3,A,11.5,-0.1,A,0.2,A,0.1,A",
        "SDDBK,61.4,f,18.7,M,10.2,F",
        "SDDBS,61.4,f,18.7,M,10.2,F",
        "SDDBT,61.4,f,18.7,M,10.2,F",
        "SDDPT,18.7,0.5,100",
        "GPDTM,W84,,0.0,N,0.0,E,0.0,W84",
        "GPGGA,101500.00,5930.1234,N,01045.5000,E,1,08,0.9,45.4,M,18.0,M,,",
        "GPGLL,5930.1234,N,01045.5000,E,101500.00,A,A",
        "GPGNS,101500,5930.000,N,01000.000,E,AN,08,0.9,45.4,18.0,,",
        "HCHDG,051.0,1.5,E,3.1,W",
        "HEHDT,054.2,T",
        "IIHTC,V,10.0,L,M,N,30.0,5.0,100,10,123.0,0.5,090,T",
        "IIHTD,V,12.5,R,M,N,30.0,5.0,100,10,123.0,0.5,090,T,A,A,A,123.4",
        "WIMWV,045.0,R,12.0,N,A",
        "TIROT,-2.5,A",
        "AGRSA,-5.2,A,4.8,A",
        "VDVHW,054.2,T,051.0,M,11.2,N,20.7,K",
        "GPVTG,054.7,T,051.6,M,12.3,N,22.8,K,A",
        "IIXDR,C,21.5,C,ENGINE ROOM,P,101300,P,\"BARO\",S,1,,FIRE DOOR",
    };
    for (const std::string sentence : sentences) {
        // The uncut sentence sets the ceiling. Only the number of values is compared, because a
        // number cut short is still a number: HEHDT,05 has a heading, though not the one of
        // HEHDT,054.2,T.
        const std::size_t full = Values(sentence).size();
        for (std::size_t cut = 0; cut < sentence.size(); ++cut) {
            EXPECT_LE(Values(sentence.substr(0, cut)).size(), full) << sentence.substr(0, cut);
        }
    }
}

TEST(NmeaEmitters, NothingWithoutARecord)
{
    using Emit = bool (*)(CEvent*, CEventQueue&);
    const Emit emitters[] = {EmitAlr, EmitVbw, EmitDbk, EmitDbs, EmitDbt, EmitDpt, EmitHdg, EmitHdt, EmitHtc,
                             EmitHtd, EmitMwv, EmitVhw, EmitRot, EmitVtg, EmitRsa, EmitGga, EmitGll, EmitGns};
    CEventQueue queue(true, nullptr);
    for (Emit emit : emitters) {
        // Built from a line but never passed to a decoder, so no record hangs on it. The emitter
        // has to notice that, return false and add nothing to the queue.
        CEvent event("13,0,1,2,XXXXX");
        EXPECT_FALSE(emit(&event, queue));
        EXPECT_EQ(queue.GetCount(), 0);
    }
}

TEST_F(NmeaDecode, AlarmAndTransducerSourcesAreNamed)
{
    // The events themselves are not needed, only what decoding leaves behind: the index elements
    // and the numbers of their names stay in the dispatcher after the events are deleted.
    for (CEvent* event :
         Run({"13,0,10,1,IIALR,101459.00,012,A,V,Bilge alarm",
              "13,0,9,1,IIXDR,C,21.5,C,AIR,C,30.0,C,WATER,C,60.0,C,", "13,0,9,2,IIXDR,C,21.5,C,AIR"})) {
        delete event;
    }
    const int alarm = root.eventTypes.FindByName("ALR_IND");
    const int temperature = root.eventTypes.FindByName("XDRC");
    root.dispatcher.SetSubName(10, 1, "BRIDGE");
    root.dispatcher.SetSubName(9, 1, "ENGINE");
    root.dispatcher.SetSubName(9, 2, "DECK");
    auto name = [&](EventSubNameFn callback, CSourceAddress address) {
        // A preset text shows whether the callback really sets the name or leaves the old one.
        std::string text = "stale";
        callback(text, root.dispatcher.GetOrCreateEventSource(address));
        return text;
    };
    int number = 0;
    // Fetches the number the dispatcher gave to the name 12; the address needs this number, not
    // the alarm's own. Names are numbered without regard to the source, as the call takes no
    // address.
    ASSERT_TRUE(root.dispatcher.LookupIndexName("12", number));
    EXPECT_EQ(name(NameAlarmSource, {10, 1, number, alarm}), "BRIDGE->12");
    EXPECT_EQ(name(NameAlarmSource, {10, 1, 999, alarm}), "BRIDGE");

    ASSERT_TRUE(root.dispatcher.LookupIndexName("WATER", number));
    EXPECT_EQ(name(NameTransducerSource, {9, 1, number, temperature}), "ENGINE WATER");
    // Index 0 stands for a transducer without a name, like the third one of 9/1; it is shown by
    // what it measures.
    EXPECT_EQ(name(NameTransducerSource, {9, 1, 0, temperature}), "Temperature");
    ASSERT_TRUE(root.dispatcher.LookupIndexName("AIR", number));
    // Source 9/2 sent a single transducer and goes by its sub name alone, whereas 9/1 with several
    // adds the transducer's name.
    EXPECT_EQ(name(NameTransducerSource, {9, 2, number, temperature}), "DECK");

    std::string text = "stale";
    // A sub source is not an index element, so the text is cleared.
    NameTransducerSource(text, root.dispatcher.FindSub(9, 1));
    EXPECT_EQ(text, "");
    NameAlarmSource(text, nullptr);
    EXPECT_EQ(text, "");
}

} // namespace
