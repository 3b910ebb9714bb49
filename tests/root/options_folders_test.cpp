// A directory setting that names no full path is no place: blanks would become the file system's root
// and a relative text a folder of the program's working folder. At start its default is taken in its
// place alone, written back, and the errors channel names the setting.
#include "channels/ch_error.h"
#include "platform/profile.h"
#include "support/test_root.h"
#include "support/working_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

const char* const kGlobal = "KOLT\\Global";

// The lines an errors channel of the initialised root lists.
Texts ErrorLines()
{
    const std::unique_ptr<CChError> errors(static_cast<CChError*>(CChError::Create()));
    errors->GetPageState().settings.text.maxLines = 100;
    errors->Initialize();
    return errors->GetLines();
}

TEST(OptionsFolders, ASettingNamingNoFullPathGivesWayToItsDefaultAndIsNamed)
{
    // The relative texts name folders that are there, in the working folder.
    const WorkingFolder working;
    for (const char* folder : {"conf", "db", "tmp"}) {
        fs::create_directory(working.Path() / folder);
    }
    for (const std::string key : {"Config_Directory", "Temp_Directory", "DbStore_Directory"}) {
        for (const std::string stored : {"", "   ", "\t", "conf", "db", "./tmp", "../work/db"}) {
            SCOPED_TRACE(key + " \"" + stored + "\"");
            TestRoot root;
            root.environment.UseOwnDirectories();
            CProfile::WriteString(kGlobal, key, stored);
            ASSERT_TRUE(root->Init());
            // The other two are full paths and stay.
            const std::string start = root->GetStartDirectory();
            EXPECT_EQ(root->GetConfigDirectory(),
                      key == "Config_Directory" ? start + "/conf" : root.environment.Path("conf"));
            EXPECT_EQ(root->GetDbStoreDirectory(),
                      key == "DbStore_Directory" ? start + "/db" : root.environment.Path("db"));
            const fs::path temp = root->GetTempDirectory();
            if (key == "Temp_Directory") {
                EXPECT_EQ(temp.parent_path(), fs::temp_directory_path());
                EXPECT_NE(temp, root.environment.Path("tmp"));
                EXPECT_TRUE(fs::is_directory(temp));
            } else {
                EXPECT_EQ(temp, root.environment.Path("tmp"));
            }
            const std::string taken = CProfile::GetString(kGlobal, key);
            EXPECT_TRUE(taken.starts_with("/")) << taken;
            const Texts said{"The setting \"" + key + "\" (\"" + stored + "\") names no full path; \"" +
                             taken + "\" is used in its place."};
            EXPECT_EQ(root->GetStartErrors(), said);
            EXPECT_EQ(ErrorLines(), said);
        }
    }
}

} // namespace
