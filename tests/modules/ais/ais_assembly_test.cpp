/*
 * Tests the way from single NMEA fields to a complete AIS payload: the field reader first, then an
 * assembler on its own, then the module, which joins the sentences and turns them into events. The
 * assembler keeps the parts received so far in slots chosen by the message identifier, so what a
 * sentence gives depends on those before it in the same test. Results without a payload are
 * checked by number: 0 for a part that is kept, -3 for one that does not fit onto its message, -4
 * for a header that cannot be used.
 */
#include "modules/ais/ais_assembler.h"

#include "modules/ais/ais_test_support.h"
#include "modules/nmea/nmea_read_field.h"

namespace {

class AisAssembly : public AisDecode
{
protected:
    // "result" or "result:payload" for a completed message.
    std::string Add(const std::string& sentence)
    {
        // The payload comes back as a view, so its text is copied into the result before another
        // sentence can change what lies behind it.
        std::string_view payload;
        const CAisAssembler::Result result = assembler.Add(sentence.c_str(), int(sentence.size()), payload);
        // The expectations show the raw enumeration value for anything but a complete message. As
        // "0" comes from this branch, kComplete has some other value.
        return result == CAisAssembler::kComplete ? "done:" + std::string(payload)
                                                  : std::to_string(int(result));
    }

    Texts AddAll(const Texts& sentences)
    {
        Texts results;
        for (const std::string& sentence : sentences) {
            results.push_back(Add(sentence));
        }
        return results;
    }

    // Shared by the calls of one test and new for the next, since the test framework builds a
    // fresh fixture each time. Parts left in a slot affect later lines of the same test, but not
    // other tests.
    CAisAssembler assembler;
};

// "!AIVDM,<total>,<number>,<identifier>,A,<payload>,0*00"
std::string Part(const std::string& total, const std::string& number, const std::string& identifier,
                 const std::string& payload)
{
    return NmeaWithChecksum("!AIVDM," + total + "," + number + "," + identifier + ",A," + payload + ",0");
}

TEST_F(AisAssembly, ReadNmeaFieldTakesOneFieldOfItsClass)
{
    const struct
    {
        const char* text;
        int start;
        int end;
        // Room in the destination, with its terminating zero: a size of 3 keeps two characters, so
        // "123" is cut to "12".
        int size;
        int characterClass;
        const char* field;
        // How far the start moves for the next field: the characters of this one plus one for its
        // delimiter, even where the text is cut, refused or ends without a delimiter. "3" at 3
        // gives 2, so the next start is 5, past the end of 4, and a read from there gives 0.
        int consumed;
    } cases[] = {
        {"12,3", 0, 4, 3, kNmeaNumeric, "12", 3},
        {"12,3", 3, 4, 3, kNmeaNumeric, "3", 2},
        {"-1.5*", 0, 5, 8, kNmeaNumeric, "-1.5", 5},
        {"+7\r\n", 0, 4, 8, kNmeaNumeric, "+7", 3},
        {"1-2,", 0, 4, 8, kNmeaNumeric, "", 4},
        {"1..2,", 0, 5, 8, kNmeaNumeric, "", 5},
        {"A,x", 0, 3, 3, kNmeaNumeric, "", 2}, // the radio channel: empty, but passed over whole
        {"123,", 0, 4, 3, kNmeaNumeric, "12", 4},
        {"Abz,", 0, 4, 8, kNmeaLetters, "Abz", 4},
        {"Ab1,", 0, 4, 8, kNmeaLetters, "", 4},
        {"a b*,", 0, 5, 8, kNmeaAnyChar, "a b", 4},
        {"abc", 0, 3, 8, 4, "", 4},
        {",", 0, 1, 8, kNmeaAnyChar, "", 1},
        {"abcdef", 0, 2, 8, kNmeaAnyChar, "ab", 3},
        {"abc", 3, 3, 8, kNmeaAnyChar, "", 0},
        {"abc", 5, 3, 8, kNmeaAnyChar, "", 0},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that an empty result proves the terminator was written, also where
        // nothing was consumed.
        char field[8] = "zzzzzzz";
        EXPECT_EQ(ReadNmeaField(c.text, c.start, c.end, field, c.size, c.characterClass), c.consumed)
            << c.text;
        EXPECT_STREQ(field, c.field) << c.text;
    }
}

TEST_F(AisAssembly, PartsJoinInOrderIntoOneMessage)
{
    EXPECT_EQ(Add(Part("1", "1", "", "15M67FC000G?ufbE`FepT@3n00Sa")), "done:15M67FC000G?ufbE`FepT@3n00Sa");
    // Without "!" the fields start one place earlier.
    const std::string bare = "AIVDM,1,1,,A,15M6,0*00";
    EXPECT_EQ(Add(bare), "done:15M6");
    EXPECT_EQ(AddAll({Part("3", "1", "7", "ab"), Part("3", "2", "7", "cd"), Part("3", "3", "7", "ef")}),
              (Texts{"0", "0", "done:abcdef"}));
    // The channel may be a letter, a number or missing.
    EXPECT_EQ(Add("!AIVDM,1,1,,2,55,0*00"), "done:55");
    EXPECT_EQ(Add("!AIVDM,1,1,,,56,0*00"), "done:56");
}

TEST_F(AisAssembly, APartOutOfOrderDropsTheMessage)
{
    EXPECT_EQ(AddAll({Part("2", "2", "4", "cd"), Part("2", "1", "4", "ab"), Part("2", "2", "4", "cd")}),
              (Texts{"-3", "0", "done:abcd"}));
    // Part 3 after part 1 discards what was kept, so part 2 is refused as well, although it would
    // have followed on from part 1.
    EXPECT_EQ(AddAll({Part("3", "1", "4", "ab"), Part("3", "3", "4", "ef"), Part("3", "2", "4", "cd")}),
              (Texts{"0", "-3", "-3"}));
    // A part repeated after its message was complete belongs to none.
    EXPECT_EQ(AddAll({Part("2", "1", "5", "ab"), Part("2", "2", "5", "cd"), Part("2", "2", "5", "cd")}),
              (Texts{"0", "done:abcd", "-3"}));
}

TEST_F(AisAssembly, SingleSentencesRestartSlotZero)
{
    // A single sentence has an empty identifier and uses slot 0. It therefore displaces the
    // waiting first part with identifier 0, whose second part is then refused.
    EXPECT_EQ(AddAll({Part("2", "1", "0", "ab"), Part("1", "1", "", "xy"), Part("2", "2", "0", "cd")}),
              (Texts{"0", "done:xy", "-3"}));
    // Other slots keep their parts meanwhile.
    EXPECT_EQ(AddAll({Part("2", "1", "9", "ab"), Part("1", "1", "", "xy"), Part("2", "2", "9", "cd")}),
              (Texts{"0", "done:xy", "done:abcd"}));
    // A later part of another message in the same slot does not splice onto it.
    EXPECT_EQ(AddAll({Part("2", "1", "3", "ab"), Part("3", "2", "3", "cd"), Part("2", "2", "3", "ef")}),
              (Texts{"0", "-3", "-3"}));
}

TEST_F(AisAssembly, MalformedHeadersChangeNothing)
{
    EXPECT_EQ(Add(Part("2", "1", "6", "ab")), "0");
    // 10 is refused as total, number and identifier, and 0 as total and number, though 0 is a
    // valid identifier. Each of these sentences must leave the first part in slot 6 alone, or the
    // last line of the test could not complete it.
    for (const std::string& sentence :
         {Part("2", "2", "10", "cd"), Part("0", "2", "6", "cd"), Part("2", "0", "6", "cd"),
          Part("10", "2", "6", "cd"), Part("2", "10", "6", "cd"), Part("2", "2", "-1", "cd"),
          Part("2", "", "6", "cd"), Part("x", "2", "6", "cd"), std::string("!AIVDM"), std::string("!AI"),
          std::string()}) {
        EXPECT_EQ(Add(sentence), "-4") << sentence;
    }
    EXPECT_EQ(Add(Part("2", "2", "6", "cd")), "done:abcd");
}

// A payload may not pass 180 characters; a message that lost a part to that is not decoded.
TEST_F(AisAssembly, AMessageThatLostAPartIsDropped)
{
    // Three parts of 60 give exactly 180 characters and are accepted; one character more makes 181
    // and loses the message. The second run uses the same slot, which shows that the loss leaves
    // nothing behind.
    const std::string part(60, '1');
    EXPECT_EQ(AddAll({Part("3", "1", "2", part), Part("3", "2", "2", part), Part("3", "3", "2", part + "2")}),
              (Texts{"0", "0", "-3"}));
    EXPECT_EQ(AddAll({Part("3", "1", "2", part), Part("3", "2", "2", part), Part("3", "3", "2", part)}),
              (Texts{"0", "0", "done:" + part + part + part}));
    // The middle part is left out; the last one still counts, and the message goes.
    const std::string longest(99, '1');
    // 99 + 99 = 198 passes the limit. The last part would fit, as 99 + 2 = 101, but is refused
    // too, since a payload with a gap would decode to wrong fields.
    EXPECT_EQ(AddAll({Part("3", "1", "2", longest), Part("3", "2", "2", longest), Part("3", "3", "2", "12")}),
              (Texts{"0", "-3", "-3"}));
    EXPECT_EQ(AddAll({Part("2", "1", "2", "ab"), Part("2", "2", "2", "cd")}), (Texts{"0", "done:abcd"}));
    // One sentence gives at most 99 payload characters.
    EXPECT_EQ(Add(Part("1", "1", "", std::string(120, '1'))), "done:" + longest);
}

// Own-ship and other stations' messages with the same identifier are joined apart.
TEST_F(AisAssembly, InterleavedVdmAndVdoFragmentsStayApart)
{
    AisStaticVoyageData other;
    other.mmsi = 244123456;
    other.name = "NORTHERN STAR";
    AisStaticVoyageData own;
    own.mmsi = 244999999;
    own.name = "OWN SHIP";
    AisSentenceOptions vdo;
    vdo.address = "!AIVDO";
    const Texts vdm = AisSentences(other.Bits());
    const Texts ownSentences = AisSentences(own.Bits(), vdo);
    // Both messages have to take two sentences, or nothing would be interleaved below and index 1
    // would lie outside the list.
    ASSERT_EQ(vdm.size(), 2u);
    ASSERT_EQ(ownSentences.size(), 2u);
    const std::vector<AIS_MESSAGE_DATA> records =
        Records(Lines({vdm[0], ownSentences[0], vdm[1], ownSentences[1]}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0].name, "NORTHERN STAR");
    EXPECT_EQ(records[0].marker, 'M');
    EXPECT_STREQ(records[1].name, "OWN SHIP");
    EXPECT_EQ(records[1].marker, 'O');

    // The own ship's sentences may come as "VDO" of any talker, without "!".
    AisPositionReport position;
    position.mmsi = 244999999;
    vdo.address = "$GPVDO";
    // A position report fits into one sentence, so the first is the whole message. Its checksum
    // stays valid without the "$", which it does not cover.
    std::string sentence = AisSentences(position.Bits(), vdo).front();
    sentence.erase(0, 1);
    const std::vector<AIS_MESSAGE_DATA> own2 = Records({Line(sentence)});
    ASSERT_EQ(own2.size(), 1u);
    EXPECT_EQ(own2[0].marker, 'O');
    EXPECT_EQ(own2[0].Mmsi(), 244999999);
}

TEST_F(AisAssembly, TheModuleAnswersWithTheAssemblyResult)
{
    const std::string first = Part("2", "1", "1", "55");
    const std::string second = Part("2", "2", "1", "NM");
    EXPECT_EQ(ais->AssembleAivdm(first.c_str(), int(first.size())), 0);
    EXPECT_EQ(ais->AssembleAivdo(second.c_str(), int(second.size())), -3);
    // The completing part answers 0 as well, so the caller cannot tell it from a part that is
    // merely kept. It also shows that the -3 from the other sentence type left the first part in
    // place.
    EXPECT_EQ(ais->AssembleAivdm(second.c_str(), int(second.size())), 0);
    const std::string malformed = Part("2", "1", "10", "55");
    EXPECT_EQ(ais->AssembleAivdm(malformed.c_str(), int(malformed.size())), -4);
}

// The raw sentence event stays, processed and unchanged, whatever its parts do; a sentence without
// fields gives no data event.
TEST_F(AisAssembly, RawSentencesStayInTheQueue)
{
    // In turn: a later part without its first, an identifier out of range, no fields at all, and
    // an empty payload. Only the third lacks a data event below.
    const Texts sentences = {Part("2", "2", "3", "cd"), Part("2", "1", "10", "ab"), "!AIVDM",
                             "!AIVDM,1,1,,A,,0*00"};
    const auto events = Run(Lines(sentences));
    Texts raw;
    Texts data;
    for (const auto& event : events) {
        if (TypeName(*event) == "DP-NMEA-AIVDM") {
            EXPECT_TRUE(event->processed);
            raw.push_back(event->GetData());
        } else if (TypeName(*event) == "DP-NMEA-AIVDM-DATA") {
            data.push_back(event->GetData());
        }
    }
    EXPECT_EQ(raw, sentences);
    EXPECT_EQ(data, (Texts{sentences[0], sentences[1], sentences[3]}));
}

} // namespace
