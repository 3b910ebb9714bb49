#pragma once

#include <QDockWidget>

class CExtDockContext;
class CExtMiniDockFrameWnd;

// A bar of the main frame: docked on one of the frame's sides with a gripper at its left to drag it
// by, or floating in a small frame of its own with a caption. Its object name is its control id.
// Floating, the bar itself is never put on the screen: its content shows in its floating frame, and its
// geometry, which the frame follows, is the program's record of the frame's place.
class CControlBar : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int kGripperWidth = 8;

    CControlBar(int id, const QString& title, QWidget* parent);
    // Its floating frame, and with it a content floating there, goes first.
    ~CControlBar() override;

    // The sides it may dock on (none: it only floats). The first call gives the bar its dock
    // context, which suspends playback while the user drags the bar.
    void EnableDocking(Qt::DockWidgetAreas sides);
    Qt::DockWidgetAreas GetDockStyle() const { return m_dockStyle; }
    CExtDockContext* GetDockContext() const { return m_dockContext; }

    // Empty space around the bar's content, on every side.
    void SetBorders(int pixels);
    int GetBorder() const { return m_border; }

    QWidget* GetGripper() const { return m_gripper; }
    CExtMiniDockFrameWnd* GetFloatingFrame() const { return m_floatingFrame; }

    // What the bar shows, docked in it or floating in its frame.
    void SetContent(QWidget* content);
    QWidget* GetContent() const { return m_content; }

    // Docked on the left or right side the bar stands along it; docked on the top or bottom, and
    // floating, it lies across.
    Qt::Orientation GetOrientation() const { return m_orientation; }

protected:
    bool event(QEvent* event) override;
    // The content follows the way the bar lies.
    virtual void OnOrientationChanged() {}

private:
    // Floating, its gripper lies across its top, under the frame's caption.
    void OnFloatingChanged(bool floating);
    // Docked across a side, the gripper lies at the bar's left; along a side, across its top.
    void UpdateOrientation();

    QWidget* m_gripper;
    QWidget* m_content = nullptr;
    CExtMiniDockFrameWnd* m_floatingFrame = nullptr;
    CExtDockContext* m_dockContext = nullptr;
    Qt::DockWidgetAreas m_dockStyle = Qt::NoDockWidgetArea;
    int m_border = 0;
    Qt::Orientation m_orientation = Qt::Horizontal;
};
