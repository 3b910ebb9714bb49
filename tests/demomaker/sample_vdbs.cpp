/*
 * Prepares a root with two VDBs made from one sample recording, for tests that need real data in
 * the demo maker. SetUp opens the first copy through the import helper, imports the second through
 * the VDB list, notes both identifiers and ends with the first VDB current.
 */
#include "demomaker/sample_vdbs.h"

#include "app/builtin_modules.h"
#include "core/ivdb_list.h"
#include "events/time_index_table.h"
#include "root/zennorith.h"
#include "support/imported_recording.h"

namespace fs = std::filesystem;

void SampleVdbs::SetUp()
{
    const fs::path sample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();
    const fs::path sources(sources_.path().toStdString());
    // Each VDB gets its own copy as source, so the shared sample is not what gets imported.
    for (const char* name : {"one", "two"}) {
        fs::copy(sample, sources / name, fs::copy_options::recursive);
    }
    std::vector<ModuleCreator> modules = BuiltinModules();
    modules.push_back([this] { return new CModuleDemoMaker(&clock, &storage); });
    world = ImportAndOpen((sources / "one").string(), modules);
    // Stops here on failure, before world is dereferenced.
    ASSERT_NE(world, nullptr);
    root = world->root.get();
    for (const char* name : {"conf", "temp", "dest"}) {
        fs::create_directories(Path(name));
    }
    // The root exists only once the import helper has returned, so its folders are set afterwards.
    root->SetConfigDirectory(Path("conf").string());
    root->SetTempDirectory(Path("temp").string());
    module = dynamic_cast<CModuleDemoMaker*>(root->FindModule("DEMOMAKER"));
    ASSERT_NE(module, nullptr);
    IVdbList& list = List();
    id1 = list.GetIdentifier(list.GetHeadPosition());
    list.SetNames(list.GetHeadPosition(), m_firstName, "first");
    std::string directory;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    // Fills first and last, the range handed to the import below.
    ASSERT_TRUE(CTimeIndexTable::FormatHourKey((sources / "two").string(), first, last));
    ASSERT_TRUE(list.MakeVdbDirectoryName(directory));
    ASSERT_TRUE(list.ImportRecorderData(m_secondName, "second", (sources / "two").string(), directory,
                                        directory, first, last, true, false));
    // The new VDB is taken to be the one after the head, so GetNext moves the position on by one.
    VdbPosition second = list.GetHeadPosition();
    list.GetNext(second);
    id2 = list.GetIdentifier(second);
    ASSERT_TRUE(root->SwitchVdb(id1));
}

IVdbList& SampleVdbs::List()
{
    return *root->GetVdbList();
}
