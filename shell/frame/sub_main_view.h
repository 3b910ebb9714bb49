#pragma once

#include <QWidget>

class CMainFrame;
class CMainView;
class QScrollBar;
class QTabBar;

// One column of the main window: the desktop over a strip of page tabs (hidden until a VDB opens),
// and while the window is split a horizontal scroll bar that slides the desktop's contents.
class CSubMainView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTabStripId = 1364;
    static constexpr int kTabStripHeight = 22;

    CSubMainView(CMainFrame* mainFrame, QWidget* parent);

    CMainView* GetDesktop() const { return m_desktop; }
    QTabBar* GetTabStrip() const { return m_tabs; }
    QScrollBar* GetScrollBar() const { return m_scrollBar; }

    void ShowTabs(bool show);
    // In full screen the desktop takes the whole column and the page tabs stay out of sight.
    void SetFullScreenLayout(bool full);
    void InsertTab(int tab, const QString& caption);
    // Tab i takes the text of tab i + 1's place: the text of tab `tab` goes to tab `tab` - 1.
    void ShiftTab(int tab);
    void DeleteTab(int tab);
    void RemoveAllTabs();
    // Selects the tab without reporting a change, and highlights it alone.
    void SelectTab(int tab);
    void HighlightOnly(int tab);
    bool IsTabHighlighted(int tab) const;
    int GetSelectedTab() const;
    // When the pane shows the page, it goes back to page 0.
    void ResetIfShowingPage(int page, int paneIndex);

    // The horizontal scroll bar while the window is split.
    void SetScrollStyle(bool on);
    bool HasScrollBar() const;
    void SetScrollRange(int maximum, bool resetPosition);
    // A scroll code (SB_LINELEFT ...) on the bar, as the bar reports it.
    void OnHScroll(int code, int thumbPosition);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    void OnTabSelChange();
    void OnScrollAction(int action);

    CMainFrame* m_mainFrame;
    CMainView* m_desktop;
    QTabBar* m_tabs;
    QScrollBar* m_scrollBar;
    bool m_scrollStyle = false;
    bool m_tabsShown = false;
    bool m_fullScreen = false;
    int m_scrollPosition = 0;
};

// Where a horizontal scroll code leads between the bar's minimum and its limit: line steps of one
// pixel (a line to the right stops one short of the limit), page steps of a fifth of the range plus
// one, the thumb's position as it is.
int ComputeHScrollPos(int code, int minimum, int limit, int current, int thumbPosition);
