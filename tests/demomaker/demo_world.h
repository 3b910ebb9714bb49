#pragma once

#include "core/ivdb_list.h"
#include "demomaker/module_demo_maker.h"
#include "support/fake_clock.h"
#include "support/fake_storage.h"
#include "support/test_root.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The demo maker on a real root in a sandbox: configuration, temporary and store folders of the
// test's own, set in the profile before the root starts, a clock at a fixed time and storage the test
// describes. Only the demo maker is created.
class DemoWorld
{
public:
    static constexpr std::uint32_t kNow = 1700000000;

    DemoWorld();

    CModuleDemoMaker& Module() { return *module; }
    std::filesystem::path Path(const std::string& name = {}) const { return root.environment.Path(name); }
    std::filesystem::path Conf() const { return Path("conf"); }
    std::filesystem::path Temp() const { return Path("temp"); }
    std::filesystem::path Store() const { return Path("db"); }
    IVdbList& List() { return *root->GetVdbList(); }

    // The store's VDB list holds these rows (name, identifier; folders below the store) and is read.
    void SetRows(const std::vector<std::pair<std::string, std::string>>& rows);
    // Stored configurations, each with a folder below "demomaker" holding a file named after it, read
    // by the module from the file it writes.
    void LoadConfigurations(const std::vector<CConfigInfo>& configurations);

    FakeClock clock;
    FakeStorage storage;
    TestRoot root;
    CModuleDemoMaker* module = nullptr;
};

// The root's configuration, temporary and store folders inside its environment, named in its profile
// before it starts.
void UseSandboxDirectories(TestRoot& root);

// Every file and folder below the folder, relative to it, '/'-separated; folders end with '/'.
std::set<std::string> TreeOf(const std::filesystem::path& folder);

// A GUID text for tests, its last digits from the number.
std::string TestGuid(int n);
