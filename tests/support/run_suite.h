#pragma once

// The start every suite shares; only the application object differs: engine suites run under a
// QCoreApplication, user-interface suites under a QApplication.

// Before the application object: tests need no display, find the build's own decimal-comma locale
// for the locale-independence tests, and have a home of their own instead of the user's.
void PrepareTestProcess();

// After it: runs every test, with a scripted user interface as the message-box target, so a
// message box fails the running test unless the test expects it.
int RunAllTests(int& argc, char** argv);

template <class Application> int RunSuite(int argc, char** argv)
{
    PrepareTestProcess();
    Application app(argc, argv);
    return RunAllTests(argc, argv);
}
