#include "support/test_root.h"

#include "platform/profile.h"

#include <QStandardPaths>
#include <cstdlib>

TestRootEnvironment::TestRootEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    CProfile::UseFile(Path("profile.ini"));
    if (const char* old = std::getenv("TMPDIR")) {
        m_savedTmp = old;
        m_hadTmp = true;
    }
    setenv("TMPDIR", Path().c_str(), 1);
}

TestRootEnvironment::~TestRootEnvironment()
{
    if (m_hadTmp) {
        setenv("TMPDIR", m_savedTmp.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    CProfile::UseFile({});
    QStandardPaths::setTestModeEnabled(false);
}

std::string TestRootEnvironment::Path(const std::string& name) const
{
    return name.empty() ? m_dir.path().toStdString()
                        : m_dir.filePath(QString::fromStdString(name)).toStdString();
}

TestRoot::TestRoot(std::vector<ModuleCreator> modules)
    : root(std::make_unique<CZennorith>(&ui, &timeController, std::move(modules)))
{}
