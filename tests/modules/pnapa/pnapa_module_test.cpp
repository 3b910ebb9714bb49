/*
 * Checks that PNAPA1 and PNAPA2 sentences give one event per readable number followed by the
 * sentence itself, and that their types, units and channel are registered as expected. Sentences
 * go in through the fixture's Events, which returns texts, or through Run, which returns the
 * events. The last test sets up a second root without the NMEA module to show that the modules
 * refuse there while the fixture's root goes on decoding.
 */
#include "modules/nmea/nmea_records.h"
#include "modules/proprietary_decode_fixture.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Gives the suite its own name; the root, queue and helpers come from ProprietaryDecode.
class PnapaModule : public ProprietaryDecode
{
};

TEST_F(PnapaModule, EachValidValueBecomesAnEventLastFieldFirst)
{
    struct Case
    {
        std::string sentence;
        Texts events;
    };
    // PNAPA1 takes nine values and PNAPA2 eight, and empty fields count. The first row therefore
    // ends in seven commas and decodes, while "PNAPA1,7.25,7.80" gives the sentence alone, as does
    // the row padded with 300 blanks.
    const Case cases[] = {
        {"PNAPA1,7.25,7.80,,,,,,,", {"PNAPA1_DA=7.8", "PNAPA1_DF=7.25", "PNAPA1"}},
        {"PNAPA1,,,,,,,,,1.5", {"PNAPA1_DL=1.5", "PNAPA1"}},
        {"PNAPA1,1,2,3,4,5,6,7,8,9",
         {"PNAPA1_DL=9", "PNAPA1_WD=8", "PNAPA1_D=7", "PNAPA1_GMR=6", "PNAPA1_GMMH=5", "PNAPA1_GMC=4",
          "PNAPA1_HA=3", "PNAPA1_DA=2", "PNAPA1_DF=1", "PNAPA1"}},
        {"PNAPA2,1,2,3,4,5,6,7,8",
         {"PNAPA2_SFRX=8", "PNAPA2_BMRX=7", "PNAPA2_SFR=6", "PNAPA2_BMR=5", "PNAPA2_SFX=4", "PNAPA2_BMX=3",
          "PNAPA2_SF=2", "PNAPA2_BM=1", "PNAPA2"}},
        // The parser rejects a sentence with fewer fields than its kind has.
        {"PNAPA1,7.25,7.80", {"PNAPA1"}},
        {"PNAPA2,1,2,3,4,5,6,7", {"PNAPA2"}},
        // An empty or damaged field gives no event; the others are decoded.
        {"PNAPA2,1.5,x,,--,,,,-2", {"PNAPA2_SFRX=-2", "PNAPA2_BM=1.5", "PNAPA2"}},
        {"PNAPA1", {"PNAPA1"}},
        {"PNAPA1,1,2,3,4,5,6,7,8,9" + std::string(300, ' '), {"PNAPA1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Events({c.sentence}), c.events) << c.sentence;
    }
}

TEST_F(PnapaModule, TheSentenceKeepsItsRecordAndTheValuesItsAddress)
{
    // Run hands over the events, so the test must delete them. One filled field gives two: the
    // value at 0 and the sentence, with its record, at 1.
    const std::vector<CEvent*> events = Run({"13,0,1,2,PNAPA2,1.5,,,,,,,"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->address.mainSource, 1);
    EXPECT_EQ(events[0]->address.subSource, 2);
    // The values of a sentence are told apart by their type, so the index stays 0.
    EXPECT_EQ(events[0]->address.index, 0);
    const auto* record = events[1]->GetValueAs<NMEA_VALUES_DATA>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->valid, 1u);
    EXPECT_TRUE(events[1]->processed);
    // The stored data starts at the sentence name; the "13,0,1,2," in front has become the
    // address.
    EXPECT_STREQ(events[1]->GetData(), "PNAPA2,1.5,,,,,,,");
    for (CEvent* event : events) {
        delete event;
    }
}

TEST_F(PnapaModule, TheValueTypesCarryTheirUnits)
{
    struct Case
    {
        const char* type;
        const char* unit;
        const char* description;
    };
    const Case cases[] = {
        {"PNAPA1", "UND", "PNAPA1  message"},          {"PNAPA2", "UND", "PNAPA2  message"},
        {"PNAPA1_DF", "METER", "PNAPA Draft Forward"}, {"PNAPA1_HA", "DEG", "PNAPA Heeling Angle"},
        {"PNAPA1_D", "TONN", "PNAPA Displacement"},    {"PNAPA1_WD", "TPM3", "PNAPA Water Density"},
        {"PNAPA2_BM", "TMET", "PNAPA BM max"},         {"PNAPA2_SF", "TONN", "PNAPA SF max"},
        {"PNAPA2_BMR", "PERC", "PNAPA BMR max"},       {"PNAPA2_SFRX", "METER", "PNAPA SFR max X"},
    };
    const int channel = root.channelTypes.FindType("PNAPA");
    for (const Case& c : cases) {
        const int type = Type(c.type);
        // FindByName gives 0 for an unknown name, so the test stops here before using the record
        // of a type that does not exist.
        ASSERT_NE(type, 0) << c.type;
        EXPECT_STREQ(root.eventTypes.GetUnitCodeOf(type), c.unit) << c.type;
        EXPECT_STREQ(root.eventTypes.GetDescription(type), c.description) << c.type;
        EXPECT_EQ(root.eventTypes.GetRecord(type)->channelType, channel) << c.type;
    }
    EXPECT_EQ(root.eventTypes.GetBaseType(Type("PNAPA2_BM")), Type("PNAPA2"));
    EXPECT_EQ(root.eventTypes.GetBaseType(Type("PNAPA1")), Type("UPNMEA"));
    EXPECT_EQ(root.channelTypes.GetDefaultView(channel), root.viewClasses.FindByKey("DIGITEX"));
    // The seventeen value types follow the two sentence types.
    EXPECT_EQ(Type("PNAPA2_SFRX"), Type("PNAPA1") + 18);
}

} // namespace

namespace {

// Without the NMEA module the sentence modules register their names only and ask to be tried again.
TEST_F(PnapaModule, TheModulesWaitForTheNmeaModule)
{
    FakeRoot bare;
    CModuleVdrBaseMessages base;
    ASSERT_TRUE(base.Init(&bare));
    for (IVdrModule* module :
         std::initializer_list<IVdrModule*>{new CModuleNorcontrol, new CModulePabb, new CModulePnapa,
                                            new CModulePsaebar, new CModulePxovq}) {
        // Init returns false, yet the module can already be found by its name. Destroy is still
        // called after the refusal.
        EXPECT_FALSE(module->Init(&bare)) << module->GetName();
        EXPECT_EQ(bare.FindModule(module->GetName()), module);
        module->Destroy();
    }
    // The refused Init left no event types behind: 0 means that the name is unknown.
    EXPECT_EQ(bare.eventTypes.FindByName("PNAPA1"), 0);
    EXPECT_EQ(bare.eventTypes.FindByName("XDR_NORCONTROL"), 0);
    // The modules of the fixture's root still decode.
    EXPECT_EQ(Events({"PNAPA1,7.25,,,,,,,,"}), (Texts{"PNAPA1_DF=7.25", "PNAPA1"}));
}

} // namespace
