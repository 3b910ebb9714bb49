#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

// Every suite runs with a QApplication (offscreen in CI) so widget tests and engine tests share one main.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
