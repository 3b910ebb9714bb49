// One program writes a database store at a time. Each program runs in a child process of its own
// through the real root, list and built-in modules: the first stops in the middle of an import, a
// delete or a Save As while the second starts on the same store, and goes on once the second has ended.
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/iznr_common.h"
#include "core/vdr_module.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/profile.h"
#include "platform/skipped_links.h"
#include "root/store_owner.h"
#include "root/unfinished_folders.h"
#include "root/vdb_list.h"
#include "root/zennorith.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

using StepHook = std::function<void(const std::string&)>;

// Tells the test each step of the program's wiring: "progress" from the user interface, "scan end"
// and "save" from the modules.
class SteppingUserInterface : public FakeUserInterface
{
public:
    explicit SteppingUserInterface(StepHook& onStep) : m_onStep(onStep) {}

    ProgressCallback GetProgressCallback() override
    {
        return [this](std::int64_t) {
            if (m_onStep) {
                m_onStep("progress");
            }
            return 0;
        };
    }

private:
    StepHook& m_onStep;
};

class SteppingModule : public CVdrModule
{
public:
    explicit SteppingModule(StepHook& onStep) : m_onStep(onStep) {}

    bool Init(IZennorith* root) override { return root->RegisterModule(GetName(), this); }
    void OnImportScanFinished() override { Step("scan end"); }
    bool SaveVdbConfiguration(const std::string&) override { return Step("save"); }
    const char* GetName() const override { return "STEPPING"; }
    std::string GetConfigFiles() const override { return {}; }

private:
    bool Step(const std::string& what)
    {
        if (m_onStep) {
            m_onStep(what);
        }
        return true;
    }

    StepHook& m_onStep;
};

// The program started on the store: its settings name the store, and Init holds it and reads the list.
class Program
{
public:
    explicit Program(const fs::path& store, std::deque<int> answers = {})
    {
        environment.UseOwnDirectories();
        CProfile::WriteString("KOLT\\Global", "DbStore_Directory", store.string());
        ui.answers = std::move(answers);
        std::vector<ModuleCreator> modules = BuiltinModules();
        modules.push_back([this] { return new SteppingModule(onStep); });
        RegisterEventLoaderFactory();
        root = std::make_unique<CZennorith>(&ui, &timeController, std::move(modules));
        started = root->Init();
    }
    ~Program()
    {
        root.reset();
        SetEventLoaderFactory({});
    }

    CVDBList& List() { return *static_cast<CVDBList*>(root->GetVdbList()); }

    // The sample imported with copy into a new folder of the store.
    bool ImportSample(const std::string& name)
    {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string directory;
        return CTimeIndexTable::FormatHourKey(kSample.string(), first, last) &&
               List().MakeVdbDirectoryName(directory) &&
               List().ImportRecorderData(name, "", kSample.string(), directory, directory, first, last, true,
                                         false);
    }

    VdbPosition Row(const std::string& name)
    {
        for (VdbPosition row = List().GetHeadPosition(); row; List().GetNext(row)) {
            if (row->name == name) {
                return row;
            }
        }
        return nullptr;
    }

    bool Delete(const std::string& name)
    {
        const VdbPosition row = Row(name);
        return row && List().DeleteVdb(row->identifier, true);
    }

    // Save As of the open VDB into a new folder of the store, as the Save As dialog asks.
    bool SaveAs(const std::string& name, const std::string& copy)
    {
        const VdbPosition row = Row(name);
        std::string directory;
        std::string identifier;
        return row && root->SwitchVdb(row->identifier) && List().MakeVdbDirectoryName(directory) &&
               root->GetCommon()->MakeGuidText(identifier) &&
               List().AddUserVdb(row, directory, copy, row->dataDirectory, "", identifier);
    }

    // Whether the VDB opens and holds the sample's three minutes.
    bool Plays(const std::string& name)
    {
        const VdbPosition row = Row(name);
        const bool plays = row && root->SwitchVdb(row->identifier) && root->GetTimeTable()->GetCount() == 3;
        root->GetVdb()->Close();
        return plays;
    }

    // Whether the VDB's configuration is saved in its folder, as Save does.
    bool Saves(const std::string& name)
    {
        const VdbPosition row = Row(name);
        const bool saved = row && root->SwitchVdb(row->identifier) && root->GetVdb()->SaveConfiguration({});
        root->GetVdb()->Close();
        return saved;
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (VdbPosition row = List().GetHeadPosition(); row; List().GetNext(row)) {
            names.push_back(row->name);
        }
        return names;
    }

    std::string BoxTexts() const
    {
        std::string texts;
        for (const MessageBoxRequest& box : ui.boxes) {
            texts += "\n[" + box.text + "]";
        }
        return texts;
    }

    StepHook onStep;
    TestRootEnvironment environment;
    SteppingUserInterface ui{onStep};
    CTimeController timeController;
    std::unique_ptr<CZennorith> root;
    bool started = false;
};

// A program in a child process that runs alongside the test: it stops at the first step of the given
// name, tells the test, and goes on when the test lets it.
class FirstProgram
{
public:
    FirstProgram(const fs::path& store, const std::string& stopAt,
                 const std::function<bool(Program&)>& operation)
    {
        int up[2];
        int down[2];
        if (pipe(up) != 0 || pipe(down) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(up[0]);
            close(down[1]);
            const ExpectMessageBoxes expect;
            std::string reply;
            {
                Program program(store);
                program.onStep = [&, stopped = false](const std::string& what) mutable {
                    if (!stopped && what == stopAt) {
                        stopped = true;
                        char go = 0;
                        WriteAll(up[1], "stopped\n");
                        while (read(down[0], &go, 1) < 0 && errno == EINTR) {
                        }
                    }
                };
                reply = operation(program) ? "done" : "failed";
                reply += program.BoxTexts();
            }
            WriteAll(up[1], reply);
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        m_up = up[0];
        m_down = down[1];
        // A program that ended on the way must not end the test when it is told to go on.
        m_oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    }
    ~FirstProgram()
    {
        End();
        close(m_up);
        close(m_down);
        std::signal(SIGPIPE, m_oldPipeHandler);
    }

    long Pid() const { return long(m_pid); }

    // Waits until the program stopped at its step; false when it ended without stopping.
    bool WaitStopped()
    {
        std::string line;
        char c = 0;
        for (ssize_t n = 0; (n = read(m_up, &c, 1)) != 0 && c != '\n';) {
            if (n > 0) {
                line += c;
            } else if (errno != EINTR) {
                break;
            }
        }
        return line == "stopped";
    }

    // Lets the program go on and waits for its end: what it said.
    std::string End()
    {
        if (m_pid <= 0) {
            return {};
        }
        WriteAll(m_down, "g");
        std::string reply;
        char buffer[256];
        for (ssize_t n = 0; (n = read(m_up, buffer, sizeof buffer)) != 0;) {
            if (n > 0) {
                reply.append(buffer, std::size_t(n));
            } else if (errno != EINTR) {
                break;
            }
        }
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = 0;
        return reply;
    }

private:
    static void WriteAll(int fd, const std::string& text)
    {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n <= 0 && errno != EINTR) {
                return;
            }
            done += n > 0 ? std::size_t(n) : 0;
        }
    }

    pid_t m_pid = -1;
    void (*m_oldPipeHandler)(int) = SIG_DFL;
    int m_up = -1;
    int m_down = -1;
};

class StoreOwner : public testing::Test
{
protected:
    // The store with the VDBs "Earlier" and "Sample", made once and put back for each case.
    void SetUp() override
    {
        {
            const ExpectMessageBoxes expect;
            Program program(store);
            ASSERT_TRUE(program.ImportSample("Earlier"));
            ASSERT_TRUE(program.ImportSample("Sample"));
        }
        fs::copy(store, kept, fs::copy_options::recursive);
    }

    void FreshStore()
    {
        fs::remove_all(store);
        fs::copy(kept, store, fs::copy_options::recursive);
    }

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

    QTemporaryDir dir;
    const fs::path store = fs::path(dir.path().toStdString()) / "db";
    const fs::path kept = fs::path(dir.path().toStdString()) / "kept";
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
// removes nothing the program holds, and the exit's write lists what was listed.
TEST(OptionsReread, RemovesNothingAfterAFailedListWrite)
{
    QTemporaryDir dir;
    const fs::path store = fs::path(dir.path().toStdString()) / "db";
    const fs::path file = store / CVDBList::kFileName;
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
        WriteFileBytes(file, kept);
        ASSERT_EQ(program.ui.boxes.size(), 1U);
        program.ui.wizardAnswer = true;

        ASSERT_TRUE(program.root->ShowConfigDialog());
        EXPECT_EQ(program.Names(), (std::vector<std::string>{"Earlier"}));
        EXPECT_TRUE(program.Plays("Earlier"));
    }
    Program next(store);
    EXPECT_EQ(next.Names(), (std::vector<std::string>{"Earlier"}));
    EXPECT_TRUE(next.Plays("Earlier"));
}

} // namespace
