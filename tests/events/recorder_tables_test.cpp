#include "events/dispatcher.h"
#include "src_test_types.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using Texts = std::map<std::string, std::string>;

// The site tables a recorder's medium brings, damaged, in CR LF, LF and lone-CR form.
class RecorderTables : public testing::TestWithParam<const char*>
{
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        WriteFileBytes(path, WithLineEnds(text, GetParam()));
        return path;
    }

    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    QTemporaryDir dir;
};

// A block's shorter lines and the lines blank in its tag's columns name no tag; the others keep theirs.
TEST_P(RecorderTables, NorcontrolLinesWithoutATagAreSkipped)
{
    dispatcher.GetOrCreateSub(800, 2);
    const std::string file = "# AB / Above\n"
                             "#\n"
                             "\n"
                             "#   CD / Cooling\n"
                             "#      / no tag\n"
                             "#  \n"
                             "\n";
    ASSERT_TRUE(dispatcher.ReadNorcontrolFile(800, 2, Write("VDR.dat", file)));
    EXPECT_EQ(dispatcher.NorcontrolTexts(), (Texts{{"AB", "Above"}, {"CD", "Cooling"}}));
}

// The tree and the tags hold their names and texts as the sources file gives them back, so a reopened
// VDB shows what the import showed: up to a NUL byte, and at most 63 bytes.
TEST_P(RecorderTables, NamesAndTextsAreKeptAsTheSourcesFileKeepsThem)
{
    const std::string long70(70, 'x');
    ASSERT_TRUE(
        dispatcher.ReadAbbFile(Write("abb_ana.txt", "C\n" + long70 + "\n" + std::string("Pu\0mp\n", 6) +
                                                        std::string("\0lost\n", 6) + "Fan\n"),
                               600, 1, types.pabbAna));
    dispatcher.SetupAbbRanges();
    EXPECT_EQ(dispatcher.GetAbbAnalogCount(), 4);
    EXPECT_EQ(dispatcher.GetIndexName(600, 1, 1), long70.substr(0, 63));
    EXPECT_EQ(dispatcher.GetIndexName(600, 1, 2), "Pu");
    EXPECT_EQ(dispatcher.GetIndexName(600, 1, 3), "");
    EXPECT_EQ(dispatcher.GetIndexName(600, 1, 4), "Fan");

    dispatcher.GetOrCreateSub(800, 2);
    ASSERT_TRUE(dispatcher.ReadNorcontrolFile(
        800, 2,
        Write("VDR.dat", "# TT01 / " + long70 + "\n" + std::string("# \0X02 / Pu\0mp\n", 15) + "\n")));
    EXPECT_EQ(dispatcher.NorcontrolTexts(), (Texts{{"TT01", long70.substr(0, 63)}}));

    const std::string written = dispatcher.Write();
    const std::string path = dir.filePath("sources.znr").toStdString();
    WriteFileBytes(path, written);
    CDispatcher reopened{&types.types};
    ASSERT_TRUE(reopened.Load(path));
    EXPECT_EQ(reopened.Write(), written);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, RecorderTables, testing::Values("\r\n", "\n", "\r"));

} // namespace
