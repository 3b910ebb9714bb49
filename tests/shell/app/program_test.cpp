#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The real program, started offscreen on a profile of nothing: it must come up and stay up.
TEST(Program, StartsOnAnEmptyProfileAndKeepsRunning)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.filePath("run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("TMPDIR", home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(ZNR_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(60000));
    // Up and running once it set up its folders in the empty profile, however loaded the machine.
    const QString settings = home.filePath("config/Velmorant/Zennorith.ini");
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(settings) || program.state() != QProcess::Running; }))
        << program.readAll().toStdString();
    EXPECT_TRUE(QFile::exists(settings));
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(60000));
}
