/*
 * Drives a message filter, an ordered list of records that rewrite a source address of four words
 * into a target address. Records come in through Add, or through Read from a text map that the
 * fixture keeps in a temporary folder, and Records() turns the list into strings so that a whole
 * filter compares in one step. Failures show up in the fake user interface's boxes, and a side
 * effect of reading shows up in the fake vdb. The event types must be registered before a map is
 * read, because the file holds type names while the records hold their numbers.
 */
#include "events/message_filter.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kAny = CMessageFilter::kAny;

std::string Fixture(const std::string& name)
{
    return ReadFileBytes(fs::path(ZNR_TEST_DATA) / "srcmapper" / name);
}

class MessageFilter : public testing::Test
{
protected:
    MessageFilter()
    {
        // Only these names have a type number of their own here. A name in a map that is not
        // registered reads as type 0, as the NOSUCH case shows.
        for (const char* name : {"HDT", "XDR", "XDR_NORCONTROL", "NMEA"}) {
            CEventTypeRecord record;
            record.name = name;
            root.eventTypes.Register(record, false);
        }
    }

    int Type(const char* name) const { return root.eventTypes.FindByName(name); }

    // Called without bytes, it writes nothing and only returns the path, so File() after
    // File(text) names the file as it was last left. An empty text therefore cannot be written
    // through it.
    std::string File(const std::string& bytes = {}) const
    {
        const std::string path = dir.filePath("srcmapper.znr").toStdString();
        if (!bytes.empty()) {
            WriteFileBytes(path, bytes);
        }
        return path;
    }

    // Every record as "source -> target".
    std::vector<std::string> Records() const
    {
        const auto text = [](const CSourceAddress& a) {
            return std::to_string(a.mainSource) + "," + std::to_string(a.subSource) + "," +
                   std::to_string(a.index) + "," + std::to_string(a.eventType);
        };
        std::vector<std::string> records;
        // GetNext fills both addresses and moves the position on. The position turns null after
        // the last record, which ends the loop, and is null from the start for an empty filter.
        for (auto position = filter.GetHeadPosition(); position;) {
            CSourceAddress source;
            CSourceAddress target;
            filter.GetNext(position, source, target);
            records.push_back(text(source) + " -> " + text(target));
        }
        return records;
    }

    QTemporaryDir dir;
    FakeUserInterface ui;
    FakeRoot root;
    FakeVdb vdb;
    // The filter holds pointers to root and vdb, so it is declared after them: they are built
    // before it and destroyed after it.
    CMessageFilter filter{&root, &vdb};
};

TEST_F(MessageFilter, TheFirstMatchingRecordMapsTheWordsItNames)
{
    ASSERT_TRUE(filter.Add({1, 2, kAny, 7}, "", {5, kAny, kAny, kAny}, ""));
    // Refused because the record above, with kAny as its index, already matches index 3. The new
    // record could never be reached.
    EXPECT_FALSE(filter.Add({1, 2, 3, 7}, "", {9, 9, 9, 9}, ""));
    ASSERT_TRUE(filter.Add({4, kAny, kAny, kAny}, "", {6, 7, kAny, 8}, ""));

    struct Case
    {
        CSourceAddress event;
        bool mapped;
        CSourceAddress result;
    };
    // A kAny in the target keeps the event's own word: {4, 0, 1, 2} meets the target {6, 7, kAny,
    // 8} and becomes {6, 7, 1, 8}. Type 8 in the third case matches neither record, so that
    // address stays as it was.
    for (const Case& c : {Case{{1, 2, 3, 7}, true, {5, 2, 3, 7}}, Case{{1, 2, 99, 7}, true, {5, 2, 99, 7}},
                          Case{{1, 2, 3, 8}, false, {1, 2, 3, 8}}, Case{{4, 0, 1, 2}, true, {6, 7, 1, 8}}}) {
        CSourceAddress address = c.event;
        // Input and output are the same object, so the mapping must also work in place.
        EXPECT_EQ(filter.MapChannel(address, address), c.mapped);
        EXPECT_EQ(address, c.result);
    }
    // A separate output with odd values shows that a miss writes nothing, which a call in place
    // could not tell from copying the input.
    CSourceAddress untouched{-7, -7, -7, -7};
    EXPECT_FALSE(filter.MapChannel({0, 0, 0, 0}, untouched));
    EXPECT_EQ(untouched, (CSourceAddress{-7, -7, -7, -7}));
}

TEST_F(MessageFilter, WildcardsOnBothSides)
{
    ASSERT_TRUE(filter.Add({1, 2, 3, 7}, "", {kAny, kAny, kAny, kAny}, ""));
    // A wider source may follow a narrower one, since it still catches other indexes. The reverse
    // order is refused, as in the test before.
    EXPECT_TRUE(filter.Add({1, 2, kAny, 7}, "", {2, 2, 2, 2}, ""));
    CSourceAddress address{1, 2, 3, 7};
    // The first record wins: its target of four kAny words changes nothing but still counts as a
    // mapping. Had the second been used, the address would be {2, 2, 2, 2}.
    EXPECT_TRUE(filter.MapChannel(address, address));
    EXPECT_EQ(address, (CSourceAddress{1, 2, 3, 7}));

    filter.RemoveAll();
    ASSERT_TRUE(filter.Add({kAny, kAny, kAny, kAny}, "", {3, kAny, kAny, kAny}, ""));
    for (CSourceAddress any : {CSourceAddress{0, 0, 0, 0}, CSourceAddress{999999999, 5, -2, 40}}) {
        EXPECT_TRUE(filter.MapChannel(any, any));
        EXPECT_EQ(any.mainSource, 3);
    }
}

TEST_F(MessageFilter, TargetsAreFoundExactly)
{
    ASSERT_TRUE(filter.Add({1, 2, 3, 7}, "", {5, kAny, kAny, kAny}, ""));
    CSourceAddress source;
    // The lookup compares target words literally. {5, 2, 3, 7} is what the record would produce,
    // yet it is not found, because the record stores kAny there.
    EXPECT_FALSE(filter.GetSourceOf({5, 2, 3, 7}, source));
    ASSERT_TRUE(filter.GetSourceOf({5, kAny, kAny, kAny}, source));
    EXPECT_EQ(source, (CSourceAddress{1, 2, 3, 7}));
}

TEST_F(MessageFilter, PositionsWalkAndRemoveRecords)
{
    const auto first = filter.Add({1, 0, 0, 0}, "", {10, 0, 0, 0}, "");
    const auto second = filter.Add({2, 0, 0, 0}, "", {20, 0, 0, 0}, "");
    const auto third = filter.Add({3, 0, 0, 0}, "", {30, 0, 0, 0}, "");
    EXPECT_EQ(filter.GetHeadPosition(), first);
    // Removing the middle record must leave the positions of its neighbours usable: third is read
    // right after, and later becomes the head once the first record is gone.
    filter.RemoveAt(second);
    CSourceAddress source;
    CSourceAddress target;
    filter.GetAt(third, source, target);
    EXPECT_EQ(target.mainSource, 30);
    EXPECT_EQ(Records(), (std::vector<std::string>{"1,0,0,0 -> 10,0,0,0", "3,0,0,0 -> 30,0,0,0"}));
    EXPECT_FALSE(filter.Remove({4, 0, 0, 0}));
    EXPECT_TRUE(filter.Remove({1, 0, 0, 0}));
    EXPECT_EQ(filter.GetHeadPosition(), third);
    filter.RemoveAll();
    EXPECT_EQ(filter.GetHeadPosition(), nullptr);
}

TEST_F(MessageFilter, TheFileReadsAndWritesBackByteForByteWhateverTheLineEnds)
{
    const std::string fixture = Fixture("mapping.znr");
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        // There is no RemoveAll between the passes, so equal records each time also show that Read
        // replaces what the filter held.
        ASSERT_TRUE(filter.Read(File(WithLineEnds(fixture, end)))) << testing::PrintToString(end);
        const std::string hdt = std::to_string(Type("HDT"));
        const std::string xdr = std::to_string(Type("XDR"));
        EXPECT_EQ(Records(), (std::vector<std::string>{
                                 "10,-1,-1," + hdt + " -> 20,-1,-1," + hdt,
                                 "3,1,-1," + xdr + " -> -1,-1,-1," + std::to_string(Type("XDR_NORCONTROL")),
                                 "7,2,-2," + xdr + " -> 7,2,-2," + hdt, "-5,0,0,0 -> 1,2,3,0"}));
        ASSERT_TRUE(filter.Write(File()));
        // The written bytes equal the fixture whichever line end was read, so the writer has its
        // own fixed line end.
        EXPECT_EQ(ReadFileBytes(File()), fixture);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MessageFilter, ANorcontrolMappingKeepsItsSourceInTheVdb)
{
    ASSERT_TRUE(filter.Read(File("MAP = { (3, 1, ANY, \"XDR\") -> (ORIG, ORIG, ORIG, \"XDR_NORCONTROL\")\n"
                                 "(3, 1, 5, \"XDR\") -> (4, ORIG, ORIG, \"XDR_NORCONTROL\") }")));
    // The second line's source, index 5, is already covered by ANY in the first, so it adds no
    // record and the read still succeeds.
    EXPECT_EQ(Records().size(), 1u);
    // Main 3 and sub 1 come from the source, while index 0 and type NMEA stand in place of ANY and
    // XDR.
    EXPECT_EQ(vdb.sourceAddress, (CSourceAddress{3, 1, 0, Type("NMEA")}));
}

TEST_F(MessageFilter, ReadingCases)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> records;
    };
    const std::string hdt = std::to_string(Type("HDT"));
    const std::string longName(70, 'H');
    // A sign is read but dropped, so -5 gives 5, and ANY and ORIG both give -1. Numbers wrap to 32
    // bits: 4294967297 is 2^32 + 1 and gives 1, and 0xFFFFFFFF gives -1. A repeated source keeps
    // its first target.
    for (const Case& c :
         {Case{"", {}}, Case{"# nothing but a comment", {}},
          Case{"MAP = { (-5, +6, ANY, \"HDT\") -> (ORIG, 0x10, ORIG, \"HDT\") }",
               {"5,6,-1," + hdt + " -> -1,16,-1," + hdt}},
          Case{"MAP={(1,2,3,\"HDT\")->(4,5,6,\"HDT\")(1,2,3,\"HDT\")->(7,8,9,\"HDT\")}",
               {"1,2,3," + hdt + " -> 4,5,6," + hdt}},
          Case{"MAP = { (1, 2, 3, \"NOSUCH\") -> (4, 5, 6, \"" + longName + "\") }", {"1,2,3,0 -> 4,5,6,0"}},
          Case{"MAP = { (4294967297, 0xFFFFFFFF, 3, \"HDT\") -> (1, 2, 3, \"HDT\") }",
               {"1,-1,3," + hdt + " -> 1,2,3," + hdt}}}) {
        // The empty text becomes a blank, because File would otherwise leave the file of an
        // earlier case in place.
        ASSERT_TRUE(filter.Read(File(c.text.empty() ? " " : c.text))) << c.text;
        EXPECT_EQ(Records(), c.records) << c.text;
    }
    // A missing file counts as an empty map: the read succeeds, drops the old records and shows no
    // box.
    EXPECT_TRUE(filter.Read(dir.filePath("missing.znr").toStdString()));
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(vdb.sourceAddress);
}

TEST_F(MessageFilter, ADamagedFileIsShownWithItsLineAndLeavesTheFilterEmpty)
{
    const ExpectMessageBoxes expectBoxes;
    struct Case
    {
        const char* text;
        int line;
    };
    for (const Case& c :
         {Case{"MAP = {\n}\n", 2}, Case{"MAP = {\n(1, 2, 3, \"HDT\") (4, 5, 6, \"HDT\")\n}", 2},
          Case{"MAP = {\n(ANY, 2, 3, \"HDT\") -> (ANY, 5, 6, \"HDT\")\n}", 2},
          Case{"MAP = {\n(1, 2, 3, \"HDT\") -> (4, 5, 6, \"HDT\")\n(1, 2, 3, \"XDR\") -> (4, 5, 6, "
               "\"XDR_NORCONTROL\"\n}",
               4},
          Case{"MAP = { (1, 2, 3, \"HDT) -> (4, 5, 6, \"HDT\") }", 1},
          Case{"# lone CR\rMAP = {\r(1, 2, 3, \"HDT\") -> (4, 5, 6, \"HDT\")\r(1, 2)\r}", 4}}) {
        // A record is put in first, so an empty filter afterwards shows that a failed read drops
        // the old content as well as the records read before the damage.
        filter.Add({9, 9, 9, 9}, "", {1, 1, 1, 1}, "");
        ui.boxes.clear();
        EXPECT_FALSE(filter.Read(File(c.text))) << c.text;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.text;
        EXPECT_EQ(ui.boxes[0].text, "Mapper parser failed\nLine " + std::to_string(c.line)) << c.text;
        EXPECT_TRUE(Records().empty()) << c.text;
    }
    // The unfinished XDR_NORCONTROL record in the fourth case must not reach the vdb.
    EXPECT_FALSE(vdb.sourceAddress);

    ui.boxes.clear();
    // A folder exists but cannot be read as a file, so the box gives the system's reason in place
    // of a line number.
    EXPECT_FALSE(filter.Read(dir.path().toStdString()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Mapper parser failed\nIs a directory");
}

TEST_F(MessageFilter, TheWriterKeepsEveryWordAndNameReadable)
{
    // Double quotes inside a name are written as single ones, since they would end the string
    // early. -7 is written as 0xFFFFFFF9, its 32-bit form, because the reader would turn "-7" into
    // 7.
    ASSERT_TRUE(filter.Add({1, 2, CMessageFilter::kNamedIndex, Type("HDT")}, "Say \"one\"",
                           {-7, kAny, CMessageFilter::kNamedIndex, Type("HDT")}, ""));
    ASSERT_TRUE(filter.Write(File()));
    EXPECT_EQ(ReadFileBytes(File()),
              "#\r\n#\r\n#ZENNORITH MESSASGE MAPPING\r\n#\r\n#\r\nMAP = {\r\n"
              "  (1, 2, \"Say 'one'\", \"HDT\") -> (0xFFFFFFF9, ORIG, \"\", \"HDT\")\r\n}\r\n");
    const std::vector<std::string> written = Records();
    ASSERT_TRUE(filter.Read(File()));
    EXPECT_EQ(Records(), written);

    filter.RemoveAll();
    ASSERT_TRUE(filter.Write(File()));
    // The file held a map a moment ago, so equality with the fixture also shows that the old
    // content is gone.
    EXPECT_EQ(ReadFileBytes(File()), Fixture("banner_only.znr"));
    const ExpectMessageBoxes expectBoxes;
    const std::string missing = dir.filePath("no/such/folder/srcmapper.znr").toStdString();
    EXPECT_FALSE(filter.Write(missing));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, "Unable to save \"" + missing + "\"\n" + std::strerror(ENOENT));
}

} // namespace
