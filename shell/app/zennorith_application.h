#pragma once

#include <QApplication>
#include <functional>

// The Qt application of the program: an exception that escapes an event handler is reported here,
// and the program goes on.
class CZennorithApplication : public QApplication
{
public:
    CZennorithApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery: a CAsException shows its own text, any other exception string 5004.
    static bool DeliverGuarded(const std::function<bool()>& deliver);
};
