/*
 * Checks the table of message texts by language, group and row, the conversions between UTF-8 and
 * code pages 850 and 1252, and the fault texts of gas detectors. The table's texts are in code
 * page 850, so expected ones with letters outside ASCII are written as bytes or passed through
 * ToCp850.
 */
#include "msgtext/codepage.h"
#include "msgtext/gas_detector.h"
#include "msgtext/text_table.h"

#include <gtest/gtest.h>

using namespace quendel;

TEST(TextTable, LanguageCharacterPicksTheColumn)
{
    EXPECT_STREQ(Word(kEnglish, 16), "FIRE");
    EXPECT_STREQ(Word(kDanish, 16), "BRAND");
    EXPECT_STREQ(Word(kSwedish, 16), "BRAND");
    // An unknown language falls back to English here, while GasFaultText refuses it.
    EXPECT_STREQ(Word('?', 16), "FIRE");
}

TEST(TextTable, TextsAreCodePage850)
{
    EXPECT_STREQ(Word(kDanish, 22), "F\x9DLHD:");
    EXPECT_STREQ(Word(kSwedish, 30), "MAN\x99VERENHET ");
    EXPECT_STREQ(Word(kDanish, 6), "SP\x92NDINGSUDGANG ");
    EXPECT_STREQ(Word(kSwedish, 5), "ING\x8FNG ");
    EXPECT_STREQ(Text(kSwedish, TextGroup::D, 1), "M\x8FN ");
    EXPECT_STREQ(Text(kSwedish, TextGroup::B, 160), "SERVICEL\x8EGE TILL");
}

TEST(TextTable, DanishFaultsAtTheirOwnCodes)
{
    EXPECT_EQ(Text(kDanish, TextGroup::C, 238), ToCp850("LAV SPÆNDING PÅ ENSRETTER"));
    EXPECT_STREQ(Text(kDanish, TextGroup::C, 252), "UKENDT FEJL");
    EXPECT_STREQ(Text(kDanish, TextGroup::C, 241), "");
    EXPECT_STREQ(Text(kDanish, TextGroup::C, 255), "");
    EXPECT_STREQ(Text(kEnglish, TextGroup::C, 252), "UNKNOWN FAULT");
}

TEST(TextTable, EveryLanguageNamesTheSameRows)
{
    for (const TextGroup group : {TextGroup::B, TextGroup::C, TextGroup::F}) {
        // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would
        // not end.
        for (int row = 0; row < 256; ++row) {
            const auto index = static_cast<std::uint8_t>(row);
            // Copied into a string so that its last character can be looked at; back() may not be
            // called on an empty one, hence the checks for empty below.
            const std::string english = Text(kEnglish, group, index);
            for (const char language : {kDanish, kSwedish}) {
                const std::string text = Text(language, group, index);
                EXPECT_EQ(text.empty(), english.empty()) << int(group) << " " << row;
                // The layout of a line depends on trailing blanks.
                EXPECT_EQ(!text.empty() && text.back() == ' ', !english.empty() && english.back() == ' ')
                    << int(group) << " " << row;
            }
        }
    }
}

TEST(TextTable, EmptyRowsAndTheTableEnd)
{
    EXPECT_STREQ(Text(kEnglish, TextGroup::C, 253), "");
    EXPECT_STREQ(Text(kSwedish, TextGroup::C, 254), "");
    EXPECT_STREQ(Text(kEnglish, TextGroup::B, 165), "");
    EXPECT_STREQ(Text(kEnglish, TextGroup::F, 141), "SHORT. ISOL. ");
    EXPECT_STREQ(Text(kEnglish, TextGroup::F, 166), "POWER SUPPLY ");
    // Past a group's end the next group is read: weekday 8 is output kind 0.
    EXPECT_STREQ(Text(kEnglish, TextGroup::D, 8), "NOT USED ");
    EXPECT_STREQ(Text(kEnglish, TextGroup::I, 8), "DATA ERROR");
    // Rows behind the last text, up to the largest index there is, must give an empty string.
    EXPECT_STREQ(Text(kEnglish, TextGroup::I, 9), "");
    EXPECT_STREQ(Text(kEnglish, TextGroup::I, 255), "");
}

TEST(CodePage, OemToAnsiAndBack)
{
    std::string text = ToCp850("ÆØÅ æøå ÄÖ äö É ü ½ │┼░ xyz");
    EXPECT_EQ(text, "\x92\x9D\x8F \x91\x9B\x86 \x8E\x99 \x84\x94 \x90 \x81 \xAB \xB3\xC5\xB0 xyz");
    // Converts in place, one byte for one. The line drawing characters have no counterpart in 1252
    // and turn into "|", "+" and "?".
    Cp850ToCp1252(text.data());
    EXPECT_EQ(text, "\xC6\xD8\xC5 \xE6\xF8\xE5 \xC4\xD6 \xE4\xF6 \xC9 \xFC \xBD |+? xyz");
    // The three bytes of the euro sign give one question mark, not three, and so does a lead byte
    // with nothing behind it.
    EXPECT_EQ(ToCp850("\xE2\x82\xAC \xC3"), "? ?"); // no euro sign in 850; a broken sequence
}

TEST(GasFaultText, ByTypeIndexAndLanguage)
{
    std::string text;
    EXPECT_EQ(GasFaultText(1, 0, kEnglish, text), 1);
    EXPECT_EQ(text, "DETECTOR FAULT");
    EXPECT_EQ(GasFaultText(12, 9, kSwedish, text), 1);
    EXPECT_EQ(text, ToCp850("IR STRÅLGÅNG DIFFUS"));
    EXPECT_EQ(GasFaultText(3, 6, kDanish, text), 1);
    EXPECT_EQ(text, ToCp850("LAV SPÄNDING"));
    // Type 12 and index 9 still had texts above; 13 and 10 are one too far. Failure is 255, and
    // text must be emptied, as it still holds the Danish one.
    EXPECT_EQ(GasFaultText(13, 0, kEnglish, text), 255);
    EXPECT_EQ(text, "");
    EXPECT_EQ(GasFaultText(1, 10, kEnglish, text), 255);
    EXPECT_EQ(GasFaultText(1, 0, '?', text), 255);
}
