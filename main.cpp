#include "shell/app/zennorith_app.h"
#include "shell/app/zennorith_application.h"

#include <clocale>

int main(int argc, char* argv[])
{
    CZennorithApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CZennorithApp app;
    const int loopResult = app.InitInstance() ? CZennorithApplication::exec() : 0;
    return app.ExitInstance(loopResult);
}
