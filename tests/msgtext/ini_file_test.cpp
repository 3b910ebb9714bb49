/*
 * Checks that INI text parsed from memory can be looked up by section and key, as text or as a
 * 32-bit number, with an empty optional for what is missing or malformed.
 */
#include "msgtext/ini_file.h"

#include <gtest/gtest.h>

using quendel::CIniFile;

TEST(IniFile, SectionsKeysAndLineEnds)
{
    // Mixes all three line ends; a value is split off at the first '=' and trimmed.
    const CIniFile ini = CIniFile::Parse("; comment\r\n[Msg]\r\nInstallation = 2\rOneCentral=1\n"
                                         "# another\n[MessageText]\n013= TEXT WITH = SIGN \nbroken line\n");
    EXPECT_EQ(ini.Number("Msg", "Installation"), 2u);
    EXPECT_EQ(ini.Number("MSG", "onecentral"), 1u);
    EXPECT_EQ(ini.Value("MessageText", "013"), "TEXT WITH = SIGN");
    EXPECT_EQ(ini.Value("MessageText", "broken line"), std::nullopt);
    EXPECT_EQ(ini.Value("Msg", "013"), std::nullopt);
}

TEST(IniFile, NumbersMustBeIntegers)
{
    // -1 wraps to 0xFFFFFFFF, while 4294967296 is one past the range and is refused.
    const CIniFile ini =
        CIniFile::Parse("[Msg]\na=12\nb=12x\nc=\nd=-1\ne=4294967295\nf=4294967296\ng=0x10\n");
    EXPECT_EQ(ini.Number("Msg", "a"), 12u);
    EXPECT_EQ(ini.Number("Msg", "b"), std::nullopt);
    EXPECT_EQ(ini.Number("Msg", "c"), std::nullopt);
    EXPECT_EQ(ini.Number("Msg", "d"), 0xFFFFFFFFu);
    EXPECT_EQ(ini.Number("Msg", "e"), 0xFFFFFFFFu);
    EXPECT_EQ(ini.Number("Msg", "f"), std::nullopt);
    EXPECT_EQ(ini.Number("Msg", "g"), std::nullopt);
    EXPECT_EQ(ini.Number("Msg", "missing"), std::nullopt);
}
