#include "support/run_suite.h"

#include "support/fake_user_interface.h"

#include <QByteArray>
#include <QtGlobal>
#include <clocale>
#include <gtest/gtest.h>

void PrepareTestProcess()
{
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
