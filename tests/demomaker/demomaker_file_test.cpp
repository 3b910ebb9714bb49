/*
 * Tests how the demo maker reads and writes config.znr: a byte-exact round trip, a table of
 * partial, damaged and odd texts, a missing file, quotes in names and the backup of a damaged
 * file. The fixture writes raw text into the sandbox, lets the module load it and collects the
 * resulting sessions and configurations by walking the module's lists. What the module saves is
 * compared as bytes with the expected text.
 */
#include "demo_world.h"
#include "demomaker/demo_paths.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file as the module writes it: configurations first, a session with a range whose end is not set,
// and a session without a media letter.
std::string Golden(const fs::path& temp)
{
    // The work folders lie below the sandbox's own temporary folder, so the text differs from
    // world to world. A saved file must be compared with the text built for the world that saved
    // it.
    const std::string work1 = (temp / ("DM-SESSION-" + TestGuid(11))).string();
    const std::string work2 = (temp / ("DM-SESSION-" + TestGuid(12))).string();
    return "CONFIG {\r\n"
           "   NAME = \"Harbour 'A'\"\r\n"
           "   UUID = \"" +
           TestGuid(1) +
           "\"\r\n"
           "   DB = \"VDB-1\"\r\n"
           "   TIME = 1600000000\r\n"
           "}\r\n"
           "CONFIG {\r\n"
           "   NAME = \"\"\r\n"
           "   UUID = \"" +
           TestGuid(2) +
           "\"\r\n"
           "   DB = \"VDB-2\"\r\n"
           "   TIME = 4294967295\r\n"
           "}\r\n"
           "SESSION {\r\n"
           "   NAME = \"Demo\"\r\n"
           "   UUID = \"" +
           TestGuid(11) +
           "\"\r\n"
           "   TIME = 1600000100\r\n"
           "   MEDIA = ('E', 2)\r\n"
           "   PATH = \"/media/usb\"\r\n"
           "   TEMP = \"" +
           work1 +
           "\"\r\n"
           "   RANGE {\r\n"
           "      COUNT = 12\r\n"
           "      SIZE = 5000000000\r\n"
           "      FROM = 63082281600000\r\n"
           "      TO = 4611686018427387903\r\n"
           "      DB = \"VDB-1\"\r\n"
           "      PATH = \"" +
           work1 +
           "/Trial_1\"\r\n"
           "   }\r\n"
           "   CONFIG = DB \"VDB-1\"\r\n"
           "   CONFIG = \"" +
           TestGuid(1) +
           "\"\r\n"
           "}\r\n"
           "SESSION {\r\n"
           "   NAME = \"No letter\"\r\n"
           "   UUID = \"" +
           TestGuid(12) +
           "\"\r\n"
           "   TIME = 1600000200\r\n"
           "   MEDIA = (' ', 0)\r\n"
           "   PATH = \"/Zennorith-" +
           TestGuid(12) +
           "\"\r\n"
           "   TEMP = \"" +
           work2 +
           "\"\r\n"
           "}\r\n";
}

class DemoMakerFile : public testing::Test
{
public:
    // A world of its own for the next case.
    void Renew()
    {
        // The old world is destroyed before the new one is built; a plain assignment would build
        // the new one while the old still existed.
        holder.reset();
        holder = std::make_unique<DemoWorld>();
    }
    // Goes through holder, so after Renew() it names the file of the new world.
    fs::path File() const { return holder->Conf() / "demomaker" / "config.znr"; }
    void Write(const std::string& text)
    {
        // A new world has the configuration folder but not "demomaker" below it, so the folder is
        // made here.
        fs::create_directories(File().parent_path());
        WriteFileBytes(File(), text);
    }
    // The pointers lead to the module's own sessions, so none may be used after Renew() has
    // destroyed that module.
    std::vector<const CDiskSession*> Sessions()
    {
        std::vector<const CDiskSession*> sessions;
        // Each step asks for the session after the one in hand; null ends the walk, and a null
        // first session gives an empty vector.
        for (const CDiskSession* s = holder->Module().GetFirstSession(); s;
             s = holder->Module().GetNextSession(s)) {
            sessions.push_back(s);
        }
        return sessions;
    }
    std::vector<const CConfigInfo*> Configurations()
    {
        std::vector<const CConfigInfo*> list;
        for (const CConfigInfo* c = holder->Module().GetFirstConfiguration(); c;
             c = holder->Module().GetNextConfiguration(c)) {
            list.push_back(c);
        }
        return list;
    }

    std::unique_ptr<DemoWorld> holder = std::make_unique<DemoWorld>();
    // Bound to the first world, and a reference cannot be bound again: once Renew() has run, the
    // world must be reached through holder. It has to be declared after holder, whose value it
    // reads.
    DemoWorld& world = *holder;
};

TEST_F(DemoMakerFile, RoundTripsByteForByteFromEveryLineEndForm)
{
    const std::string golden = Golden(world.Temp());
    // Whatever line ends the file had when read, it is saved with "\r\n", so the comparison is
    // with the unconverted text.
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        DemoWorld fresh;
        fs::create_directories(fresh.Conf() / "demomaker");
        WriteFileBytes(fresh.Conf() / "demomaker" / "config.znr",
                       WithLineEnds(Golden(fresh.Temp()), lineEnd));
        EXPECT_TRUE(fresh.Module().LoadConfig());
        EXPECT_TRUE(fresh.Module().SaveConfig());
        // The trace prints the code of the line end's last character: 10 for "\r\n" and for "\n",
        // 13 for "\r".
        EXPECT_EQ(ReadFileBytes(fresh.Conf() / "demomaker" / "config.znr"), Golden(fresh.Temp()))
            << "line end " << int(lineEnd[std::string(lineEnd).size() - 1]);
    }
    // A round trip alone would not notice a value misread and written back the same way, so the
    // parsed fields are checked too.
    Write(golden);
    ASSERT_TRUE(world.Module().LoadConfig());
    const auto sessions = Sessions();
    ASSERT_EQ(sessions.size(), 2u);
    const CRangeInfo& range = sessions[0]->ranges.front();
    // Larger than 32 bits can hold, so a narrower type on the way would show here.
    EXPECT_EQ(range.size, 5000000000LL);
    // The large TO number in the text stands for an end that is not set and must read back as a
    // time that is not valid.
    EXPECT_FALSE(range.to.IsValid());
    EXPECT_EQ(range.from.Milliseconds(), 63082281600000LL);
    EXPECT_EQ(sessions[0]->mediaLetter, 'E');
    // The file writes a missing media letter as a space; in memory it is 0.
    EXPECT_EQ(sessions[1]->mediaLetter, 0);
    EXPECT_TRUE(sessions[0]->stored);
    ASSERT_EQ(sessions[0]->configurations.size(), 2u);
    // The line CONFIG = DB "VDB-1" refers to a VDB rather than a stored configuration. Its entry
    // gets a fixed name, and its time comes from the clock, since the file gives none.
    EXPECT_EQ(sessions[0]->configurations.front().name, "Current config");
    EXPECT_EQ(sessions[0]->configurations.front().time, DemoWorld::kNow);
    // This entry is only a GUID in the session; its name comes from the CONFIG block with that
    // GUID, which stands earlier in the file.
    EXPECT_EQ(sessions[0]->configurations.back().name, "Harbour 'A'");
    // The largest 32-bit unsigned value, which a signed 32-bit reading would turn into -1.
    EXPECT_EQ(Configurations().at(1)->time, 4294967295u);
}

TEST_F(DemoMakerFile, ReadsWhatItCanAndSaysWhenItCannot)
{
    const std::string session = "SESSION {\r\n   NAME = \"x\"\r\n}\r\n";
    const std::string config = "CONFIG {\r\n   UUID = \"" + TestGuid(1) + "\"\r\n   DB = \"VDB-1\"\r\n}\r\n";
    // One text with the expected result of LoadConfig() and the number of sessions and
    // configurations the module holds afterwards, also after a failed read.
    struct Case
    {
        const char* what;
        std::string text;
        bool read;
        std::size_t sessions;
        std::size_t configurations;
        // Gets the fixture because the world it looks at is made only when the case runs. Empty
        // when the counts say enough.
        std::function<void(DemoMakerFile&)> check;
    };
    // The counts show what survives. After a broken session the configuration before it stays, but
    // the well-formed session behind it is not read. A session that refers to a configuration
    // further down gets no entry for it, though both blocks are read. A name of 300 letters is cut
    // to 255, while a number beyond 64 bits fails the read.
    const Case cases[] = {
        {"empty", "", true, 0, 0, {}},
        {"comments", "# one\r\n#two\r\n# a last one without line end", true, 0, 0, {}},
        {"defaults", session, true, 1, 0,
         [](DemoMakerFile& t) {
             // The generated GUID cannot be known beforehand, so the expected folder and path are
             // built from the one the session got.
             const CDiskSession& s = *t.Sessions()[0];
             EXPECT_TRUE(IsGuidText(s.uuid));
             EXPECT_EQ(s.temp, (t.holder->Temp() / ("DM-SESSION-" + s.uuid)).string());
             EXPECT_EQ(s.path, "/Zennorith-" + s.uuid);
             EXPECT_EQ(s.time, DemoWorld::kNow);
         }},
        {"forward reference",
         "SESSION {\r\n   CONFIG = \"" + TestGuid(1) +
             "\"\r\n   CONFIG = \"\"\r\n   CONFIG = DB \"\"\r\n}\r\n" + config,
         true, 1, 1, [](DemoMakerFile& t) { EXPECT_TRUE(t.Sessions()[0]->configurations.empty()); }},
        {"broken session after a good configuration",
         config + "SESSION {\r\n}\r\n" + session,
         false,
         0,
         1,
         {}},
        {"broken range", "SESSION {\r\n   RANGE {\r\n   }\r\n}\r\n", false, 0, 0, {}},
        {"lower case ignored", "SESSIONX {\r\n   NAME = \"y\" name ~\r\n   ; ok\r\n}\r\n", true, 1, 0,
         [](DemoMakerFile& t) { EXPECT_EQ(t.Sessions()[0]->name, "y"); }},
        {"values that would name other folders",
         "SESSION {\r\n   UUID = \"../../etc\"\r\n   TEMP = \"/home/user/Documents\"\r\n   PATH = "
         "\"relative\\x\"\r\n"
         "   RANGE {\r\n      PATH = \"C:\\data\"\r\n   }\r\n}\r\n"
         "SESSION {\r\n   UUID = \"" +
             TestGuid(5) + "\"\r\n   TEMP = \"\\elsewhere\\DM-SESSION-" + TestGuid(6) +
             "\\\"\r\n}\r\n"
             "CONFIG {\r\n   UUID = \"../x\"\r\n   DB = \"VDB-1\"\r\n}\r\n",
         true, 2, 0,
         [](DemoMakerFile& t) {
             // "../../etc" is no GUID, so the session gets a new one, and its foreign TEMP gives
             // way to the default folder for that GUID. The paths of session and range, one
             // relative and one with a drive letter, become empty.
             const CDiskSession& first = *t.Sessions()[0];
             EXPECT_TRUE(IsGuidText(first.uuid));
             EXPECT_EQ(first.temp, (t.holder->Temp() / ("DM-SESSION-" + first.uuid)).string());
             EXPECT_EQ(first.path, "");
             EXPECT_EQ(first.ranges.front().path, "");
             // This TEMP is kept although its GUID ends in 6 and the session's in 5: its last part
             // has the form of a session folder. Backslashes become '/' and the one at the end
             // goes. The CONFIG block with UUID "../x" is dropped, hence no configurations in this
             // case.
             const CDiskSession& second = *t.Sessions()[1];
             EXPECT_EQ(second.uuid, TestGuid(5));
             EXPECT_EQ(second.temp, "/elsewhere/DM-SESSION-" + TestGuid(6));
         }},
        {"long text", "SESSION {\r\n   NAME = \"" + std::string(300, 'n') + "\"\r\n}\r\n", true, 1, 0,
         [](DemoMakerFile& t) { EXPECT_EQ(t.Sessions()[0]->name, std::string(255, 'n')); }},
        {"number beyond 64 bits", "SESSION {\r\n   TIME = 99999999999999999999\r\n}\r\n", false, 0, 0, {}},
        {"negative and signed numbers",
         "SESSION {\r\n   RANGE {\r\n      FROM = -5\r\n      TO = +7\r\n      COUNT = -1\r\n   }\r\n}\r\n",
         true, 1, 0,
         [](DemoMakerFile& t) {
             // A leading sign is accepted, and a negative count is kept as it stands rather than
             // raised to 0.
             const CRangeInfo& r = t.Sessions()[0]->ranges.front();
             EXPECT_EQ(r.from.Milliseconds(), -5);
             EXPECT_EQ(r.to.Milliseconds(), 7);
             EXPECT_EQ(r.count, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so nothing read by an earlier one enters the counts.
        Renew();
        Write(c.text);
        {
            ExpectMessageBoxes expected;
            EXPECT_EQ(holder->Module().LoadConfig(), c.read);
        }
        const auto& boxes = holder->root.ui.boxes;
        EXPECT_EQ(boxes.size(), c.read ? 0u : 1u);
        // The expectation above does not stop the test, so the list is checked again before its
        // first element is used.
        if (!c.read && !boxes.empty()) {
            EXPECT_EQ(boxes[0].text, "demomaker MODULE configuration parser failed");
        }
        EXPECT_EQ(Sessions().size(), c.sessions);
        EXPECT_EQ(Configurations().size(), c.configurations);
        // Calling an empty std::function would throw.
        if (c.check) {
            c.check(*this);
        }
    }
}

TEST_F(DemoMakerFile, AMissingFileReadsNothingAndSaysNothing)
{
    // Unlike the empty file in the table, which reads as true with nothing in it, a missing file
    // gives false, and no message box is announced for it.
    EXPECT_FALSE(world.Module().LoadConfig());
    EXPECT_EQ(world.Module().GetFirstSession(), nullptr);
}

TEST_F(DemoMakerFile, NamesLoseTheirDoubleQuotesAndASessionWithoutLetterKeepsTheOnesAfterIt)
{
    ASSERT_TRUE(world.Module().NewSession("Say \"cheese\""));
    // Stored without a call to SetMedia, so this session has no letter.
    ASSERT_TRUE(world.Module().StoreSession("Say \"cheese\""));
    ASSERT_TRUE(world.Module().NewSession("after"));
    ASSERT_TRUE(world.Module().SetMedia('F', 2, "/media/f", "", 0));
    ASSERT_TRUE(world.Module().StoreSession("After"));
    ASSERT_TRUE(world.Module().SaveConfig());
    const std::string text = ReadFileBytes(File());
    // Double quotes delimit text in the file, so those inside a name become single ones. The
    // stored session already carries the changed name.
    EXPECT_NE(text.find("   NAME = \"Say 'cheese'\"\r\n   UUID"), std::string::npos);
    EXPECT_NE(text.find("   MEDIA = (' ', 0)\r\n"), std::string::npos);
    EXPECT_EQ(Sessions()[0]->name, "Say 'cheese'");

    // A second world knows only the text, so what it finds must have come through the file.
    DemoWorld reader;
    fs::create_directories(reader.Conf() / "demomaker");
    WriteFileBytes(reader.Conf() / "demomaker" / "config.znr", text);
    ASSERT_TRUE(reader.Module().LoadConfig());
    const CDiskSession* first = reader.Module().GetFirstSession();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Say 'cheese'");
    EXPECT_EQ(first->mediaLetter, 0);
    // Reaching this session shows that the blank media letter of the first did not end the read
    // early.
    const CDiskSession* second = reader.Module().GetNextSession(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "After");
    EXPECT_EQ(second->mediaLetter, 'F');
    EXPECT_EQ(second->path, "/media/f");
}

TEST_F(DemoMakerFile, AFileThatDidNotReadIsKeptBeforeItIsWrittenOver)
{
    // A complete configuration followed by a session that never closes: the load fails but keeps
    // the configuration.
    const std::string damaged = "CONFIG {\r\n   UUID = \"" + TestGuid(1) + "\"\r\n}\r\nSESSION {\r\n";
    Write(damaged);
    {
        ExpectMessageBoxes expected;
        EXPECT_FALSE(world.Module().LoadConfig());
    }
    ASSERT_TRUE(world.Module().SaveConfig());
    // The save writes only what was understood, so the unread rest would be lost without this
    // copy.
    EXPECT_EQ(ReadFileBytes(File().string() + ".bak"), damaged);
    // Fields absent from the damaged text are written out as empty text or 0.
    EXPECT_EQ(ReadFileBytes(File()), "CONFIG {\r\n   NAME = \"\"\r\n   UUID = \"" + TestGuid(1) +
                                         "\"\r\n   DB = \"\"\r\n   TIME = 0\r\n}\r\n");
    // Only the first save keeps it.
    ASSERT_TRUE(world.Module().SaveConfig());
    EXPECT_EQ(ReadFileBytes(File().string() + ".bak"), damaged);
}

} // namespace
