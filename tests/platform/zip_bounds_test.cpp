// A zipped minute may unpack to what one minute of one recorder can hold, and to no more than text packs
// to: bombs are refused by their sizes before anything is written, never by how long they take.
#include "events/minute_directory.h"
#include "platform/zip_extract.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

class ZipBounds : public testing::Test
{
protected:
    // Text as a recorder logs it: sentences whose values change from line to line.
    static std::string Log(std::size_t bytes)
    {
        std::string text;
        for (unsigned n = 0; text.size() < bytes; ++n) {
            text += "$HEHDT," + std::to_string((n * 7919u) % 36000u / 100.0) + ",T*" +
                    std::to_string(n % 97) + "\r\n" + "0," + std::to_string(n * 1000u + n % 13) + ",1,2\r\n";
        }
        text.resize(bytes);
        return text;
    }

    QTemporaryDir dir;
    fs::path root{dir.path().toStdString()};
    fs::path archive = root / "00000001.zip";
    fs::path target = root / "minute";
};

TEST_F(ZipBounds, AMinuteIsBoundedBelowAnyBomb)
{
    EXPECT_EQ(kMinuteArchiveLimits.maxEntryBytes, kMinuteEntryBytes);
    EXPECT_EQ(kMinuteArchiveLimits.maxTotalBytes, kMinuteTotalBytes);
    EXPECT_LT(kMinuteEntryBytes, 512ull << 20);
    EXPECT_LE(kMinuteEntryBytes, kMinuteTotalBytes);
    EXPECT_LT(kMinuteTotalBytes, ZipLimits{}.maxTotalBytes);
}

TEST_F(ZipBounds, WhatPassesTheBoundsIsRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char* what;
        std::vector<ZipFixtureEntry> entries;
        ZipLimits limits;
        const char* error;
    };
    const ZipLimits small{1000, 1500, 10};
    std::vector<ZipFixtureEntry> many;
    for (int n = 0; n < 11; ++n) {
        many.push_back({std::to_string(n) + ".jpg", "j"});
    }
    const std::vector<Case> cases = {
        {"an entry above the minute's cap",
         {{"vdrevent.log", std::string(kMinuteEntryBytes + 1, 'x')}},
         kMinuteArchiveLimits,
         "entry too large: vdrevent.log"},
        {"entries above the total",
         {{"a.log", Log(800)}, {"b.log", Log(800)}},
         small,
         "entry too large: b.log"},
        {"more entries than allowed", many, small, "too many entries"},
        {"a bomb under the caps",
         {{"vdrevent.log", std::string(4 << 20, '\0')}},
         kMinuteArchiveLimits,
         "entry packed beyond what its contents allow: vdrevent.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeZip(archive, c.entries);
        const ZipResult result = ExtractZip(archive, target, c.limits);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_FALSE(fs::exists(target));
    }
}

TEST_F(ZipBounds, RealMinutesAndSmallFilesPass)
{
    const std::string log = Log(3 << 20);
    MakeZip(archive, {{"vdrevent.log", log},
                      {"blank.bmp", std::string(512 * 1024, '\0')},
                      {"picture.jpg", std::string(1000, 'j')}});
    const ZipResult result = ExtractZip(archive, target, kMinuteArchiveLimits);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.files, 3U);
    EXPECT_EQ(ReadFileBytes(target / "vdrevent.log"), log);
}

// A zipped minute that would unpack beyond its bounds leaves the minute folder as it was.
TEST_F(ZipBounds, ABombInAMinuteFolderIsNotUnpacked)
{
    fs::create_directories(target);
    MakeZip(target / "00000001.zip", {{"vdrevent.log", std::string(8 << 20, '\0')}});
    std::string error;
    EXPECT_FALSE(ExtractZipInDirectory(target, error));
    EXPECT_NE(error.find("00000001.zip"), std::string::npos) << error;
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
}

} // namespace
