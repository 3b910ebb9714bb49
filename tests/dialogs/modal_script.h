#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Answers the modal dialogs a test opens, in the order given: each step names the dialog (its object
// name) and acts on it, usually ending it. A modal dialog nobody expected fails the test and is
// cancelled, so a test never hangs on one.
class CModalScript
{
public:
    using Action = std::function<void(QDialog&)>;

    CModalScript()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    ~CModalScript()
    {
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " dialogs never came, first " << Next();
    }

    CModalScript& Then(const QString& name, Action action)
    {
        m_steps.emplace_back(name, std::move(action));
        return *this;
    }
    bool Done() const { return m_steps.empty(); }

private:
    std::string Next() const { return m_steps.empty() ? "" : m_steps.front().first.toStdString(); }

    void Poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        if (std::find(m_handled.begin(), m_handled.end(), dialog) != m_handled.end()) {
            // A step that failed half way leaves its dialog open: end it rather than wait for ever.
            if (m_lastStep.elapsed() > kStepTimeoutMs) {
                ADD_FAILURE() << "dialog " << dialog->objectName().toStdString() << " still open";
                dialog->reject();
            }
            return;
        }
        m_handled.emplace_back(dialog);
        m_lastStep.restart();
        if (m_steps.empty() || dialog->objectName() != m_steps.front().first) {
            ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString() << ", expected "
                          << Next();
            dialog->reject();
            return;
        }
        const Action action = std::move(m_steps.front().second);
        m_steps.pop_front();
        action(*dialog);
    }

    static constexpr int kStepTimeoutMs = 10000;

    QTimer m_timer;
    QElapsedTimer m_lastStep;
    // Dialogs that got their step; a dialog is asked once, also when it is active again later.
    std::vector<QPointer<QDialog>> m_handled;
    std::deque<std::pair<QString, Action>> m_steps;
};
