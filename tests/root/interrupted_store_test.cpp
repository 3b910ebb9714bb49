// An import or a delete killed at any step, as by a power cut or the kill command: the next start shows
// the store as a whole, never half of a VDB. Each operation runs in a child process through the real
// root, list and built-in modules, and the child kills itself at one step of the program's own wiring
// (a call of its user interface or a broadcast to its modules); the next start then lists and holds
// what the store held before, or the finished result, byte for byte.
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "core/iznr_common.h"
#include "core/vdr_module.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/profile.h"
#include "root/unfinished_folders.h"
#include "root/zennorith.h"
#include "support/child_process.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// Counts the steps of the program's wiring and kills the process at the chosen one (none for 0); each
// step is noted as it is taken.
class KillSwitch
{
public:
    explicit KillSwitch(int at, std::function<void(const std::string&)> onStep = {})
        : m_at(at), m_onStep(std::move(onStep))
    {}

    void Step(const std::string& what)
    {
        if (m_onStep) {
            m_onStep(what);
        }
        if (++m_count == m_at) {
            std::raise(SIGKILL);
        }
    }

private:
    int m_at;
    int m_count = 0;
    std::function<void(const std::string&)> m_onStep;
};

class KillingUserInterface : public FakeUserInterface
{
public:
    explicit KillingUserInterface(KillSwitch& kill) : m_kill(kill) {}

    void BeginWaitCursor() override { Step("wait cursor"); }
    void EndWaitCursor() override { Step("end of wait cursor"); }
    void BeginProgress(int, int upper, const std::string&, const std::string&) override
    {
        Step("progress to " + std::to_string(upper));
    }
    void EndProgress() override { Step("end of progress"); }
    ProgressCallback GetProgressCallback() override
    {
        return [this](std::int64_t count) {
            Step("progress at " + std::to_string(count));
            return 0;
        };
    }

private:
    void Step(const std::string& what)
    {
        calls.push_back(what);
        m_kill.Step(what);
    }

    KillSwitch& m_kill;
};

class KillingModule : public CVdrModule
{
public:
    explicit KillingModule(KillSwitch& kill) : m_kill(kill) {}

    bool Init(IZennorith* root) override { return root->RegisterModule(GetName(), this); }
    bool InstallVdbConfiguration() override { return Step("install"); }
    void OnImportScanStarting() override { Step("scan start"); }
    void OnImportScanFinished() override { Step("scan end"); }
    bool OnRecorderDataCopied() override { return Step("VDB added"); }
    bool OnVdbDeleted() override { return Step("VDB deleted"); }
    bool SaveVdbConfiguration(const std::string&) override { return Step("VDB saved"); }
    const char* GetName() const override { return "KILLSWITCH"; }
    std::string GetConfigFiles() const override { return {}; }

private:
    bool Step(const std::string& what)
    {
        m_kill.Step(what);
        return true;
    }

    KillSwitch& m_kill;
};

// The program started on the store: its settings name the store, and Init reads the VDB list.
class StartedProgram
{
public:
    StartedProgram(const fs::path& store, int killAt = 0, std::function<void(const std::string&)> onStep = {})
        : kill(killAt, std::move(onStep))
    {
        environment.UseOwnDirectories();
        CProfile::WriteString("KOLT\\Global", "DbStore_Directory", store.string());
        std::vector<ModuleCreator> modules = BuiltinModules();
        modules.push_back([this] { return new KillingModule(kill); });
        RegisterEventLoaderFactory();
        root = std::make_unique<CZennorith>(&ui, &timeController, std::move(modules));
        root->Init();
    }
    ~StartedProgram() { SetEventLoaderFactory({}); }

    IVdbList& List() { return *root->GetVdbList(); }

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

    // The identifiers of the listed rows by their names, in list order.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (VdbPosition row = List().GetHeadPosition(); row; List().GetNext(row)) {
            rows.push_back(List().GetName(row) + " " + List().GetIdentifier(row));
        }
        return rows;
    }

    // The VDB of the name opened and saved as a new VDB, as Save As does.
    bool SaveAs(const std::string& from, const std::string& name)
    {
        std::string directory;
        std::string identifier;
        const VdbPosition row = List().FindByName(Identifier(from));
        return row && root->SwitchVdb(row->identifier) && List().MakeVdbDirectoryName(directory) &&
               root->GetCommon()->MakeGuidText(identifier) &&
               List().AddUserVdb(row, directory, name, row->dataDirectory, "", identifier);
    }

    std::string Identifier(const std::string& name)
    {
        for (VdbPosition row = List().GetHeadPosition(); row; List().GetNext(row)) {
            if (List().GetName(row) == name) {
                return List().GetIdentifier(row);
            }
        }
        return {};
    }

    KillSwitch kill;
    TestRootEnvironment environment;
    KillingUserInterface ui{kill};
    FakeImportDialogs dialogs;
    CTimeController timeController;
    std::unique_ptr<CZennorith> root;
};

class KilledStoreOperation : public testing::Test
{
protected:
    // The steps the operation takes when nothing stops it, each with whether the list file named the
    // row by then; run on a copy of the store, which is then put back.
    struct Step
    {
        std::string what;
        bool listed;
    };
    std::vector<Step> StepsOf(const std::function<void(StartedProgram&)>& operation, const std::string& row)
    {
        std::vector<Step> steps;
        {
            StartedProgram program(store, 0, [&](const std::string& what) {
                const bool listed =
                    ReadFileBytes(store / "databases.znr").find('"' + row + '"') != std::string::npos;
                steps.push_back({what, listed});
            });
            operation(program);
        }
        afterwards = ListTree(store);
        Restore();
        return steps;
    }

    // The operation in a child process that is killed at the step; the store as the next start finds it.
    void KillAt(int step, const std::function<void(StartedProgram&)>& operation)
    {
        const auto killed = [&] {
            StartedProgram program(store, step);
            operation(program);
        };
        const std::optional<int> end = EndOfChildProcess(killed);
        EXPECT_TRUE(end && WIFSIGNALED(*end) && WTERMSIG(*end) == SIGKILL) << "step " << step;
    }

    void Keep()
    {
        fs::remove_all(kept);
        fs::copy(store, kept, fs::copy_options::recursive);
        before = ListTree(store);
    }

    void Restore()
    {
        fs::remove_all(store);
        fs::copy(kept, store, fs::copy_options::recursive);
        ASSERT_EQ(TreeChanges(before, ListTree(store)), "");
    }

    QTemporaryDir dir;
    const fs::path store = fs::path(dir.path().toStdString()) / "db";
    const fs::path kept = fs::path(dir.path().toStdString()) / "kept";
    TreeListing before;
    TreeListing afterwards;
};

class InterruptedImport : public KilledStoreOperation
{
protected:
    void SetUp() override
    {
        {
            StartedProgram program(store);
            ASSERT_TRUE(program.ImportSample("Earlier"));
        }
        Keep();
    }
};

TEST_F(InterruptedImport, TheNextStartShowsTheStoreAsBeforeOrTheFinishedImport)
{
    const auto import = [](StartedProgram& program) { program.ImportSample("Sample"); };
    const std::vector<Step> steps = StepsOf(import, "Sample");
    ASSERT_GT(steps.size(), 8u);
    ASSERT_FALSE(steps.front().listed);
    ASSERT_TRUE(steps.back().listed);
    for (std::size_t step = 1; step <= steps.size(); ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step) + ": " + steps[step - 1].what);
        KillAt(int(step), import);
        {
            StartedProgram next(store);
            if (!steps[step - 1].listed) {
                EXPECT_EQ(TreeChanges(before, ListTree(store)), "");
                EXPECT_EQ(next.List().GetCount(), 1);
                continue;
            }
            // Killed after the list named it, the VDB is whole: it opens with its three minutes.
            ASSERT_EQ(next.List().GetCount(), 2);
            ASSERT_TRUE(next.root->SwitchVdb(next.Identifier("Sample")));
            EXPECT_EQ(next.root->GetTimeTable()->GetCount(), 3);
            next.root->GetVdb()->Close();
        }
        Restore();
    }
}

// A Save As killed at any step leaves no folder that no row names: the next start finds the store as
// it was, or the new VDB listed, whole and opening with its three minutes.
TEST_F(InterruptedImport, ASaveAsLeavesTheStoreAsBeforeOrTheFinishedCopy)
{
    const auto saveAs = [](StartedProgram& program) {
        if (program.SaveAs("Earlier", "Copy")) {
            program.kill.Step("saved as");
        }
    };
    const std::vector<Step> steps = StepsOf(saveAs, "Copy");
    ASSERT_GT(steps.size(), 1u);
    ASSERT_TRUE(steps.back().listed);
    for (std::size_t step = 1; step <= steps.size(); ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step) + ": " + steps[step - 1].what);
        KillAt(int(step), saveAs);
        {
            StartedProgram next(store);
            if (!steps[step - 1].listed) {
                EXPECT_EQ(TreeChanges(before, ListTree(store)), "");
                EXPECT_EQ(next.List().GetCount(), 1);
                continue;
            }
            ASSERT_EQ(next.List().GetCount(), 2);
            ASSERT_TRUE(next.root->SwitchVdb(next.Identifier("Copy")));
            EXPECT_EQ(next.root->GetTimeTable()->GetCount(), 3);
            next.root->GetVdb()->Close();
        }
        Restore();
    }
}

// A file-size limit kills the child with SIGXFSZ while it copies the first minute's log, in the
// middle of a file.
TEST_F(InterruptedImport, KilledInTheMiddleOfACopiedFile)
{
    const auto importUnderALimit = [&] {
        StartedProgram program(store);
        const rlimit noCore{0, 0};
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &small);
        program.ImportSample("Sample");
    };
    const std::optional<int> end = EndOfChildProcess(importUnderALimit);
    EXPECT_TRUE(end && WIFSIGNALED(*end) && WTERMSIG(*end) == SIGXFSZ);
    ASSERT_TRUE(fs::exists(store / CUnfinishedFolders::kFileName));
    StartedProgram next(store);
    EXPECT_EQ(TreeChanges(before, ListTree(store)), "");
    EXPECT_EQ(next.List().GetCount(), 1);
}

class InterruptedDelete : public KilledStoreOperation
{
protected:
    void SetUp() override
    {
        {
            StartedProgram program(store);
            ASSERT_TRUE(program.ImportSample("Earlier"));
            ASSERT_TRUE(program.ImportSample("Sample"));
        }
        Keep();
    }
};

TEST_F(InterruptedDelete, TheNextStartShowsTheVdbWholeOrGone)
{
    const auto remove = [](StartedProgram& program) {
        program.List().DeleteVdb(program.Identifier("Sample"), true);
    };
    const std::vector<Step> steps = StepsOf(remove, "Sample");
    const TreeListing deleted = afterwards;
    ASSERT_NE(TreeChanges(before, deleted), "");
    ASSERT_GT(steps.size(), 6u);
    ASSERT_FALSE(steps.back().listed);
    for (std::size_t step = 1; step <= steps.size(); ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step) + ": " + steps[step - 1].what);
        KillAt(int(step), remove);
        bool listed = true;
        {
            StartedProgram next(store);
            listed = !next.Identifier("Sample").empty();
            EXPECT_EQ(listed, steps[step - 1].listed);
            EXPECT_EQ(TreeChanges(listed ? before : deleted, ListTree(store)), "");
        }
        if (!listed) {
            Restore();
        }
    }
}

} // namespace
