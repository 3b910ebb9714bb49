/*
 * Drives the burner kit with "stdio:" addresses, so that a plain file or a pipe takes the place of
 * a disc. A job needs its steps in order: folders and files are added, LayOut fixes the image's
 * size, OpenDevice picks the target, and Burn starts work on another thread that ends in one
 * callback. The tests wait for both that callback and the idle state before they judge the result,
 * then read the written image back and compare its tree.
 */
#include "demomaker/burner_kit_facade.h"
#include "iso_listing.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The end of a job as the kit reports it.
struct Done
{
    // The fields are atomic because the job's thread writes them while the test polls. A failure
    // of -1 means that nothing was reported yet, as distinct from 0 for success and 1 for failure.
    std::atomic<int> calls{0};
    std::atomic<int> failure{-1};
    std::atomic<void*> user{nullptr};
    std::atomic<bool> onOtherThread{false};
    std::thread::id caller = std::this_thread::get_id();

    BurnerKitFacade::DoneCallback Callback()
    {
        // The callback keeps a pointer to this object, which must therefore outlive the job.
        return [this](int failed, void* value) {
            failure = failed;
            user = value;
            onOtherThread = std::this_thread::get_id() != caller;
            // The count goes up last, so whoever sees it above zero also sees the other fields
            // filled in.
            ++calls;
        };
    }
};

class BurnerKit : public testing::Test
{
protected:
    fs::path Path(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }
    fs::path MakeFile(const std::string& name, std::size_t size, char fill = 'x')
    {
        // A repeated name reuses the same path, which is how a test gives big.bin a new size.
        const fs::path file = Path("files") / name;
        fs::create_directories(file.parent_path());
        WriteFileBytes(file, std::string(size, fill));
        return file;
    }
    // A copy's top folder with a folder, a long Joliet name and a file of a megabyte.
    void BuildImage(BurnerKitFacade& kit)
    {
        kit.SetVolumeLabel("ZENNORITH.DEMO");
        ASSERT_TRUE(kit.AddFolder("/", "Zennorith-Demo"));
        ASSERT_TRUE(kit.AddFolder("/Zennorith-Demo", "demo-data"));
        ASSERT_TRUE(kit.AddFile("/Zennorith-Demo", MakeFile("configuration file.znr", 100).string()));
        ASSERT_TRUE(kit.AddFile("/Zennorith-Demo/demo-data", MakeFile("big.bin", 1 << 20).string()));
        ASSERT_TRUE(kit.AddFile("/", MakeFile("autorun.inf", 10).string()));
    }
    // A burn into a pipe: its writer is held in the writing state until something reads the pipe.
    std::unique_ptr<BurnerKitFacade> StartPipeBurn(Done& done)
    {
        const fs::path pipe = Path("pipe");
        // This helper returns a value, and GoogleTest's ASSERT macros work only in void functions,
        // so its checks are EXPECT ones and a failure does not stop it.
        EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        auto kit = MakeBurnerKit({"stdio:" + pipe.string()});
        BuildImage(*kit);
        EXPECT_TRUE(kit->LayOut());
        EXPECT_TRUE(kit->OpenDevice(0));
        EXPECT_TRUE(kit->Burn(done.Callback(), nullptr));
        return kit;
    }
    const std::set<std::string> kTree = {"Zennorith-Demo/", "Zennorith-Demo/configuration file.znr",
                                         "Zennorith-Demo/demo-data/", "Zennorith-Demo/demo-data/big.bin",
                                         "autorun.inf"};

    QTemporaryDir dir;
};

TEST_F(BurnerKit, BuildsTheImageFromFoldersAndRegularFilesOnly)
{
    const auto kit = MakeBurnerKit({"stdio:" + Path("disc.iso").string()});
    BuildImage(*kit);
    EXPECT_TRUE(kit->AddFolder("/", "Zennorith-Demo")) << "a folder that is there counts as made";
    EXPECT_FALSE(kit->AddFolder("/missing", "a"));
    EXPECT_FALSE(kit->AddFolder("/", "a/b"));
    EXPECT_FALSE(kit->AddFolder("/", ""));
    EXPECT_FALSE(kit->AddFile("/missing", MakeFile("a.txt", 1).string()));
    EXPECT_FALSE(kit->AddFile("/", Path("files").string())) << "a folder is no file";
    EXPECT_FALSE(kit->AddFile("/", Path("files/none.txt").string()));
    // The link points to a regular file that would be accepted by itself, so the refusal can only
    // come from the link.
    fs::create_symlink(Path("files/big.bin"), Path("files/link.bin"));
    EXPECT_FALSE(kit->AddFile("/", Path("files/link.bin").string())) << "no file is added through a link";
    EXPECT_EQ(kit->ImageBlocks(), 0u) << "not laid out";
    ASSERT_TRUE(kit->LayOut());
    const std::uint32_t blocks = kit->ImageBlocks();
    // A block is 2048 bytes, so big.bin alone takes 512 of them and the directories come on top.
    EXPECT_GT(blocks, std::uint32_t((1 << 20) / 2048));
    // A file of a name that is there takes its place.
    ASSERT_TRUE(kit->AddFile("/Zennorith-Demo/demo-data", MakeFile("big.bin", 3 << 20).string()));
    // Any earlier layout is void once a file is added, and the size reads 0 until LayOut runs
    // again.
    EXPECT_EQ(kit->ImageBlocks(), 0u) << "the image changed";
    ASSERT_TRUE(kit->LayOut());
    // The file grows from 1 to 3 megabytes under the same name, so exactly 1024 blocks are added;
    // had both copies been kept, it would be 1536.
    EXPECT_EQ(kit->ImageBlocks(), blocks + (2 << 20) / 2048);
    kit->ClearImage();
    ASSERT_TRUE(kit->LayOut());
    // An empty image still has blocks for its volume structure, so the bound is a small number and
    // not zero.
    EXPECT_LT(kit->ImageBlocks(), 100u);
}

TEST_F(BurnerKit, BurnsToAFileThatReadsBackAsTheSameTree)
{
    const fs::path disc = Path("disc.iso");
    const auto kit = MakeBurnerKit({"stdio:" + disc.string()});
    ASSERT_EQ(kit->DeviceCount(), 1);
    EXPECT_FALSE(kit->OpenDevice(1));
    const std::string name = kit->DeviceName(0);
    EXPECT_TRUE(name.starts_with("0:0:0,-: ")) << name;
    EXPECT_TRUE(name.ends_with(" ")) << name;
    Done done;
    // This and the other refused jobs must not call back; the single call counted after the real
    // burn confirms it.
    EXPECT_FALSE(kit->Burn(done.Callback(), nullptr)) << "nothing laid out, no device";
    BuildImage(*kit);
    ASSERT_TRUE(kit->LayOut());
    EXPECT_FALSE(kit->Burn(done.Callback(), nullptr)) << "no device opened";
    ASSERT_TRUE(kit->OpenDevice(0));
    EXPECT_TRUE(kit->IsReady());
    EXPECT_TRUE(kit->IsBurner());
    EXPECT_TRUE(kit->IsWritable());
    EXPECT_FALSE(kit->HoldsData());
    EXPECT_FALSE(kit->IsErasable());
    EXPECT_FALSE(kit->HasCapability(14));
    EXPECT_EQ(kit->MediumKind(), 0);
    EXPECT_GT(kit->FreeBlocks(), kit->ImageBlocks());
    EXPECT_FALSE(kit->Erase(true, done.Callback(), nullptr)) << "a file cannot be erased";
    int user = 0;
    ASSERT_TRUE(kit->Burn(done.Callback(), &user));
    // The callback can come before the kit has returned to idle, so waiting for only one of the
    // two would leave a race.
    ASSERT_TRUE(WaitUntil([&] { return done.calls > 0 && kit->GetState() == BurnerKitFacade::kIdle; }));
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.failure, 0);
    EXPECT_EQ(done.user, &user);
    EXPECT_TRUE(done.onOtherThread);
    EXPECT_EQ(fs::file_size(disc), std::uintmax_t(kit->ImageBlocks()) * 2048);

    const IsoListing listing = ReadIsoListing(disc);
    ASSERT_TRUE(listing.read);
    EXPECT_TRUE(listing.joliet);
    EXPECT_EQ(listing.volumeId, "ZENNORITH.DEMO");
    EXPECT_EQ(listing.blocks, kit->ImageBlocks());
    EXPECT_EQ(listing.tree, kTree);
    EXPECT_EQ(listing.sizes.at("Zennorith-Demo/demo-data/big.bin"), 1 << 20);

    // The medium now holds the image, whose files a new image can carry on.
    ASSERT_TRUE(kit->OpenDevice(0));
    EXPECT_TRUE(kit->HoldsData());
    kit->ClearImage();
    ASSERT_TRUE(kit->AddFolder("/", "old"));
    ASSERT_TRUE(kit->ImportSession(0, "/old"));
    EXPECT_FALSE(kit->ImportSession(2, "/old")) << "the medium has one session";
    ASSERT_TRUE(kit->LayOut());
    // No file was added by hand since the image was cleared, so more than 512 blocks can only come
    // from the imported session.
    EXPECT_GT(kit->ImageBlocks(), std::uint32_t((1 << 20) / 2048));
    EXPECT_FALSE(kit->Burn(done.Callback(), nullptr)) << "it would overwrite what it reads";
    EXPECT_EQ(done.calls, 1);
    const fs::path again = Path("again.iso");
    const auto copier = MakeBurnerKit({"stdio:" + again.string()});
    ASSERT_TRUE(copier->OpenDevice(0));
    ASSERT_TRUE(copier->ImportSession(0, "/") == false) << "a blank medium has no session";
}

TEST_F(BurnerKit, StatesPassThroughWritingToIdle)
{
    // Done is declared before the kit and so destroyed after it, which keeps the callback's target
    // alive as long as the kit.
    Done done;
    const auto kit = StartPipeBurn(done);
    std::set<int> states;
    ASSERT_TRUE(WaitUntil([&] {
        states.insert(kit->GetState());
        return kit->GetState() == BurnerKitFacade::kWriting;
    }));
    // With nobody reading the pipe the job cannot finish, so no callback may have come yet.
    EXPECT_EQ(done.calls, 0);
    std::string bytes;
    {
        // Reading needs its own thread because this one goes on polling the state. The jthread
        // joins at the end of the block, so bytes is complete before its size is checked.
        const std::jthread reader([&] { bytes = ReadFileBytes(Path("pipe")); });
        ASSERT_TRUE(WaitUntil([&] {
            states.insert(kit->GetState());
            return done.calls > 0 && kit->GetState() == BurnerKitFacade::kIdle;
        }));
    }
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.failure, 0);
    EXPECT_TRUE(states.contains(BurnerKitFacade::kWriting));
    EXPECT_TRUE(states.contains(BurnerKitFacade::kIdle));
    for (const int state : states) {
        EXPECT_GE(state, 0);
        EXPECT_LE(state, 8);
    }
    ASSERT_EQ(bytes.size(), std::size_t(kit->ImageBlocks()) * 2048);
    // What a pipe delivers can be read just once, so the bytes go into a regular file for the
    // listing.
    WriteFileBytes(Path("piped.iso"), bytes);
    EXPECT_EQ(ReadIsoListing(Path("piped.iso")).tree, kTree);
}

TEST_F(BurnerKit, AbortEndsAJobWithOneFailedCallback)
{
    Done done;
    const auto kit = StartPipeBurn(done);
    ASSERT_TRUE(WaitUntil([&] { return kit->GetState() == BurnerKitFacade::kWriting; }));
    // The abort is asked for while the writer is stuck in the pipe; the job can end only after the
    // reader below has freed it.
    kit->Abort();
    {
        // The writer is held in the pipe until something reads.
        const std::jthread reader([&] { ReadFileBytes(Path("pipe")); });
        ASSERT_TRUE(WaitUntil([&] { return done.calls > 0 && kit->GetState() == BurnerKitFacade::kIdle; }));
    }
    // An aborted job reports like a finished one, exactly once, but with failure 1.
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.failure, 1);
}

} // namespace
