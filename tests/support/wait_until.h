#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Lets the event loop run until the condition holds, at most `boundMs` (generous: CI may run on two
// loaded cores); the condition's last answer. A test waits for what it needs, never a fixed time.
inline bool WaitUntil(const std::function<bool()>& condition, int boundMs = 60000)
{
    const QDeadlineTimer deadline(boundMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
