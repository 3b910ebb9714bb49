#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

class CControlBar;

// The small frame a floating bar lives in: a window of the program's own, made once with its bar and
// owned by the main window from then on, so that the window manager keeps it above the main window
// and it never shows in the main window's place. Its caption carries the bar's title and, where the
// bar can be closed, a close box; a drag on the caption is the bar's own drag, as from its gripper (see
// CExtDockContext), during which the frame stays where it is; a double click there docks the bar. The
// frame never takes the focus: a click on it leaves the user's window active.
// The frame's place and size are the bar's own geometry, which only the program and the user's drag set:
// what a window manager says of the frame while it maps or frames it is never taken for it.
class CExtMiniDockFrameWnd : public QWidget
{
    Q_OBJECT

public:
    CExtMiniDockFrameWnd(CControlBar* bar, QWidget* owner);

    CControlBar* GetBar() const { return m_bar; }
    // What moves the bar to its place when it comes loose or shows again floating; not when the user
    // drops it from a drag, which is kept where he let go.
    void SetPlacer(std::function<void(CControlBar&)> placer) { m_placer = std::move(placer); }
    // Where the frame shows while its bar floats: at the bar's place, at the size of the bar's content
    // and the caption.
    QRect Place() const;
    // Whether its caption has a close box: while its bar can be closed.
    bool HasCloseBox() const;
    // The caption's height and place, and the close box's place in it.
    int CaptionHeight() const;
    QRect CaptionRect() const;
    QRect CloseBoxRect() const;

    // Shown exactly while its bar floats, is not hidden, is not being dragged from its gripper and the
    // owner shows;
    // at the bar's place, its size the bar's content and the caption.
    void Sync();

    // While it lives, frames neither show nor move: a whole bar layout is being put in place, and its
    // frames show once it stands, each at its place.
    class CHold
    {
    public:
        CHold() { ++s_holds; }
        ~CHold() { --s_holds; }
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;
    };
    static bool IsHeld() { return s_holds > 0; }

protected:
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFloatingChanged(bool floating);
    void PlaceLoose();
    // The bar takes the frame's size, so that its geometry is the frame's.
    void FitBar();
    // The mouse event handed on to the bar, at the same place: the bar lies where the frame does.
    void PassToBar(const QMouseEvent& event);

    static inline int s_holds = 0;

    CControlBar* m_bar;
    std::function<void(CControlBar&)> m_placer;
    // A press on the caption went to the bar, whose drag it may start.
    bool m_captionPressed = false;
    bool m_closePressed = false;
};
