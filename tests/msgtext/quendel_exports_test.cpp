/*
 * Calls functions of the text library directly and pins down their results, texts and failure
 * codes. Most messages go in as byte vectors through Text, which also watches the end of the
 * output buffer. Language and settings file steer the texts, so the fixture fixes the locale and
 * gives each test an empty configuration directory. Tests that need settings write the file with
 * WriteSettings and expect the next call to follow it.
 */
#include "quendel_library.h"

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

const QuendelLibrary& Q()
{
    return QuendelLibrary::Get();
}

struct TextResult
{
    int result;
    std::string text;
};

// Tells the library a size eight bytes smaller than the buffer; the eight bytes behind it hold
// 0x7F and must still do so after the call. As the rest is filled the same way, an empty text in
// the result means that a terminator was really written. The text is read no further than outSize,
// so a missing terminator cannot lead the read astray.
TextResult Text(const std::vector<unsigned char>& message, int outSize = 100)
{
    std::vector<char> out(static_cast<std::size_t>(outSize) + 8, '\x7F');
    const int result = Q().GetText(message.data(), static_cast<int>(message.size()), 0, out.data(), outSize);
    EXPECT_EQ(std::string(out.data() + outSize, 8), std::string(8, '\x7F')) << "written past the out size";
    return {result, std::string(out.data(), strnlen(out.data(), static_cast<std::size_t>(outSize)))};
}

// Replaces the whole file. The folders are made here because ScopedConfigDir makes only the top
// one, and binary mode keeps the line ends exactly as the test gives them.
void WriteSettings(const ScopedConfigDir& dir, const std::string& text)
{
    std::filesystem::create_directories(dir.SettingsFile().parent_path());
    std::ofstream(dir.SettingsFile(), std::ios::binary) << text;
}

// Fire alarm of loop unit 12.3 (type 24) on loop 7 of central 3.
const std::vector<unsigned char> kLoopUnitFire = {10, 170, 203, 7, 0, 0, 12, 3, 24};
// Fault (type 41) of central 3 with the fault code 81 as the last byte. Its English text has 33
// characters, trailing blank included, which the size limits in the tests below build on.
const std::vector<unsigned char> kMainsFault = {41, 10, 203, 0, 0, 81};

class QuendelExports : public testing::Test
{
protected:
    ScopedConfigDir config;
    // Gives the English texts. LC_ALL outranks LC_MESSAGES and LANG, so the language of the
    // machine does not reach the tests.
    ScopedEnv locale{"LC_ALL", "C.UTF-8"};
};

} // namespace

TEST(QuendelLibraryFile, ExportsTheNineFunctionsByName)
{
    ASSERT_NE(Q().handle, nullptr) << dlerror();
    for (const char* name :
         {"GetText", "ConvertNmeaTxtToMsg", "MeasurementText", "DefaultAlarmLevels", "IsStatusOpposite",
          "CompareSecUnitType", "GetOppositeOrder", "GetOrderIndex", "GetSecUnitData"}) {
        EXPECT_NE(Q().Lookup(name), nullptr) << name;
    }
    // A C++ function from the library's inside, by its mangled name: it must not be found among
    // the exports.
    EXPECT_EQ(Q().Lookup("_ZN7quendel11BuildStringERKNS_8SettingsERKNS_8CMessageERNSt7__cxx1112basic_"
                         "stringIcSt11char_traitsIcESaIcEEEi"),
              nullptr);
}

TEST(ConvertNmeaTxtToMsg, HexTextsToBytes)
{
    struct Case
    {
        std::string hex;
        int max;
        int result;
        std::vector<unsigned char> bytes;
    };
    // Two digits make one byte, and the maximum counts bytes: 20 digits are 10 bytes, refused at a
    // maximum of 9 and taken at 10. An odd length or too many bytes gives -1. A character that is
    // no hex digit does not fail the call; the pair counts only as far as it could be read, so
    // "1G" gives 1 and "G1" gives 0.
    for (const Case& c : std::vector<Case>{
             {"0A1B", 255, 2, {10, 27}},
             {"0a1b", 255, 2, {10, 27}},
             {"0A1", 255, -1, {}},
             {"", 255, 0, {}},
             {std::string(20, 'F'), 9, -1, {}},
             {std::string(20, 'F'), 10, 10, std::vector<unsigned char>(10, 0xFF)},
             {"00", 256, -1, {}}, // only the low 8 bits of the maximum count
             {"1G", 255, 1, {1}},
             {"G1", 255, 1, {0}},
             {std::string(510, '7'), 255, 255, std::vector<unsigned char>(255, 0x77)},
             {std::string(512, '7'), 255, -1, {}},
             {std::string(5000, '7'), 255, -1, {}},
         }) {
        SCOPED_TRACE(c.hex.substr(0, 20) + " max " + std::to_string(c.max));
        std::array<unsigned char, 300> out;
        // The byte behind the expected ones must keep this value. Where a failure is expected that
        // is the first byte, so a refused text must not have left a byte there.
        out.fill(0xEE);
        EXPECT_EQ(Q().ConvertNmeaTxtToMsg(c.hex.c_str(), out.data(), c.max), c.result);
        EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + static_cast<long>(c.bytes.size())),
                  c.bytes);
        EXPECT_EQ(out[c.bytes.size()], 0xEE);
    }
}

TEST_F(QuendelExports, TextInTheLanguageOfTheLocale)
{
    EXPECT_EQ(Text(kMainsFault).text, "FAULT (81) CENTRAL 3 MAINS FAULT ");
    {
        ScopedEnv danish("LC_ALL", "da_DK.UTF-8");
        EXPECT_EQ(Text(kMainsFault).text, "FEJL (81) CENTRAL 3 NETFEJL ");
        // The texts come out in code page 1252, where D8 is Ø and the C4 of the Swedish text below
        // is Ä.
        EXPECT_EQ(Text({10, 170, 203, 7, 0, 0, 12, 3, 24}).text, "BRAND CENTRAL 3 LOOP 7 R\xD8GDET. 12 ");
    }
    {
        // An empty LC_ALL counts as not set, so LC_MESSAGES decides. The language needs no
        // character set behind it to be known.
        ScopedEnv none("LC_ALL", "");
        ScopedEnv swedish("LC_MESSAGES", "sv_SE");
        EXPECT_EQ(Text(kMainsFault).text, "FEL (81) CENTRAL 3 N\xC4TFEL ");
    }
    {
        // With both of the stronger variables empty, LANG decides. German has no texts and falls
        // back to English.
        ScopedEnv none("LC_ALL", "");
        ScopedEnv noMessages("LC_MESSAGES", "");
        ScopedEnv german("LANG", "de_DE.UTF-8");
        EXPECT_EQ(Text(kMainsFault).text, "FAULT (81) CENTRAL 3 MAINS FAULT ");
        // Made after the German value and so undone before it: LANG steps back to German and then
        // to what it was before the test.
        ScopedEnv danish("LANG", "da");
        EXPECT_EQ(Text(kMainsFault).text, "FEJL (81) CENTRAL 3 NETFEJL ");
    }
}

TEST_F(QuendelExports, FailuresLeaveTheTextEmpty)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> message;
        int outSize;
        int result;
    };
    // The result tells where the call gave up. The same message gives -3 at a size of 10, too
    // small for the first part, and -5 at 30, too small for the whole. Its 33 characters need a
    // terminator as well, so 33 still fails and 34, below, is the first size that works.
    for (const Case& c : std::vector<Case>{
             {"type ending in 3", {43, 10, 203, 0, 0, 81}, 100, -1},
             {"decade 11", {110, 10, 203, 0, 0, 81}, 100, -1},
             {"empty", {}, 100, -1},
             {"cut before the fault code", {41, 10, 203, 0, 0}, 100, -2},
             {"list part longer than the text", kMainsFault, 10, -3},
             {"cut in the status", {120, 10, 203, 101, 2}, 100, -4},
             {"whole text longer", kMainsFault, 30, -5},
             {"no room for the terminator", kMainsFault, 33, -5},
         }) {
        SCOPED_TRACE(c.what);
        const TextResult r = Text(c.message, c.outSize);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.text, "");
    }
    EXPECT_EQ(Text(kMainsFault, 34).text, "FAULT (81) CENTRAL 3 MAINS FAULT ");
    // With a size of 0 there is no room even for an empty text, so the buffer must stay untouched.
    char out[16] = "unchanged";
    EXPECT_EQ(Q().GetText(nullptr, 10, 0, out, 0), -1);
    EXPECT_STREQ(out, "unchanged");
    // A message whose text is empty still needs room for the terminator.
    const std::vector<unsigned char> empty = {120, 36, 203, 1, 110};
    EXPECT_EQ(Q().GetText(empty.data(), 5, 0, nullptr, 100), -5);
    EXPECT_EQ(Q().GetText(empty.data(), 5, 0, out, 0), -5);
    EXPECT_EQ(Q().GetText(empty.data(), 5, 0, out, 1), 1);
}

TEST_F(QuendelExports, TextStopsAt255Characters)
{
    // An override that would take the text past 255 characters is not used.
    WriteSettings(config, "[MessageText]\n081=" + std::string(240, 'X') + "\n");
    // The part before the override has 21 characters. 21 + 240 = 261 is over the limit, so the
    // built-in text stands; 21 + 200 = 221 below fits.
    EXPECT_EQ(Text(kMainsFault, 1000).text, "FAULT (81) CENTRAL 3 MAINS FAULT ");
    // The CR of the line end must not become part of the override.
    WriteSettings(config, "[MessageText]\r\n081=" + std::string(200, 'X') + "\r\n");
    const TextResult r = Text(kMainsFault, 1000);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, "FAULT (81) CENTRAL 3 " + std::string(200, 'X'));
}

TEST_F(QuendelExports, LongMessagesAreReadUpTo256Bytes)
{
    // Far longer than what is read. The call must still succeed and show a short run of the
    // values, not refuse the message for its size.
    std::vector<unsigned char> message(400, 1);
    message[0] = 120;
    message[1] = 10;
    message[2] = 203;
    message[3] = 203;
    const TextResult r = Text(message, 255);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, "CENTRAL 3 LOOP DATA 1 1 1 1 1 1 1 1 1 1 1 1 1 ");
}

TEST_F(QuendelExports, SettingsFileGivesAddressFormatAndCentralCount)
{
    struct Case
    {
        const char* file;
        const char* text;
    };
    // AddressFormat 4 gives the same text as no setting and 6 the same as 2, as if only the two
    // lowest bits counted. A value that is no number acts like a missing one, and any other
    // OneCentral tried here, 1 or 7, drops the central. Case and the blanks around the equals sign
    // do not matter, but the section does.
    for (const Case& c : std::vector<Case>{
             {"", "FIRE CENTRAL 3 LOOP 7 SD 12 "},
             {"[Msg]\nAddressFormat=2\n", "FIRE CENTRAL 3 LOOP 7 SD 12.3 "},
             {"[Msg]\nAddressFormat=3\n", "FIRE CENTRAL 3 LOOP 7 SD 123 "},
             {"[Msg]\nAddressFormat=4\n", "FIRE CENTRAL 3 LOOP 7 SD 12 "},
             {"[Msg]\nAddressFormat=6\n", "FIRE CENTRAL 3 LOOP 7 SD 12.3 "},
             {"[Msg]\nAddressFormat=two\n", "FIRE CENTRAL 3 LOOP 7 SD 12 "},
             {"[msg]\naddressformat = 3\n", "FIRE CENTRAL 3 LOOP 7 SD 123 "},
             {"[Msg]\nOneCentral=1\n", "FIRE LOOP 7 SD 12 "},
             {"[Msg]\nOneCentral=7\nAddressFormat=2\n", "FIRE LOOP 7 SD 12.3 "},
             {"[Msg]\nOneCentral=yes\n", "FIRE CENTRAL 3 LOOP 7 SD 12 "},
             {"[Other]\nOneCentral=1\n", "FIRE CENTRAL 3 LOOP 7 SD 12 "},
         }) {
        SCOPED_TRACE(c.file);
        WriteSettings(config, c.file);
        // A rewrite within the clock's resolution must still be seen.
        std::filesystem::last_write_time(config.SettingsFile(),
                                         std::filesystem::last_write_time(config.SettingsFile()) +
                                             std::chrono::seconds(1));
        EXPECT_EQ(Text(kLoopUnitFire).text, c.text);
    }
}

TEST_F(QuendelExports, FirstConfigurationDirectoryWithTheFileWins)
{
    ScopedConfigDir second;
    WriteSettings(second, "[Msg]\nAddressFormat=3\n");
    // The first directory has no settings file yet, so the search must go on past it and past the
    // relative entry, which the XDG rules say to ignore. This value takes the place of the one
    // that second set for itself.
    ScopedEnv dirs("XDG_CONFIG_DIRS", config.Path().string() + ":relative/dir:" + second.Path().string());
    EXPECT_EQ(Text(kLoopUnitFire).text, "FIRE CENTRAL 3 LOOP 7 SD 123 ");
    WriteSettings(config, "[Msg]\nAddressFormat=2\n");
    EXPECT_EQ(Text(kLoopUnitFire).text, "FIRE CENTRAL 3 LOOP 7 SD 12.3 ");
    // The choice of file is made anew, not kept from an earlier call: without the first file, the
    // second one counts again.
    std::filesystem::remove(config.SettingsFile());
    EXPECT_EQ(Text(kLoopUnitFire).text, "FIRE CENTRAL 3 LOOP 7 SD 123 ");
}

TEST_F(QuendelExports, FaultTextOverrides)
{
    // Keys are the fault codes in three digits. An empty value, as for 082, keeps the built-in
    // text. The file is UTF-8 and the text code page 1252, so the two bytes C3 86 come out as the
    // single byte C6.
    WriteSettings(
        config,
        "; fault texts of this installation\n[MessageText]\n081=NET NED\n082=\n121=KABEL BR\xC3\x86K\n");
    // An override is used as it stands; the trailing blank of the built-in text is not added to
    // it.
    EXPECT_EQ(Text(kMainsFault).text, "FAULT (81) CENTRAL 3 NET NED");
    EXPECT_EQ(Text({41, 10, 203, 0, 0, 82}).text, "FAULT (82) CENTRAL 3 BATTERY FAULT ");
    EXPECT_EQ(Text({41, 10, 203, 0, 0, 121}).text, "FAULT (121) CENTRAL 3 KABEL BR\xC6K");
    // Codes with a text of their own are not overridden.
    WriteSettings(config, "[MessageText]\n013=OTHER\n");
    EXPECT_EQ(Text({41, 10, 203, 0, 0, 13, 2}).text,
              "FAULT (13) CENTRAL 3 WRONG UNIT TYPE: CONTROL UNIT FIRE ");
}

TEST_F(QuendelExports, GetOrderIndexGivesTheCodePosition)
{
    struct Case
    {
        std::vector<unsigned char> message;
        int index;
    };
    // The first two bytes together pick the position: 41 with 10 gives 3, while 41 with 11 gives
    // none. 0 is a real position, so 255 stands for "none", also for a message too short to hold
    // both bytes.
    for (const Case& c : std::vector<Case>{
             {{41, 10}, 3},
             {{120, 170}, 9},
             {{240, 240}, 7},
             {{10, 171}, 0},
             {{41, 11}, 255},
             {{0, 10}, 255},
             {{110, 10}, 255},
             {{41}, 255},
         }) {
        EXPECT_EQ(Q().GetOrderIndex(c.message.data(), static_cast<int>(c.message.size())), c.index)
            << int(c.message[0]);
    }
}

TEST_F(QuendelExports, SecUnitDataNamesTheUnitAndItsReadings)
{
    // Central 1, loop 7, address 12: a smoke and heat detector (type 6).
    const std::vector<unsigned char> unit = {120, 151, 1, 7, 0, 12, 6, 10, 100, 30, 40, 1, 0, 100, 0, 0};
    char out[200];
    ASSERT_EQ(Q().GetSecUnitData(unit.data(), static_cast<int>(unit.size()), out, sizeof out), 1);
    const std::string expected =
        "CENTRAL 1 LOOP 7 ADDRESS 12, SD/HD A/D 1-4: 10 100 30 40, P.RATE: 50%, SENSE: HIGH, "
        "DELAY: OFF, TEMP: 24 C";
    EXPECT_EQ(std::string(out), expected);
    // Here 0 is failure and 1 success, unlike the negative codes of GetText. A size equal to the
    // text's length lacks room for the terminator; one more is enough.
    EXPECT_EQ(Q().GetSecUnitData(unit.data(), static_cast<int>(unit.size()), out,
                                 static_cast<int>(expected.size())),
              0);
    EXPECT_EQ(Q().GetSecUnitData(unit.data(), static_cast<int>(unit.size()), out,
                                 static_cast<int>(expected.size() + 1)),
              1);
    // One byte short of the 16 the unit's data takes. The buffer still holds the text of the call
    // before, so the empty text shows that a failure clears it.
    EXPECT_EQ(Q().GetSecUnitData(unit.data(), static_cast<int>(unit.size()) - 1, out, sizeof out), 0);
    EXPECT_STREQ(out, "");

    // Zone 5, a unit type with plain readings, one central.
    WriteSettings(config, "[Msg]\nOneCentral=1\n");
    // Type 50 has no name, which leaves two blanks after the address, and it gets none of the
    // smoke detector's further values.
    const std::vector<unsigned char> plain = {120, 151, 1, 7, 0, 12, 50, 10, 100, 30, 40, 1, 0, 100, 0, 5};
    ASSERT_EQ(Q().GetSecUnitData(plain.data(), static_cast<int>(plain.size()), out, sizeof out), 1);
    EXPECT_STREQ(out, "LOOP 7 ZONE 5 ADDRESS 12,  A/D 1-4: 10 100 30 40");
}
