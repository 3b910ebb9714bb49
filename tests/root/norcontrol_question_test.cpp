// The import's Norcontrol question: asked only while the VDB's flag is set; a chosen sub source's XDR
// data is mapped to the Norcontrol type, the mapping written and the source kept.
#include "app/builtin_modules.h"
#include "core/event_types.h"
#include "events/message_filter.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "root/vdb.h"
#include "root/vdb_list.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Each test starts from a VDB already imported once through the list, with the dialogs faked, so
// an import that asks must be a second one on the same VDB.
class NorcontrolQuestion : public testing::Test
{
protected:
    // The comma expression registers the loader factory while the first member is initialised, so
    // that the root is constructed with the factory already in place.
    NorcontrolQuestion() : factory((RegisterEventLoaderFactory(), 0)), root(BuiltinModules())
    {
        root->Init();
        root->SetDbStoreDirectory(root.environment.Path("db"));
        list().Read();
        recording =
            MakeRecorderTree(root.environment.Path("medium"), {.minutes = 2, .timeStep = 1000}).string();
        EXPECT_TRUE(list().MakeVdbDirectoryName(directory));
        EXPECT_TRUE(list().ImportRecorderData("Trial", "sea trial", recording, directory, directory, 0, 1,
                                              true, false));
    }
    // The factory is set for the whole process and would otherwise stay registered for the tests
    // that follow.
    ~NorcontrolQuestion() override { SetEventLoaderFactory({}); }

    CVDBList& list() { return *static_cast<CVDBList*>(root->GetVdbList()); }
    CVdb& vdb() { return *static_cast<CVdb*>(root->GetVdb()); }
    int Type(const char* name) { return root->GetEventTypes()->FindByName(name); }
    std::string Mapping() { return directory + "/" + CMessageFilter::kFileName; }

    // The VDB made in the store imported again, asking the question.
    bool ImportAsking()
    {
        // The open VDB is closed before it gets its identity anew, with the same directory as
        // before and the same limits, 0 and 1, as the first import.
        vdb().Close();
        vdb().SetIdentity(directory, directory, "Trial", "sea trial", false, "id");
        // This must follow SetIdentity, which clears the flag; the other way round the import
        // would ask nothing.
        vdb().SetAskNorcontrolChannel(true);
        vdb().GetTimeTable()->SetLimitA(0);
        vdb().GetTimeTable()->SetLimitB(1);
        root->PrepareVdbConfig();
        return vdb().Import();
    }

    // Its value is not used. It has to stay declared before root, because members are initialised
    // in the order of their declaration.
    int factory;
    TestRoot root;
    FakeImportDialogs dialogs;
    std::string recording;
    std::string directory;
};

TEST_F(NorcontrolQuestion, NotAskedWithoutTheFlag)
{
    // The fixture's own import has run by now and must have opened no dialog.
    EXPECT_TRUE(dialogs.calls.empty());
    // Naming the VDB clears the flag, so the list's import never asks.
    vdb().SetAskNorcontrolChannel(true);
    std::string other;
    ASSERT_TRUE(list().MakeVdbDirectoryName(other));
    ASSERT_TRUE(list().ImportRecorderData("Again", "", recording, other, other, 0, 1, true, false));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(NorcontrolQuestion, AChosenSubSourceIsMappedWrittenAndKept)
{
    dialogs.answers.push_back({IDOK});
    dialogs.norcontrolChoice = {3, 1, 0, 0};
    ASSERT_TRUE(ImportAsking());
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"NorcontrolChannel"});
    ASSERT_TRUE(vdb().HasSourceAddress());
    // The kept address has the type NMEA, although the mapping itself is made for XDR.
    EXPECT_EQ(vdb().GetSourceAddress(), (CSourceAddress{3, 1, 0, Type("NMEA")}));
    // A filter of its own, filled from the file alone, shows that the mapping was written and does
    // not just live in the VDB's filter.
    CMessageFilter written(root.root.get(), nullptr);
    ASSERT_TRUE(written.Read(Mapping()));
    // The choice had 0 in third place, yet the mapping takes 7 there: it holds for the whole sub
    // source 3, 1 and changes only the type. Sub source 3, 2 below finds no mapping.
    CSourceAddress mapped{3, 1, 7, Type("XDR")};
    ASSERT_TRUE(written.MapChannel(mapped, mapped));
    EXPECT_EQ(mapped, (CSourceAddress{3, 1, 7, Type("XDR_NORCONTROL")}));
    CSourceAddress other{3, 2, 7, Type("XDR")};
    EXPECT_FALSE(written.MapChannel(other, other));
}

TEST_F(NorcontrolQuestion, CancelLeavesTheMappingAsItWas)
{
    // Read before the second import, so that the bytes can be compared after it. Cancelling
    // answers the question only: the import itself still succeeds.
    const std::string before = ReadFileBytes(Mapping());
    dialogs.answers.push_back({IDCANCEL});
    ASSERT_TRUE(ImportAsking());
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"NorcontrolChannel"});
    EXPECT_FALSE(vdb().HasSourceAddress());
    EXPECT_EQ(ReadFileBytes(Mapping()), before);
}

} // namespace
