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
    // Each entry small enough to pack unevenly, together a bomb.
    std::vector<ZipFixtureEntry> packed;
    for (int n = 0; n < 20; ++n) {
        packed.push_back({std::to_string(n) + ".bmp", std::string(1 << 20, '\0')});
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
        {"small entries that make a bomb together", packed, ZipLimits{}, "beyond what its contents allow"},
        {"small entries that make a bomb in a minute", packed, kMinuteArchiveLimits,
         "beyond what its contents allow"},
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

// An archive whose directory declares an entry of the given size, far beyond its one stored byte, as
// Zip64 sizes say it (tools write them for entries of 4 GiB and more).
std::string DeclaringZip(const std::string& name, std::uint64_t declared)
{
    const auto le = [](std::uint64_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out += char((value >> (8 * i)) & 0xFF);
        }
        return out;
    };
    const std::string sizes = le(declared, 8) + le(1, 8);
    const std::string extra = le(1, 2) + le(sizes.size(), 2) + sizes;
    const std::string common = le(0, 2) + le(0, 2) + le(0, 2) + le(0x21, 2) + le(0x8CDD7E7A, 4) +
                               le(0xFFFFFFFF, 4) + le(0xFFFFFFFF, 4) + le(name.size(), 2) +
                               le(extra.size(), 2);
    const std::string local = le(0x04034B50, 4) + le(45, 2) + common + name + extra + "x";
    const std::string central = le(0x02014B50, 4) + le(45, 2) + le(45, 2) + common + le(0, 2) + le(0, 2) +
                                le(0, 2) + le(0, 4) + le(0, 4) + name + extra;
    return local + central + le(0x06054B50, 4) + le(0, 4) + le(1, 2) + le(1, 2) + le(central.size(), 4) +
           le(local.size(), 4) + le(0, 2);
}

// Limits that let any size pass: only the free space bounds what is unpacked.
TEST_F(ZipBounds, WhatTheDriveCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    constexpr std::uint64_t kAny = UINT64_MAX;
    WriteFileBytes(archive, DeclaringZip("vdrevent.log", 1ull << 50));
    const ZipResult result = ExtractZip(archive, target, ZipLimits{kAny, kAny, 10, kAny, kAny});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("not enough free space to unpack: 1125899906842624 bytes needed"),
              std::string::npos)
        << result.error;
    EXPECT_FALSE(fs::exists(target));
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
