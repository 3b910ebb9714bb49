#pragma once

// Programs on a database store as tests run them: each through the real root, list and built-in
// modules, in the test's process or in a child process of its own that stops at a step of its wiring
// until the test lets it go on.
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/iznr_common.h"
#include "core/vdr_module.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/profile.h"
#include "root/store_owner.h"
#include "root/vdb_list.h"
#include "root/zennorith.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/other_holder.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace store_programs {

namespace fs = std::filesystem;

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

    // Finish sets the directories again as the wizard's pages show them, as the program's wizard does.
    bool RunConfigWizard() override
    {
        const bool finished = FakeUserInterface::RunConfigWizard();
        if (IZennorith* root = GetZennorith(); finished && root) {
            const std::string store = root->GetDbStoreDirectory();
            root->SetDbStoreDirectory(store);
        }
        return finished;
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

using Settings = std::vector<std::pair<std::string, std::string>>;

// The program started on the store: its settings name the store, and Init holds it and reads the list.
// `extra` are modules beside the built-in ones (the demo maker, say); `settings` are written to
// "KOLT\Global" over the program's own folders before it starts.
class Program
{
public:
    explicit Program(const fs::path& store, std::deque<int> answers = {},
                     std::vector<ModuleCreator> extra = {}, const Settings& settings = {})
    {
        environment.UseOwnDirectories();
        CProfile::WriteString("KOLT\\Global", "DbStore_Directory", store.string());
        for (const auto& [key, value] : settings) {
            CProfile::WriteString("KOLT\\Global", key, value);
        }
        ui.answers = std::move(answers);
        std::vector<ModuleCreator> modules = BuiltinModules();
        modules.push_back([this] { return new SteppingModule(onStep); });
        modules.insert(modules.end(), extra.begin(), extra.end());
        RegisterEventLoaderFactory();
        root = std::make_unique<CZennorith>(&ui, &timeController, std::move(modules));
        started = root->Init();
    }
    ~Program()
    {
        End();
        SetEventLoaderFactory({});
    }

    // The program's exit, which writes what it writes then; its boxes stay to be read.
    void End() { root.reset(); }

    CVDBList& List() { return *static_cast<CVDBList*>(root->GetVdbList()); }

    // The sample imported with copy into a new folder of the store.
    bool ImportSample(const std::string& name, const fs::path& sample = kSample)
    {
        std::string directory;
        return List().MakeVdbDirectoryName(directory) && ImportSampleInto(name, directory, sample);
    }

    // The same into the given folder, for a test that names it.
    bool ImportSampleInto(const std::string& name, const std::string& directory,
                          const fs::path& sample = kSample)
    {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        return CTimeIndexTable::FormatHourKey(sample.string(), first, last) &&
               List().ImportRecorderData(name, "", sample.string(), directory, directory, first, last, true,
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

    // File > Options, finished without a change.
    bool Options()
    {
        ui.wizardAnswer = true;
        return root->ShowConfigDialog();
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
// name, tells the test, and goes on when the test lets it. `answers` are its user's to the boxes it
// shows; `prepare` runs in the child before the program starts (to run it as another user, say).
class FirstProgram
{
public:
    FirstProgram(const fs::path& store, const std::string& stopAt,
                 const std::function<bool(Program&)>& operation, std::deque<int> answers = {},
                 const std::function<void()>& prepare = {})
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
            if (prepare) {
                prepare();
            }
            const ExpectMessageBoxes expect;
            std::string reply;
            {
                Program program(store, std::move(answers));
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
                program.End();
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
        ReadBefore(m_up, m_said, std::chrono::steady_clock::now() + kChildBound,
                   [](const std::string& said) { return said.find('\n') != std::string::npos; });
        const std::size_t end = m_said.find('\n');
        const std::string line = m_said.substr(0, end);
        m_said.erase(0, end == std::string::npos ? end : end + 1);
        return line == "stopped";
    }

    // Lets the program go on and waits for its end: what it said.
    std::string End()
    {
        if (m_pid <= 0) {
            return {};
        }
        WriteAll(m_down, "g");
        const ChildDeadline deadline = std::chrono::steady_clock::now() + kChildBound;
        ReadBefore(m_up, m_said, deadline);
        EndChildBefore(m_pid, deadline);
        m_pid = 0;
        return std::exchange(m_said, {});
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
    std::string m_said;
    void (*m_oldPipeHandler)(int) = SIG_DFL;
    int m_up = -1;
    int m_down = -1;
};

// Each file's identity and modification time: a file written again with the same bytes was written.
inline std::map<std::string, std::string> Stamps(const fs::path& folder)
{
    std::map<std::string, std::string> stamps;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status = {};
        if (lstat(entry.path().c_str(), &status) == 0) {
            stamps[entry.path().string()] = std::to_string(status.st_ino) + " " +
                                            std::to_string(status.st_mtim.tv_sec) + "." +
                                            std::to_string(status.st_mtim.tv_nsec);
        }
    }
    return stamps;
}

// What the program still writes in the store of the VDBs "Earlier" and "Sample", by name.
inline std::vector<std::string> Writes(Program& program)
{
    std::vector<std::string> done;
    const auto note = [&](const char* what, bool wrote) {
        if (wrote) {
            done.push_back(what);
        }
    };
    note("configuration", program.Saves("Earlier"));
    const VdbPosition row = program.Row("Earlier");
    note("AIS limit", row && program.root->SwitchVdb(row->identifier) &&
                          program.root->GetVdb()->WriteAisLimit(CTimeValue::FromMilliseconds(42)));
    program.root->GetVdb()->Close();
    program.List().SetNames(program.Row("Sample"), "Renamed", "");
    note("list", program.List().Write());
    note("import", program.ImportSample("Third"));
    note("delete", program.Delete("Earlier"));
    note("Save As", program.SaveAs("Earlier", "Copy"));
    return done;
}

// A store with the VDBs "Earlier" and "Sample", made once for each test and put back for each case.
class TwoVdbStore : public testing::Test
{
protected:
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

    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    const fs::path store = root / "db";
    const fs::path kept = root / "kept";
};

// The same store also named through a link ("alias/db"), and the two ways a program comes to write
// nothing there: the user left it to another program at the start, or another process made and holds it
// while the program ran without one.
class HeldStore : public TwoVdbStore
{
protected:
    void SetUp() override
    {
        TwoVdbStore::SetUp();
        fs::create_directory_symlink(root, alias);
    }

    // The program's store, taken away before a late program starts.
    void PutStoreAside() { fs::rename(store, aside); }

    // The store put back by another process that holds it, while the late program runs.
    void MakeStoreElsewhere(Program& program)
    {
        fs::rename(aside, store);
        holder.emplace(store / CStoreOwner::kFileName);
        ASSERT_TRUE(holder->Held());
        ASSERT_TRUE(program.List().Read());
        ASSERT_EQ(program.Names(), (std::vector<std::string>{"Earlier", "Sample"}));
    }

    // What a program that may not write in the store is asked, with how many boxes are to name the
    // holder, and the holder's process.
    virtual void ExpectGated(Program& program, std::size_t boxes, long holder) = 0;

    // A program that finds its store, named as given, held by another process and leaves it.
    void InLeftProgram(const fs::path& name)
    {
        const OtherHolder other(store / CStoreOwner::kFileName);
        ASSERT_TRUE(other.Held());
        const ExpectMessageBoxes expect;
        Program program(name, {IDYES});
        ASSERT_TRUE(program.root->IsStoreLeft());
        ExpectGated(program, 0, other.Pid());
    }

    // A program started before its store existed, which another process has made and held since.
    void InLateProgram()
    {
        PutStoreAside();
        const ExpectMessageBoxes expect;
        Program program(store);
        ASSERT_TRUE(program.started);
        ASSERT_FALSE(program.root->IsStoreLeft());
        ASSERT_NO_FATAL_FAILURE(MakeStoreElsewhere(program));
        ExpectGated(program, 1, holder->Pid());
    }

    // What a gated program may not change: the tree below the test's folder, the store's stamps and
    // the boxes shown so far.
    struct Untouched
    {
        TreeListing tree;
        std::map<std::string, std::string> stamps;
        std::size_t shown = 0;
    };
    Untouched Snapshot(const Program& program) const
    {
        return {ListTree(root), Stamps(store), program.ui.boxes.size()};
    }

    // Nothing changed since the snapshot but `boxes` new boxes, the last naming the holder's process.
    void ExpectUntouched(const Program& program, const Untouched& before, std::size_t boxes,
                         long holderPid) const
    {
        EXPECT_EQ(TreeChanges(before.tree, ListTree(root)), "");
        EXPECT_EQ(Stamps(store), before.stamps);
        ASSERT_EQ(program.ui.boxes.size(), before.shown + boxes) << program.BoxTexts();
        if (boxes > 0) {
            EXPECT_NE(program.ui.boxes.back().text.find("(process " + std::to_string(holderPid) + ")"),
                      std::string::npos)
                << program.BoxTexts();
        }
    }

    const fs::path alias = root / "alias";
    const fs::path aside = root / "aside";
    std::optional<OtherHolder> holder;
};

} // namespace store_programs
