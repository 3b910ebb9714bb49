// The file dialog keeps its history in "QtProject.conf" among the user's settings: a test process has a
// home of its own, so no test writes under the real one.
#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

TEST(TestProcess, KeepsTheFileDialogsHistoryOutOfTheRealHome)
{
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string home = QDir::homePath().toStdString();
    EXPECT_NE(home, std::string(user->pw_dir));
    const std::string history = QSettings(QSettings::UserScope, "QtProject").fileName().toStdString();
    EXPECT_TRUE(history.starts_with(home + "/")) << history;
}

} // namespace
