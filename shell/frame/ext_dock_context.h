#pragma once

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <optional>

class IEventLoader;
class QDockWidget;
class QRubberBand;

// Watches one bar of the main frame: while the user drags it, playback is suspended, from the
// first move of a press on the bar's gripper (or, floating, on its frame's caption, which hands the
// press on to the bar) until the drop, and an outline shows where the bar would float. Escape, the right
// button or the program losing the focus cancel the drag: the bar goes back to where it was, and
// playback resumes as well. A double click on the gripper docks or floats the bar at once and
// leaves playback alone.
class CExtDockContext : public QObject
{
    Q_OBJECT

public:
    explicit CExtDockContext(QDockWidget* bar);
    // Resumes playback when the bar goes during a drag.
    ~CExtDockContext() override;

    bool IsTracking() const { return m_tracking; }
    // From the start of a drag until the bar lies where it was dropped: its place is the drag's.
    bool HoldsBar() const { return m_tracking || m_dropping; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBarEvent(QEvent* event);
    bool OnApplicationEvent(QEvent* event);
    void StartDrag();
    void EndDrag(bool cancel);
    // The drag's outline: where the bar's floating frame would show.
    void ShowOutline();

    QDockWidget* m_bar;
    QPoint m_pressAt;
    bool m_pressed = false;
    bool m_tracking = false;
    bool m_dropping = false;
    IEventLoader* m_suspended = nullptr;
    QByteArray m_layoutBefore;
    // Where the bar floated when the drag started.
    std::optional<QPoint> m_floatingBefore;
    QRubberBand* m_outline = nullptr;
};
