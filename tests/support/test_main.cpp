#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

// Every suite runs with a QApplication so widget tests and engine tests share one main. Tests never
// need a display, and find the build's own decimal-comma locale for the locale-independence tests.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("LOCPATH")) {
        qputenv("LOCPATH", ZNR_TEST_LOCALES);
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
