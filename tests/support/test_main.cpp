#include "support/run_suite.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return RunSuite<QCoreApplication>(argc, argv);
}
