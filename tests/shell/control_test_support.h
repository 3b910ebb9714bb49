#pragma once

#include "shell/system_metrics.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

// The same desktop on every machine: the usual metrics (edges of 2 pixels, menus 19 high) on a
// 1024 x 768 screen, or the screen a fixture gives.
class FixedDesktopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SYSTEM_METRICS metrics;
        metrics.screenWidth = ScreenSize().width();
        metrics.screenHeight = ScreenSize().height();
        SetSystemMetrics(metrics);
    }
    void TearDown() override { ResetSystemMetrics(); }
    virtual QSize ScreenSize() const { return {1024, 768}; }
};

// A mouse event at `local` (and `global` on the screen). Presses and moves hold `button`, a
// release holds nothing; a move with no button is the pointer passing over.
inline void SendMouse(QWidget& target, QEvent::Type type, QPoint local, QPoint global,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, global, changed, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

inline void SendMouse(QWidget& target, QEvent::Type type, QPoint local,
                      Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(target, type, local, target.mapToGlobal(local), button);
}

// The left button pressed at one place and let go at the other, by way of the middle; at the same
// place, a click.
inline void LeftDrag(QWidget& target, QPoint from, QPoint to)
{
    SendMouse(target, QEvent::MouseButtonPress, from);
    if (to != from) {
        SendMouse(target, QEvent::MouseMove, (from + to) / 2);
        SendMouse(target, QEvent::MouseMove, to);
    }
    SendMouse(target, QEvent::MouseButtonRelease, to);
}

// True when the widget took the key; a key it leaves goes on to its parent.
inline bool SendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &event);
    return event.isAccepted();
}

// Grabs widgets offscreen into PNG files in a temporary directory of the test and reads them
// back, so that pixels are probed in what was written.
class COffscreenGrab
{
public:
    QImage Grab(QWidget& widget, const QString& name)
    {
        const QString path = m_dir.filePath(name + ".png");
        if (!widget.grab().save(path, "PNG")) {
            return {};
        }
        return QImage(path);
    }

private:
    QTemporaryDir m_dir;
};
