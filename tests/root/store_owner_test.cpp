// One program writes a database store at a time. Each program runs in a child process of its own
// through the real root, list and built-in modules: the first stops in the middle of an import, a
// delete or a Save As while the second starts on the same store, and goes on once the second has ended.
#include "platform/skipped_links.h"
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "root/unfinished_folders.h"
#include "support/child_process.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace store_programs;

namespace {

class StoreOwner : public TwoVdbStore
{
protected:
    // The folders of the store that no row names.
    static std::vector<std::string> Unlisted(Program& program, const fs::path& folder)
    {
        std::vector<std::string> unlisted;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string path = entry.path().string();
            bool listed = false;
            for (VdbPosition row = program.List().GetHeadPosition(); row; program.List().GetNext(row)) {
                listed = listed || row->directory == path || row->dataDirectory == path;
            }
            if (entry.is_directory() && !listed) {
                unlisted.push_back(entry.path().filename().string());
            }
        }
        return unlisted;
    }
};

// What the second program does on a store it left untouched: it plays a VDB, and neither a save nor an
// import changes anything; what it said follows.
std::string SecondProgram(const fs::path& store, int answer)
{
    const ExpectMessageBoxes expect;
    Program program(store, {answer});
    std::string reply = program.started ? "started" : "quit";
    if (program.started) {
        reply += program.Plays("Earlier") ? " played" : " not played";
        reply += program.Saves("Earlier") ? " saved" : " not saved";
        reply += program.ImportSample("Other") ? " imported" : " not imported";
    }
    program.End();
    return reply + program.BoxTexts();
}

TEST_F(StoreOwner, ASecondProgramLeavesTheStoreToTheFirst)
{
    struct Case
    {
        const char* what;
        const char* stopAt;
        std::function<bool(Program&)> operation;
        int answer; // the second program's: IDYES leaves the store untouched, IDNO quits
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"import with copy",
         "progress",
         [](Program& p) { return p.ImportSample("Third"); },
         IDYES,
         {"Earlier", "Sample", "Third"}},
        {"import with copy, the second quits",
         "progress",
         [](Program& p) { return p.ImportSample("Third"); },
         IDNO,
         {"Earlier", "Sample", "Third"}},
        {"delete", "progress", [](Program& p) { return p.Delete("Sample"); }, IDYES, {"Earlier"}},
        {"Save As",
         "save",
         [](Program& p) { return p.SaveAs("Sample", "Copy"); },
         IDYES,
         {"Earlier", "Sample", "Copy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStore();
        FirstProgram first(store, c.stopAt, c.operation);
        ASSERT_TRUE(first.WaitStopped());
        const std::optional<std::string> second =
            RunInChildProcess([&] { return SecondProgram(store, c.answer); });
        const std::string holder = "process " + std::to_string(first.Pid()) + ")";
        EXPECT_EQ(first.End(), "done");

        ASSERT_TRUE(second);
        const std::string said = c.answer == IDYES ? "started played not saved not imported" : "quit";
        EXPECT_TRUE(second->starts_with(said + "\n[")) << *second;
        EXPECT_EQ(std::count(second->begin(), second->end(), '['), 1) << *second;
        EXPECT_NE(second->find(holder), std::string::npos) << *second;

        Program next(store);
        EXPECT_EQ(next.Names(), c.rows);
        for (const std::string& name : c.rows) {
            EXPECT_TRUE(next.Plays(name)) << name;
        }
        EXPECT_EQ(Unlisted(next, store), std::vector<std::string>());
        EXPECT_FALSE(fs::exists(store / CUnfinishedFolders::kFileName));
    }
}

// The second program ends last: after the first wrote its list and let go of the store. Its exit leaves
// that list as the first wrote it, without a word.
TEST_F(StoreOwner, ASecondProgramEndingLastLeavesTheFirstsList)
{
    FreshStore();
    FirstProgram first(store, "progress", [](Program& p) { return p.ImportSample("Third"); });
    ASSERT_TRUE(first.WaitStopped());
    FirstProgram second(store, "exit",
                        [](Program& p) {
                            const bool untouched = p.started && p.Plays("Earlier") && !p.Saves("Earlier") &&
                                                   !p.ImportSample("Other");
                            p.onStep("exit");
                            return untouched;
                        },
                        {IDYES});
    ASSERT_TRUE(second.WaitStopped());
    const std::string holder = "process " + std::to_string(first.Pid()) + ")";
    EXPECT_EQ(first.End(), "done");
    const std::string listed = ReadFileBytes(store / CVDBList::kFileName);

    const std::string said = second.End();
    EXPECT_TRUE(said.starts_with("done\n[")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '['), 1) << said;
    EXPECT_NE(said.find(holder), std::string::npos) << said;
    EXPECT_EQ(ReadFileBytes(store / CVDBList::kFileName), listed);
    Program next(store);
    const std::vector<std::string> rows = {"Earlier", "Sample", "Third"};
    EXPECT_EQ(next.Names(), rows);
    for (const std::string& name : rows) {
        EXPECT_TRUE(next.Plays(name)) << name;
    }
    EXPECT_EQ(Unlisted(next, store), std::vector<std::string>());
}

// A holder killed on the way leaves no lock behind: the next program holds the store without a word.
TEST_F(StoreOwner, ADeadHoldersLockIsTakenOver)
{
    {
        FirstProgram first(store, "progress", [](Program& p) { return p.ImportSample("Third"); });
        ASSERT_TRUE(first.WaitStopped());
        kill(pid_t(first.Pid()), SIGKILL);
    }
    Program next(store);
    EXPECT_EQ(next.Names(), (std::vector<std::string>{"Earlier", "Sample"}));
    EXPECT_EQ(Unlisted(next, store), std::vector<std::string>());
    EXPECT_TRUE(next.root->HoldsStore());
    EXPECT_FALSE(next.root->IsStoreLeft());
}

// A program that took hold of the store after its start reads the list another program wrote since
// before it writes its own.
TEST_F(StoreOwner, ALaterHolderReadsTheListFirst)
{
    const fs::path fresh = store.parent_path() / "fresh";
    Program later(fresh);
    ASSERT_FALSE(fs::exists(fresh));
    const std::optional<std::string> first = RunInChildProcess([&] {
        const ExpectMessageBoxes expect;
        Program program(fresh);
        return std::string(program.ImportSample("First") ? "done" : "failed") + program.BoxTexts();
    });
    EXPECT_EQ(first, "done");
    ASSERT_TRUE(later.ImportSample("Later"));
    EXPECT_EQ(later.Names(), (std::vector<std::string>{"First", "Later"}));
    later.root.reset();
    Program next(fresh);
    EXPECT_EQ(next.Names(), (std::vector<std::string>{"First", "Later"}));
    EXPECT_EQ(Unlisted(next, fresh), std::vector<std::string>());
}

// The list file names a VDB that this program never read there: another program wrote the file since
// this one read it. The write refuses rather than drop that row: the file stays as it is.
TEST_F(StoreOwner, AListChangedSinceItWasReadIsNotOverwritten)
{
    FreshStore();
    const ExpectMessageBoxes expect;
    Program program(store);
    const fs::path file = store / CVDBList::kFileName;
    const std::string added = ReadFileBytes(file) + "\"Elsewhere\",\"" + (store / "elsewhere").string() +
                              "\",\"\",\"VDB\",\"\",\"{E}\",\"\",\"\",0\r\n";
    WriteFileBytes(file, added);
    program.List().SetNames(program.Row("Earlier"), "Renamed", "");
    EXPECT_FALSE(program.List().Write());
    ASSERT_EQ(program.ui.boxes.size(), 1U);
    EXPECT_NE(program.ui.boxes[0].text.find("\"" + file.string() + "\""), std::string::npos);
    EXPECT_NE(program.ui.boxes[0].text.find("the VDB \"Elsewhere\""), std::string::npos);
    EXPECT_EQ(ReadFileBytes(file), added);
}

TEST_F(StoreOwner, ALockFileThatIsALinkIsRefused)
{
    FreshStore();
    const fs::path outside = store.parent_path() / "outside.txt";
    WriteFileBytes(outside, "kept");
    fs::remove(store / CStoreOwner::kFileName);
    fs::create_symlink(outside, store / CStoreOwner::kFileName);
    const ExpectMessageBoxes expect;
    Program program(store);
    EXPECT_FALSE(program.ImportSample("Third"));
    ASSERT_EQ(program.ui.boxes.size(), 1U);
    EXPECT_NE(program.ui.boxes[0].text.find(CSkippedLinks::RefusedText(store / CStoreOwner::kFileName)),
              std::string::npos);
    EXPECT_EQ(ReadFileBytes(outside), "kept");
    EXPECT_EQ(program.Names(), (std::vector<std::string>{"Earlier", "Sample"}));
}

// An import whose list write failed is taken away whole; the options' Finish on the same store then
// neither removes nor takes in a row, since only the program that holds a store changes its list: a row
// that another program wrote into the file meanwhile, as one that ignores the lock could, stays out.
// The exit's write lists what was listed.
TEST(OptionsReread, RemovesNothingAfterAFailedListWrite)
{
    QTemporaryDir dir;
    const fs::path store = fs::path(dir.path().toStdString()) / "db";
    const fs::path file = store / CVDBList::kFileName;
    const std::string elsewhere =
        "\"Elsewhere\",\"" + (store / "elsewhere").string() + "\",\"\",\"VDB\",\"\",\"{E}\",\"\",\"\",0\r\n";
    const ExpectMessageBoxes expect;
    std::string kept;
    {
        Program program(store);
        ASSERT_TRUE(program.ImportSample("Earlier"));
        kept = ReadFileBytes(file);
        // As a full disk would: the list cannot be replaced until the import has ended.
        program.onStep = [&](const std::string& what) {
            if (what == "scan end") {
                fs::remove(file);
                fs::create_directory(file);
            }
        };
        EXPECT_FALSE(program.ImportSample("Sample"));
        program.onStep = {};
        fs::remove(file);
        WriteFileBytes(file, kept + elsewhere);
        ASSERT_EQ(program.ui.boxes.size(), 1U);
        program.ui.wizardAnswer = true;

        ASSERT_TRUE(program.root->ShowConfigDialog());
        EXPECT_EQ(program.Names(), (std::vector<std::string>{"Earlier"}));
        EXPECT_TRUE(program.Plays("Earlier"));
        EXPECT_EQ(ReadFileBytes(file), kept + elsewhere);
        WriteFileBytes(file, kept);
    }
    Program next(store);
    EXPECT_EQ(next.Names(), (std::vector<std::string>{"Earlier"}));
    EXPECT_TRUE(next.Plays("Earlier"));
}

} // namespace
