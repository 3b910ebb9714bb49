#include "support/run_suite.h"

#include "support/fake_user_interface.h"

#include <QByteArray>
#include <QtGlobal>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// What Qt and the program keep for the user (the file dialog's history in "QtProject.conf", settings,
// caches) goes to a home of the process's own, removed when it ends: no test writes under the real one.
void UsePrivateHome()
{
    static std::string home;
    const char* temp = std::getenv("TMPDIR");
    std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/znr-test-home-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        return;
    }
    home = pattern;
    setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        setenv(variable, (home + "/" + variable).c_str(), 1);
    }
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    });
}

} // namespace

void PrepareTestProcess()
{
    UsePrivateHome();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("LOCPATH")) {
        qputenv("LOCPATH", ZNR_TEST_LOCALES);
    }
}

int RunAllTests(int& argc, char** argv)
{
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    FakeUserInterface failOnUnexpectedBoxes;
    return RUN_ALL_TESTS();
}
