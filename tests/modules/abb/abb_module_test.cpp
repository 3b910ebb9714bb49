#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/nmea/nmea_records.h"
#include "modules/proprietary_decode_fixture.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Letter files of analog channels from letter C and switches from letter A, with their line ends.
class AbbModule : public ProprietaryDecode, public testing::WithParamInterface<const char*>
{
protected:
    // `channels` names from "<prefix> 1" on, one a line.
    void WriteLetterFile(const char* name, const char* letter, const char* prefix, int channels)
    {
        std::string text = std::string(" ") + letter + " \r\n";
        for (int k = 1; k <= channels; ++k) {
            text += std::string(prefix) + " " + std::to_string(k) + "\r\n";
        }
        WriteDataFile(name, WithLineEnds(text, GetParam()));
    }

    void WriteBoth(int analog, int switches)
    {
        WriteLetterFile("abb_ana.txt", "C", "Pump", analog);
        WriteLetterFile("ABB_DIG.TXT", "A", "Valve", switches);
    }
};

TEST_P(AbbModule, AnalogLettersGiveTenChannelsEachWithinTheCount)
{
    WriteBoth(10, 8);
    EXPECT_EQ(Events({"PABBC,115214,1.5,2.5,,,,3.5"}),
              (Texts{"PABB_ANA@6=3.5", "PABB_ANA@2=2.5", "PABB_ANA@1=1.5", "PABB_UND@1"}));
    // Letter D addresses channels 11 to 20, beyond the ten there are.
    EXPECT_EQ(Events({"PABBD,115214,1,2,3,4,5,6,7,8,9,10"}), Texts{"PABB_UND@B"});
    EXPECT_EQ(root.dispatcher.GetAbbAnalogCount(), 10);
    EXPECT_EQ(root.dispatcher.GetIndexName(1, 2, 6), "Pump 6");
}

TEST_P(AbbModule, AnalogValuesStopAtTheLastChannel)
{
    WriteBoth(12, 8);
    EXPECT_EQ(Events({"PABBD,115214,1,2,3,4,5,6,7,8,9,10"}),
              (Texts{"PABB_ANA@C=2", "PABB_ANA@B=1", "PABB_UND@B"}));
}

// The events of switches 1001 on with these values, as they leave the loop, then the sentence.
Texts Switches(const std::vector<int>& values)
{
    Texts out;
    for (std::size_t k = values.size(); k-- > 0;) {
        out.push_back(StringFormat("PABB_DIG@%X=%d", unsigned(1001 + k), values[k]));
    }
    out.push_back("PABB_UND@3E9");
    return out;
}

TEST_P(AbbModule, SwitchCharactersGiveFourChannelsMostSignificantBitFirst)
{
    WriteBoth(10, 8);
    struct Case
    {
        std::string sentence;
        Texts events;
    };
    const Case cases[] = {
        {"PABBA,115319,8F", Switches({1, 0, 0, 0, 1, 1, 1, 1})},
        // A lower-case letter, like any other character, gives nothing for its four channels.
        {"PABBA,115319,Aa", Switches({1, 0, 1, 0})},
        {"PABBA,115319,z9",
         {"PABB_DIG@3F0=1", "PABB_DIG@3EF=0", "PABB_DIG@3EE=0", "PABB_DIG@3ED=1", "PABB_UND@3E9"}},
        // Characters beyond the eighth switch are not read.
        {"PABBA,115319,0000FFFF", Switches({0, 0, 0, 0, 0, 0, 0, 0})},
        {"PABBA,115319,", {"PABB_UND@3E9"}},
        // Letter B addresses switches 1257 on, beyond the eight there are.
        {"PABBB,115319,FFFF", {"PABB_UND@4E9"}},
        // A text longer than the record holds gives no switches.
        {"PABBA,115319," + std::string(65, 'F'), {"PABB_UND@3E9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Events({c.sentence}), c.events) << c.sentence;
    }
}

TEST_P(AbbModule, WithoutLetterFilesASentenceIsUnsupported)
{
    EXPECT_EQ(Events({"PABBQ,115214,1.5"}), Texts{"UPNMEA"});
    EXPECT_FALSE(root.dispatcher.HasAbbSources());
    // The files are looked for again at the next sentence.
    WriteBoth(10, 8);
    EXPECT_EQ(Events({"PABBC,115214,1.5"}), (Texts{"PABB_ANA@1=1.5", "PABB_UND@1"}));
}

TEST_P(AbbModule, ALetterOutsideBothRangesIsUnsupported)
{
    WriteLetterFile("abb_ana.txt", "C", "Pump", 10);
    EXPECT_EQ(Events({"PABBB,115214,1.5"}), Texts{"UPNMEA"});
    EXPECT_EQ(Events({"PABBZ,115214,1.5"}), Texts{"PABB_UND@E7"});
}

TEST_P(AbbModule, TheSentenceKeepsItsRecordAndTheChannelsTheirNames)
{
    WriteBoth(10, 8);
    const std::vector<CEvent*> events = Run({"13,0,1,2,PABBC,115214,1.5"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[1]->processed);
    EXPECT_STREQ(events[1]->GetData(), "PABBC,115214,1.5");
    const auto* record = events[1]->GetValueAs<NMEA_PABB_DATA>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->address, 'C');
    for (CEvent* event : events) {
        delete event;
    }
    CESrc* analog = root.dispatcher.GetAbbTableSource(1, Type("PABB_ANA"));
    CESrc* valve = root.dispatcher.GetAbbTableSource(1003, Type("PABB_DIG"));
    ASSERT_NE(analog, nullptr);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(Label("PABB_ANA", analog), "Pump 1");
    EXPECT_EQ(Label("PABB_DIG", valve), "Valve 3");
    EXPECT_EQ(Label("PABB_DIG", valve->GetParent()), "");
}

TEST_P(AbbModule, RegistersConsecutiveLetterTypes)
{
    const int letterA = Type("PABBA");
    for (int k = 0; k < 26; ++k) {
        EXPECT_EQ(Type((std::string("PABB") + char('A' + k)).c_str()), letterA + k);
    }
    EXPECT_EQ(root.eventTypes.GetBaseType(Type("PABB_ANA")), letterA);
    EXPECT_STREQ(root.eventTypes.GetDescription(Type("PABB_UND")), "PABB digital message");
    EXPECT_STREQ(root.eventTypes.GetFirstText(Type("PABB_ANA")), "%13.6f");
    EXPECT_STREQ(root.eventTypes.GetSecondText(Type("PABB_ANA")), "######.######");
    EXPECT_EQ(root.eventTypes.GetRecord(Type("PABB_DIG"))->channelType,
              root.channelTypes.FindType("ABBDIGITAL"));
    EXPECT_EQ(root.channelTypes.GetDefaultView(root.channelTypes.FindType("ABBANALOG")),
              root.viewClasses.FindByKey("DIGITEX"));
    EXPECT_EQ(modules[1]->GetConfigFiles(), "abb_dig.txt;abb_ana.txt");
}

INSTANTIATE_TEST_SUITE_P(, AbbModule, testing::Values("\r\n", "\n", "\r"));

} // namespace
