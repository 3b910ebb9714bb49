// The engine's writers that are given a place ask the root's gate for it themselves: in a store another
// program holds they write nothing and say so once, however the program came to leave the store and
// however the place names it; elsewhere they write as before.
#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "modules/retyper/module_retyper.h"
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "support/fake_clock.h"
#include "support/fake_storage.h"
#include "support/file_bytes.h"
#include "support/other_holder.h"
#include "support/tree_listing.h"
#include "support/working_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>

using namespace store_programs;

namespace {

// One engine call that writes at the place it is given, on the VDB "Earlier": whether it said it wrote.
struct Writer
{
    const char* name;
    std::function<bool(Program&, const std::string&)> write;
};

// The first and last minute of the open VDB.
std::pair<CTimeValue, CTimeValue> WholeRange(Program& program)
{
    const CTimeIndexTable* table = program.root->GetTimeTable();
    return {table->CopyEntry(0).begin, table->CopyEntry(table->GetCount() - 1).begin};
}

// Runs the call on the VDB "Earlier" opened, as the copies of recorder data need its time index.
bool OnOpenVdb(Program& program, const std::function<bool(VdbPosition, IVdb&)>& call)
{
    const VdbPosition row = program.Row("Earlier");
    const bool wrote = row && program.root->SwitchVdb(row->identifier) && call(row, *program.root->GetVdb());
    program.root->GetVdb()->Close();
    return wrote;
}

const std::vector<Writer>& Writers()
{
    static const std::vector<Writer> writers = {
        {"CopyConfigFiles",
         [](Program& p, const std::string& place) {
             return p.List().CopyConfigFiles(p.Row("Earlier"), p.root->GetVdb(), place);
         }},
        {"CopyDirectory",
         [](Program& p, const std::string& place) {
             return p.List().CopyDirectory(p.Row("Earlier"), place);
         }},
        {"CopyRecorderFiles",
         [](Program& p, const std::string& place) {
             return p.List().CopyRecorderFiles(p.Row("Earlier"), place);
         }},
        {"CopyHourDirectories",
         [](Program& p, const std::string& place) {
             return OnOpenVdb(p, [&](VdbPosition row, IVdb&) {
                 const auto [first, last] = WholeRange(p);
                 return p.List().CopyHourDirectories(row, p.root->GetTimeTable(), first, last, place, {});
             });
         }},
        // The copy behind Export VDB...: its disk-space question is asked only where it may write.
        {"CheckDiskSpace",
         [](Program& p, const std::string& place) {
             return OnOpenVdb(p, [&](VdbPosition row, IVdb& vdb) {
                 const auto [first, last] = WholeRange(p);
                 p.ui.answers = {IDYES};
                 const bool copied = p.List().CheckDiskSpace(row, &vdb, first, last, place);
                 p.ui.answers.clear();
                 return copied;
             });
         }},
        {"CopyTo",
         [](Program& p, const std::string& place) {
             return OnOpenVdb(p, [&](VdbPosition, IVdb& vdb) { return vdb.CopyTo(place); });
         }},
        {"SaveState", [](Program& p, const std::string& place) { return p.root->SaveState(place); }},
        // What SaveState has two modules store, each asked alone.
        {"NMEA-PARSER",
         [](Program& p, const std::string& place) {
             return p.root->FindModule("NMEA-PARSER")->StoreConfiguration(place);
         }},
        // It has a type of its own to write (ExpectGated gives it one).
        {"RETYPER",
         [](Program& p, const std::string& place) {
             return p.root->FindModule("RETYPER")->StoreConfiguration(place);
         }},
        // Its answer is false whatever it did: what it wrote tells.
        {"CONNING",
         [](Program& p, const std::string& place) {
             p.root->FindModule("CONNING")->StoreConfiguration(place);
             std::error_code ec;
             return fs::exists(fs::path(place) / "conning", ec);
         }},
    };
    return writers;
}

// The names in the file system's root folder: a place of blanks with a name joined to it would land
// there.
std::set<std::string> TopFolderNames()
{
    std::set<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/", ec)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class EngineStoreGate : public HeldStore
{
protected:
    // Every writer at every place of the store, as the program names it and through the link, and at
    // blanks and a relative place: each refuses and nothing changes anywhere; the holder is named in
    // `boxes` new boxes. Then every writer outside the store writes, and the store still stays as it was.
    // The modules asked alone each have something to store.
    void ExpectGated(Program& program, std::size_t boxes, long holder) override
    {
        // A conning template for the conning module to store.
        const fs::path conning = fs::path(program.root->GetConfigDirectory()) / "conning";
        fs::create_directories(conning);
        WriteFileBytes(conning / "bridge.cdc", "layout");
        auto* retyper = dynamic_cast<CModuleRetyper*>(program.root->FindModule("RETYPER"));
        ASSERT_TRUE(retyper && retyper->AddRetypedEvent("XDRG", "Lube oil", "BARS", "RT_OIL") != 0);
        const WorkingFolder working;
        const Untouched before = Snapshot(program);
        const TreeListing workBefore = working.Listing();
        const std::set<std::string> top = TopFolderNames();
        for (const Writer& writer : Writers()) {
            SCOPED_TRACE(writer.name);
            for (const std::string& place :
                 {(store / "exported").string(), (alias / "db" / "exported").string(), store.string(),
                  std::string("   "), std::string("exported")}) {
                SCOPED_TRACE("at \"" + place + "\"");
                EXPECT_FALSE(writer.write(program, place));
            }
        }
        EXPECT_EQ(TreeChanges(workBefore, working.Listing()), "");
        EXPECT_EQ(TopFolderNames(), top);
        ExpectUntouched(program, before, boxes, holder);

        const fs::path outside = root / "outside";
        for (const Writer& writer : Writers()) {
            SCOPED_TRACE(writer.name);
            EXPECT_TRUE(writer.write(program, (outside / writer.name).string()));
            EXPECT_FALSE(fs::is_empty(outside / writer.name));
        }
        EXPECT_EQ(Stamps(store), before.stamps);
    }

    using DemoCopy = std::function<void(CModuleDemoMaker&)>;
    void ExpectDemoRefused(std::size_t boxes, const DemoCopy& copy);

    FakeClock clock;
    FakeStorage storage;
};

TEST_F(EngineStoreGate, EachWriterInALeftProgramWritesNothingInTheStore)
{
    InLeftProgram(store);
}

TEST_F(EngineStoreGate, EachWriterInALateProgramWritesNothingInTheStoreAndNamesTheHolderOnce)
{
    InLateProgram();
}

TEST_F(EngineStoreGate, EachWriterOfAProgramNamingTheStoreThroughALinkWritesNothingThere)
{
    InLeftProgram(alias / "db");
}

// The AIS limit, written when the AIS table overflows, as the first write of a late program into the
// store: nothing written, and the holder named.
TEST_F(EngineStoreGate, TheAisLimitAsALateProgramsFirstWriteIsRefused)
{
    PutStoreAside();
    const ExpectMessageBoxes expect;
    Program program(store);
    MakeStoreElsewhere(program);
    const std::map<std::string, std::string> stamps = Stamps(store);
    const TreeListing before = ListTree(store);
    const VdbPosition row = program.Row("Earlier");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(program.root->SwitchVdb(row->identifier));
    EXPECT_FALSE(program.root->GetVdb()->WriteAisLimit(CTimeValue::FromMilliseconds(42)));
    program.root->GetVdb()->Close();
    EXPECT_EQ(TreeChanges(before, ListTree(store)), "");
    EXPECT_EQ(Stamps(store), stamps);
    ASSERT_EQ(program.ui.boxes.size(), 1U) << program.BoxTexts();
    EXPECT_NE(program.ui.boxes[0].text.find("(process " + std::to_string(holder->Pid()) + ")"),
              std::string::npos);
}

// The demonstration copy, to a folder of the store or with its work folder there, in a program that
// left the store and in one that came to it late: `copy` makes it, and nothing changes in the store;
// the boxes it shows (as many as `boxes`) tell why, naming the holder where the program came late.
void EngineStoreGate::ExpectDemoRefused(std::size_t boxes, const DemoCopy& copy)
{
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "a late program" : "a left program");
        FreshStore();
        std::optional<OtherHolder> other;
        holder.reset();
        fs::create_directory(store / "demo");
        const TreeListing before = ListTree(store);
        const std::map<std::string, std::string> stamps = Stamps(store);
        const ExpectMessageBoxes expect;
        const std::vector<ModuleCreator> demo = {[this] { return new CModuleDemoMaker(&clock, &storage); }};
        std::unique_ptr<Program> program;
        if (late) {
            PutStoreAside();
            program = std::make_unique<Program>(store, std::deque<int>{}, demo);
            ASSERT_NO_FATAL_FAILURE(MakeStoreElsewhere(*program));
        } else {
            other.emplace(store / CStoreOwner::kFileName);
            program = std::make_unique<Program>(store, std::deque<int>{IDYES}, demo);
        }
        ASSERT_EQ(program->root->IsStoreLeft(), !late);
        auto* module = dynamic_cast<CModuleDemoMaker*>(program->root->FindModule("DEMOMAKER"));
        const VdbPosition row = program->Row("Earlier");
        ASSERT_TRUE(module && row && module->NewSession("Demo") && program->root->SwitchVdb(row->identifier));
        const auto [first, last] = WholeRange(*program);
        program->root->GetVdb()->Close();
        module->AddRange(row->identifier, first, last, 0, 0, row->dataDirectory);
        module->AddVdbConfigurations(row->identifier);
        const std::size_t shown = program->ui.boxes.size();

        copy(*module);
        EXPECT_EQ(TreeChanges(before, ListTree(store)), "");
        EXPECT_EQ(Stamps(store), stamps);
        ASSERT_EQ(program->ui.boxes.size(), shown + boxes) << program->BoxTexts();
        const std::string& text = program->ui.boxes[shown].text;
        EXPECT_TRUE(text.starts_with("The demonstration copy is not complete")) << text;
        const long pid = late ? holder->Pid() : other->Pid();
        EXPECT_NE(text.find(late ? "(process " + std::to_string(pid) + ")" : "leaves untouched"),
                  std::string::npos)
            << text;
    }
}

TEST_F(EngineStoreGate, ADemoCopyToAFolderInTheStoreWritesNothingThereAndFails)
{
    ExpectDemoRefused(1, [&](CModuleDemoMaker& module) {
        ASSERT_TRUE(module.SetMedia('D', 3, (store / "demo").string(), module.GetSessionTemp(), 0));
        EXPECT_FALSE(module.WriteDemoToFolder());
    });
}

// A disc's copy is made in its work folder before the image takes it.
TEST_F(EngineStoreGate, ADemoDiscWithItsWorkFolderInTheStoreWritesNothingThere)
{
    ExpectDemoRefused(2, [&](CModuleDemoMaker& module) {
        const std::string uuid = module.GetSession()->uuid;
        ASSERT_TRUE(module.SetMedia('0', 5, "/Zennorith-" + uuid, (store / ("ZNR-" + uuid)).string(), 0));
        const auto kit = MakeBurnerKit({"stdio:" + (root / "disc.iso").string()});
        EXPECT_FALSE(module.EnsureSessionData());
        EXPECT_FALSE(module.BuildDemoTree(*kit));
    });
}

} // namespace
