/*
 * Hands the program's arguments to RunSuite with QApplication as application type.
 */
#include "support/run_suite.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return RunSuite<QApplication>(argc, argv);
}
