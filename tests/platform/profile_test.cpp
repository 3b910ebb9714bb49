/*
 * Checks that settings written through CProfile read back unchanged and that the ini file holds
 * them in the expected form. The fixture points CProfile, which is used through static calls, at a
 * file in a fresh temporary folder before each test and gives it an empty name afterwards, so no
 * test sees another's values. Where the stored form matters, a test also searches the raw bytes of
 * the file.
 */
#include "platform/profile.h"

#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class Profile : public testing::Test
{
protected:
    QTemporaryDir dir;
    // This initialiser uses dir, so dir must stay declared before it.
    std::string file = (dir.path() + "/profile.ini").toStdString();

    void SetUp() override { CProfile::UseFile(file); }
    void TearDown() override { CProfile::UseFile({}); }

    std::string Contents()
    {
        // The read below goes round CProfile, so Sync has to run first for the file to hold what
        // was written.
        CProfile::Sync();
        return ReadFileBytes(file);
    }
};

TEST_F(Profile, SectionsBecomeIniGroups)
{
    CProfile::WriteString("KOLT\\Global", "Config_Directory", "/home/u/conf");
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "Config_Directory"), "/home/u/conf");
    EXPECT_NE(Contents().find("[KOLT]"), std::string::npos);
    // Only the first part of the section becomes the group; the rest joins the key, so
    // "KOLT\Global" with "Config_Directory" gives "Global\Config_Directory" under [KOLT].
    EXPECT_NE(Contents().find("Global\\Config_Directory=/home/u/conf"), std::string::npos);
}

TEST_F(Profile, AbsentValuesGiveTheFallback)
{
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "Temp_Directory"), "");
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "Temp_Directory", "x"), "x");
    EXPECT_EQ(CProfile::GetInt("KOLT\\Configuration\\Ruler", "Mode", 3), 3);
}

TEST_F(Profile, ANonNumberReadsAsTheFallback)
{
    CProfile::WriteString("KOLT\\Configuration\\Ruler", "Mode", "seven");
    EXPECT_EQ(CProfile::GetInt("KOLT\\Configuration\\Ruler", "Mode", 3), 3);
    CProfile::WriteInt("KOLT\\Configuration\\Ruler", "Mode", -12);
    EXPECT_EQ(CProfile::GetInt("KOLT\\Configuration\\Ruler", "Mode", 3), -12);
}

TEST_F(Profile, EightBitTextsAndBinaryBlocksRoundTrip)
{
    const std::string name = "Depth 12\xB0 \x80";
    CProfile::WriteString("KOLT\\Recent File List", "File1", name);
    EXPECT_EQ(CProfile::GetString("KOLT\\Recent File List", "File1"), name);
    // Stored as the characters Windows-1252 gives the bytes (0x80 is the euro sign), in UTF-8.
    EXPECT_NE(Contents().find("File1=Depth 12\xC2\xB0 \xE2\x82\xAC"), std::string::npos) << Contents();
    // The length is needed: without it the block would end at its leading zero byte and be empty.
    const QByteArray block("\x00\x01\xFF", 3);
    CProfile::WriteBinary("KOLT\\Windows\\Main Frame", "Placement", block);
    EXPECT_EQ(CProfile::GetBinary("KOLT\\Windows\\Main Frame", "Placement"), block);
}

// A path keeps its file system's bytes and is stored as the name those bytes spell, in any script.
TEST_F(Profile, PathsAreStoredAsTheirNames)
{
    const std::string store =
        "/data/\xE8\xA8\x98\xE9\x8C\xB2/\xCE\xA0\xCE\xBB\xCE\xBF\xCE\xAF\xCE\xBF/\xC3\x98";
    CProfile::WritePath("KOLT\\Global", "DbStore_Directory", store);
    EXPECT_EQ(CProfile::GetPath("KOLT\\Global", "DbStore_Directory"), store);
    EXPECT_NE(Contents().find("Global\\DbStore_Directory=" + store + "\n"), std::string::npos) << Contents();
    EXPECT_EQ(CProfile::GetPath("KOLT\\Global", "Temp_Directory", "unset"), "unset");
}
