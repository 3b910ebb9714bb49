/*
 * Packs small archives with `MakeZip`, unpacks them with `ExtractZip` and judges each run twice:
 * by the returned result and by what then lies on disk. The fixture gives every test a temporary
 * folder of its own, with the archive and the target side by side in it, so a write that leaves
 * the target can be seen next to it. The last test reads the start of a single entry instead and
 * does without the fixture.
 */
#include "platform/zip_extract.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\r\n" as it is. A file that cannot be opened gives an empty string, so a
// missing file also fails a comparison with expected text.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ZipExtract : public testing::Test
{
protected:
    // Members are initialised in the order they are declared: `root` needs `dir`, and the two
    // paths below need `root`.
    QTemporaryDir dir;
    fs::path root{dir.path().toStdString()};
    fs::path archive = root / "xtracfg000101.zip";
    fs::path target = root / "data";
};

} // namespace

TEST_F(ZipExtract, ExtractsFilesAndFoldersInsideTheTarget)
{
    MakeZip(archive, {{"vdrcalibr.txt", "A,1\r\n"}, {"xtracfg/", ""}, {"xtracfg/dauconfig.txt", "D"}});
    const ZipResult result = ExtractZip(archive, target);
    ASSERT_TRUE(result.ok) << result.error;
    // Three entries but two files: the folder entry "xtracfg/" is not counted.
    EXPECT_EQ(result.files, 2u);
    EXPECT_EQ(Read(target / "vdrcalibr.txt"), "A,1\r\n");
    EXPECT_EQ(Read(target / "xtracfg/dauconfig.txt"), "D");
}

TEST_F(ZipExtract, OverwritesWhatIsThere)
{
    fs::create_directories(target);
    // Longer than the new content on purpose: writing over it without cutting it would leave "new
    // and longer".
    std::ofstream(target / "a.txt") << "old and longer";
    MakeZip(archive, {{"a.txt", "new"}});
    ASSERT_TRUE(ExtractZip(archive, target).ok);
    EXPECT_EQ(Read(target / "a.txt"), "new");
}

TEST_F(ZipExtract, RefusesEntriesThatLeaveTheTargetAndWritesNothing)
{
    // The good entry comes first in each archive, so checking names only while writing would
    // already have left good.txt behind. The last case is refused although the name "link" itself
    // stays inside the target.
    const std::vector<std::vector<ZipFixtureEntry>> hostile = {
        {{"good.txt", "g"}, {"../x", "evil"}},   {{"good.txt", "g"}, {"sub/../../x", "evil"}},
        {{"good.txt", "g"}, {"/tmp/x", "evil"}}, {{"good.txt", "g"}, {"..\\x", "evil"}},
        {{"good.txt", "g"}, {"C:/x", "evil"}},   {{"good.txt", "g"}, {"link", "/etc", true}},
    };
    for (const auto& entries : hostile) {
        MakeZip(archive, entries);
        const ZipResult result = ExtractZip(archive, target);
        EXPECT_FALSE(result.ok) << entries.back().name;
        EXPECT_NE(result.error.find("refused entry"), std::string::npos) << result.error;
        EXPECT_FALSE(fs::exists(target / "good.txt")) << entries.back().name;
        // From `root / "data"`, both "../x" and "sub/../../x" would land here.
        EXPECT_FALSE(fs::exists(root / "x"));
    }
}

TEST_F(ZipExtract, RefusesToWriteThroughALinkAlreadyInTheTarget)
{
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    fs::create_directories(target);
    // The entry name "out/x.txt" has nothing wrong in it; only this link on disk would carry the
    // write outside.
    fs::create_directory_symlink(outside, target / "out");
    MakeZip(archive, {{"out/x.txt", "evil"}});
    EXPECT_FALSE(ExtractZip(archive, target).ok);
    EXPECT_FALSE(fs::exists(outside / "x.txt"));
}

TEST_F(ZipExtract, CapsEntrySizeAndRemovesThePartialFile)
{
    MakeZip(archive, {{"big.bin", std::string(200000, 'x')}});
    ZipLimits limits;
    // Half of the entry's 200000 bytes; the other limits keep their defaults.
    limits.maxEntryBytes = 100000;
    const ZipResult result = ExtractZip(archive, target, limits);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("too large"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(target / "big.bin"));
}

TEST_F(ZipExtract, ReportsMissingAndDamagedArchives)
{
    EXPECT_FALSE(ExtractZip(root / "none.zip", target).ok);

    MakeZip(archive, {{"a.txt", std::string(5000, 'a')}});
    const std::string bytes = Read(archive);
    // The directory of a zip stands at its end, so the first half lacks it. The bytes are read
    // beforehand because opening with `trunc` empties the file.
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    const ZipResult result = ExtractZip(archive, target);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST(ReadZipEntryStart, ReadsTheNamedEntryWhateverItsCaseUpToTheCap)
{
    QTemporaryDir dir;
    const std::filesystem::path archive = std::filesystem::path(dir.path().toStdString()) / "a.zip";
    // Two names match when case is ignored; the first in the archive wins, even over the one
    // spelled exactly as asked.
    MakeZip(archive, {{"other.txt", "no"}, {"VdrEvent.Log", "0123456789"}, {"vdrevent.log", "second"}});
    std::string data;
    ASSERT_TRUE(ReadZipEntryStart(archive, "vdrevent.log", 4, data));
    EXPECT_EQ(data, "0123");
    ASSERT_TRUE(ReadZipEntryStart(archive, "vdrevent.log", 100, data));
    // A cap above the entry's ten bytes gives all of them, and `data` is replaced, not appended
    // to: no "0123" is left in front.
    EXPECT_EQ(data, "0123456789");
    EXPECT_FALSE(ReadZipEntryStart(archive, "missing.log", 100, data));
    // Only a.zip is in the folder: reading an entry leaves no unpacked file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1);
}
