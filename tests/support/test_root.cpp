/*
 * Redirects process-wide state (Qt's test mode, the profile file, TMPDIR and HOME) into a
 * temporary folder and puts it back on destruction. As that state is shared, overlapping
 * environments must end in the reverse order of their making.
 */
#include "support/test_root.h"

#include "platform/profile.h"

#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

namespace {

// The variable's value, when it is set.
bool SaveVariable(const char* name, std::string& value)
{
    // The value is copied because a later setenv may invalidate getenv's pointer. The result tells
    // an unset variable from one set to an empty text.
    const char* old = std::getenv(name);
    value = old ? old : "";
    return old != nullptr;
}

void RestoreVariable(const char* name, const std::string& value, bool wasSet)
{
    if (wasSet) {
        setenv(name, value.c_str(), 1);
    } else {
        unsetenv(name);
    }
}

} // namespace

TestRootEnvironment::TestRootEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    CProfile::UseFile(Path("profile.ini"));
    m_hadTmp = SaveVariable("TMPDIR", m_savedTmp);
    setenv("TMPDIR", Path().c_str(), 1);
    // The test mode's application data lies below the home folder, shared by every test otherwise.
    m_hadHome = SaveVariable("HOME", m_savedHome);
    setenv("HOME", Path().c_str(), 1);
}

TestRootEnvironment::~TestRootEnvironment()
{
    // The variables are restored here, before the m_dir member is destroyed and removes the folder
    // they name.
    RestoreVariable("HOME", m_savedHome, m_hadHome);
    RestoreVariable("TMPDIR", m_savedTmp, m_hadTmp);
    CProfile::UseFile({});
    QStandardPaths::setTestModeEnabled(false);
}

std::string TestRootEnvironment::Path(const std::string& name) const
{
    return name.empty() ? m_dir.path().toStdString()
                        : m_dir.filePath(QString::fromStdString(name)).toStdString();
}

void TestRootEnvironment::UseOwnDirectories() const
{
    const struct
    {
        const char* folder;
        const char* key;
    } directories[] = {{"conf", "Config_Directory"}, {"db", "DbStore_Directory"}, {"tmp", "Temp_Directory"}};
    for (const auto& directory : directories) {
        std::filesystem::create_directories(Path(directory.folder));
        CProfile::WritePath("KOLT\\Global", directory.key, Path(directory.folder));
    }
}

TestRoot::TestRoot(std::vector<ModuleCreator> modules)
    : root(std::make_unique<CZennorith>(&ui, &timeController, std::move(modules)))
{}
