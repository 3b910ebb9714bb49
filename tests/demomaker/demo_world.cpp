/*
 * Builds a sandboxed root with a demo maker in it, and the files that both read. The constructor
 * sets the clock and the profile's folders before it starts the root, then looks the module up.
 * SetRows and LoadConfigurations write text in the real file formats and have the list or the
 * module read it, so tests pass through the real parsers.
 */
#include "demo_world.h"

#include "core/text_utils.h"
#include "platform/profile.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

// The creator hands out pointers to clock and storage, which are declared before root and
// therefore outlive it.
DemoWorld::DemoWorld() : root({[this] { return new CModuleDemoMaker(&clock, &storage); }})
{
    clock.now = std::chrono::system_clock::time_point(std::chrono::seconds(kNow));
    UseSandboxDirectories(root);
    root->Init();
    module = dynamic_cast<CModuleDemoMaker*>(root->FindModule("DEMOMAKER"));
}

void DemoWorld::SetRows(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string text = "; VDB list\r\n";
    for (const auto& [name, identifier] : rows) {
        const std::string folder = (Store() / identifier).string();
        fs::create_directories(folder);
        // Name and identifier go in unescaped, so neither may hold a double quote. The same folder
        // fills the second and third fields.
        text += "\"" + name + "\",\"" + folder + "\",\"" + folder + "\",\"USER\",\"\",\"" + identifier +
                "\",\"\",\"\",0\r\n";
    }
    WriteFileBytes(Store() / "databases.znr", text);
    List().Read();
}

void DemoWorld::LoadConfigurations(const std::vector<CConfigInfo>& configurations)
{
    std::string text;
    for (const CConfigInfo& c : configurations) {
        fs::create_directories(Conf() / "demomaker" / c.uuid);
        WriteFileBytes(Conf() / "demomaker" / c.uuid / (c.name + ".txt"), c.name);
        text += StringFormat(
            "CONFIG {\r\n   NAME = \"%s\"\r\n   UUID = \"%s\"\r\n   DB = \"%s\"\r\n   TIME = %u\r\n}\r\n",
            c.name.c_str(), c.uuid.c_str(), c.db.c_str(), unsigned(c.time));
    }
    WriteFileBytes(Conf() / "demomaker" / "config.znr", text);
    Module().LoadConfig();
}

void UseSandboxDirectories(TestRoot& root)
{
    for (const auto& [key, name] :
         {std::pair{"Config_Directory", "conf"}, {"Temp_Directory", "temp"}, {"DbStore_Directory", "db"}}) {
        const std::string folder = root.environment.Path(name);
        fs::create_directories(folder);
        CProfile::WriteString("KOLT\\Global", key, folder);
    }
}

std::set<std::string> TreeOf(const fs::path& folder)
{
    std::set<std::string> tree;
    // With an error code, a missing folder gives an empty set instead of an exception.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        // A link to a folder passes is_directory(), but the walk does not enter it, so it is
        // listed without the '/'.
        tree.insert(it->is_directory() && !it->is_symlink() ? relative + "/" : relative);
    }
    return tree;
}

std::string TestGuid(int n)
{
    // Zeros pad the number to twelve digits: 11 ends the text in 000000000011.
    return StringFormat("6F9619FF-8B86-d011-B42D-%012d", n);
}
