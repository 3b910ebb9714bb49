#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

class CChildWnd;
class CMainFrame;
class CSubMainView;

// The desktop of one pane: a grey area on which the data-window frames of the pane's channels lie,
// placed freely. A frame raised to the top becomes its active frame. It knows its active frame and where the
// next frame of each page goes, and walks its frames from the top of the window order down.
class CMainView : public QWidget
{
    Q_OBJECT

public:
    CMainView(CMainFrame* mainFrame, CSubMainView* pane);

    CMainFrame* GetMainFrame() const { return m_mainFrame; }
    CSubMainView* GetPane() const { return m_pane; }

    // The active frame is the one the window commands act on and the one drawn highlighted.
    void SetActiveFrame(CChildWnd* frame);
    // Forgets the frame only when it is the active one; the top frame of the others then becomes active.
    void ClearActiveFrame(CChildWnd* frame);
    CChildWnd* GetActiveFrame() const;

    // With next false the top child of the desktop, with next true the one below the child returned
    // last; null for a child that is no frame, which ends the walk.
    CChildWnd* NextDataWindow(bool next);
    // The frames from the top down, as the walk yields them.
    std::vector<CChildWnd*> DataWindows();
    // The top child when it is a frame, without moving the walk.
    CChildWnd* TopDataWindow() const;

    QPoint GetNextWindowPos(int page) const;
    void SetNextWindowPos(int page, QPoint position);

    // Carries the command out in the active frame.
    void ForwardCommand(int id);

signals:
    // A frame came, went, was shown or hidden, or changed its place in the window order: the top
    // data window may be another one now.
    void FramesChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The children from the top of the window order down.
    QList<QWidget*> ChildrenTopDown() const;

    CMainFrame* m_mainFrame;
    CSubMainView* m_pane;
    QPointer<CChildWnd> m_activeFrame;
    QPointer<QWidget> m_walkCursor;
    std::array<QPoint, 10> m_nextPositions{};
};
