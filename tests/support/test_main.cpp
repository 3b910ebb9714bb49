#ifdef ZNR_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <clocale>
#include <gtest/gtest.h>

// Engine suites run under a QCoreApplication and link no widgets; widget suites get a QApplication.
// Tests never need a display, and find the build's own decimal-comma locale for the
// locale-independence tests.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("LOCPATH")) {
        qputenv("LOCPATH", ZNR_TEST_LOCALES);
    }
    TestApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
