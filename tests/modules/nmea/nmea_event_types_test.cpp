/*
 * Checks what the NMEA module puts into the view, channel and event type registries. NmeaTables
 * writes the added entries out as text lines, callbacks by name, so that they can be compared with
 * a stored table. Further tests resolve sentence names to their types and set up a second instance
 * of the module to show that the first one keeps its registrations.
 */
#include "modules/nmea/nmea_event_types.h"

#include "events/event_groups.h"
#include "modules/nmea/nmea_decode_fixture.h"
#include "modules/nmea/nmea_decoders.h"
#include "support/fixture_lines.h"

#include <map>
#include <string>
#include <vector>

namespace {

std::string Join(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : separator) + part;
    }
    return text;
}

// Function pointers have no printable name, so the map supplies it. Null gives - and a function
// the map lacks gives ?, which shows up as a difference from the table.
template <class F> std::string CallbackName(F function, const std::map<F, std::string>& names)
{
    if (function == nullptr) {
        return "-";
    }
    const auto it = names.find(function);
    return it == names.end() ? "?" : it->second;
}

class NmeaTables : public NmeaDecode
{
protected:
    // Everything the NMEA module added to the three registries, in the file's form.
    std::vector<std::string> Registered()
    {
        // View lines come first, then channels, then event types, each in order of registration;
        // the table has to keep the same order. Starting at the counts from before keeps entries
        // of other modules out.
        std::vector<std::string> lines;
        for (int i = viewsBefore; i < root.viewClasses.GetCount(); ++i) {
            lines.push_back("W|" + std::string(root.viewClasses.GetKey(i)) + "|" +
                            root.viewClasses.GetCaption(i) + "|" +
                            std::to_string(root.viewClasses.GetKind(i)));
        }
        for (int i = channelsBefore; i < root.channelTypes.GetCount(); ++i) {
            const CChannelTypeRecord& c = *root.channelTypes.GetRecord(i);
            std::vector<std::string> groups, views;
            for (int g = 0; g < c.groupCount; ++g) {
                groups.push_back(root.channelTypes.GetGroupCode(c.groups[std::size_t(g)]));
            }
            for (int v = 0; v < c.viewCount; ++v) {
                views.push_back(root.viewClasses.GetKey(c.viewClasses[std::size_t(v)]));
            }
            lines.push_back("C|" + c.name + "|" + c.displayName + "|" + Join(groups, ",") + "|" +
                            std::to_string(c.kind) + "|" + Join(views, ",") + "|" +
                            std::to_string(c.extraValue) + "|" + std::to_string(c.flagByte));
        }
        const std::map<EventDecodeFn, std::string> decoders = {
            {DecodeAlr, "DecodeAlr"}, {DecodeVbw, "DecodeVbw"}, {DecodeDbk, "DecodeDbk"},
            {DecodeDbs, "DecodeDbs"}, {DecodeDbt, "DecodeDbt"}, {DecodeDpt, "DecodeDpt"},
            {DecodeHdg, "DecodeHdg"}, {DecodeHdt, "DecodeHdt"}, {DecodeHtc, "DecodeHtc"},
            {DecodeHtd, "DecodeHtd"}, {DecodeMwv, "DecodeMwv"}, {DecodeVhw, "DecodeVhw"},
            {DecodeRot, "DecodeRot"}, {DecodeVtg, "DecodeVtg"}, {DecodeRsa, "DecodeRsa"},
            {DecodeDtm, "DecodeDtm"}, {DecodeGga, "DecodeGga"}, {DecodeGll, "DecodeGll"},
            {DecodeGns, "DecodeGns"}, {DecodeXdr, "DecodeXdr"},
        };
        const std::map<EventSubNameFn, std::string> subNames = {
            {NameAlarmSource, "NameAlarmSource"}, {NameTransducerSource, "NameTransducerSource"}};
        for (int i = typesBefore; i < root.eventTypes.GetCount(); ++i) {
            const CEventTypeRecord& e = *root.eventTypes.GetRecord(i);
            std::vector<std::string> groups;
            for (int g = 0; g < e.groupCount; ++g) {
                groups.push_back(GetEventGroupCaption(e.groups[std::size_t(g)]));
            }
            // Width and format have no column in the table, so their defaults are checked here.
            EXPECT_EQ(e.displayWidth, -1) << e.name;
            EXPECT_EQ(e.valueFormat, "") << e.name;
            lines.push_back(
                "E|" + e.name + "|" + e.description + "|" + root.eventTypes.GetName(e.baseType) + "|" +
                root.eventTypes.GetValueKindCode(e.valueKind) + "|" + root.eventTypes.GetUnitCode(e.unit) +
                "|" + std::to_string(e.decimals) + "|" + Join(groups, ";") + "|" +
                (e.channelType ? root.channelTypes.GetName(e.channelType) : "-") + "|" + e.displayMask + "|" +
                CallbackName(e.decode, decoders) + "|" + CallbackName(e.subName, subNames));
        }
        return lines;
    }
};

TEST_F(NmeaTables, RegisteredTablesMatchTheFile)
{
    std::vector<std::string> expected = ReadFixtureLines("nmea/registered_tables.txt");
    std::erase_if(expected, [](const std::string& line) { return line.starts_with("#"); });
    // 34 + 33 + 85 = 152 lines. A table cut short stops the test before the comparison.
    ASSERT_EQ(expected.size(), 34u + 33u + 85u);
    EXPECT_EQ(Registered(), expected);
}

TEST_F(NmeaTables, EachStandardSentenceHasItsType)
{
    const int nmeaType = root.eventTypes.FindByName("NMEA");
    for (const NmeaStandardSentence& sentence : kNmeaStandardSentences) {
        // In and out: the type must be NMEA on entry and comes back as the sentence's own. II
        // stands for the talker, so GGA is asked for as IIGGA,1.
        int32_t type = nmeaType;
        ASSERT_TRUE(ResolveSentenceType((std::string("II") + sentence.name + ",1").c_str(), type));
        EXPECT_STREQ(root.eventTypes.GetName(type), sentence.name);
    }
    int32_t zda = nmeaType;
    // The call succeeds and leaves the type alone, so true does not mean that a more exact type
    // was found.
    ASSERT_TRUE(ResolveSentenceType("GPZDA,1", zda));
    EXPECT_EQ(zda, nmeaType) << "ZDA has window kinds but no type";
    EXPECT_NE(root.viewClasses.FindByKey("ZDA2"), 0);
}

TEST_F(NmeaTables, ASecondInstanceChangesNothing)
{
    const std::vector<std::string> before = Registered();
    // Init succeeds for the second instance too, but the root keeps the first under the name NMEA,
    // and a sentence already taken is refused.
    auto* second = new CModuleNmeaMessages;
    EXPECT_TRUE(second->Init(&root));
    EXPECT_EQ(root.FindModule("NMEA"), nmea);
    EXPECT_FALSE(second->RegisterStandardSentence("HDT", 1));
    EXPECT_EQ(Registered(), before);
    second->Destroy();

    // Asked after the second instance is destroyed: its going must not take the sentence table
    // along.
    int32_t type = root.eventTypes.FindByName("NMEA");
    ASSERT_TRUE(ResolveSentenceType("HEHDT,1.0,T", type));
    EXPECT_STREQ(root.eventTypes.GetName(type), "HDT") << "the first module keeps its sentences";
}

} // namespace
