/*
 * Settles the Qt platform and the number format, then runs the application from InitInstance to
 * ExitInstance.
 */
#include "platform/qt_platform.h"
#include "shell/app/zennorith_app.h"
#include "shell/app/zennorith_application.h"

#include <clocale>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (const std::optional<std::string> platform =
            ChosenQtPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                             std::getenv("XDG_SESSION_TYPE"))) {
        // Has to come before the application object, since Qt reads the variable while that is
        // constructed.
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
    CZennorithApplication application(argc, argv);
    // Comes after the application object, because Qt adopts the user's locale on Unix; numbers
    // then keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    CZennorithApp app;
    // If InitInstance fails the event loop is skipped, but ExitInstance still runs, with 0.
    const int loopResult = app.InitInstance() ? CZennorithApplication::exec() : 0;
    return app.ExitInstance(loopResult);
}
