#pragma once

#include <QDockWidget>

class CExtDockContext;

// A bar of the main frame: docked on one of the frame's sides with a gripper at its left to drag it
// by, or floating in a small frame of its own with a caption. Its object name is its control id.
class CControlBar : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int kGripperWidth = 8;

    CControlBar(int id, const QString& title, QWidget* parent);

    // The sides it may dock on (none: it only floats). The first call gives the bar its dock
    // context, which suspends playback while the user drags the bar.
    void EnableDocking(Qt::DockWidgetAreas sides);
    Qt::DockWidgetAreas GetDockStyle() const { return m_dockStyle; }
    CExtDockContext* GetDockContext() const { return m_dockContext; }

    // Empty space around the bar's content, on every side.
    void SetBorders(int pixels);
    int GetBorder() const { return m_border; }

    QWidget* GetGripper() const { return m_gripper; }

    // Floating, the bar takes its own layout's size: docked, it had the width of the frame's side.
    void FitToContent();

private:
    void OnFloatingChanged(bool floating);

    QWidget* m_gripper;
    CExtDockContext* m_dockContext = nullptr;
    Qt::DockWidgetAreas m_dockStyle = Qt::NoDockWidgetArea;
    int m_border = 0;
};
