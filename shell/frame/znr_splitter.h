#pragma once

#include <QSplitter>

class CMainFrame;
class CSubMainView;

// The main window's client area: one row of one or two pane views. Only the frame adds or removes
// the second column; a drag of the split bar to an edge leaves the column 100 pixels wide instead.
class CZnrSplitter : public QSplitter
{
    Q_OBJECT

public:
    static constexpr int kFirstPaneId = 59648;
    static constexpr int kSmallestPane = 10;
    static constexpr int kEdgeWidth = 100;

    explicit CZnrSplitter(CMainFrame* mainFrame);

    int GetColumnCount() const { return count(); }
    CSubMainView* GetPane(int column) const;
    // True: two columns split at half the main window's client width; false: back to one.
    void SetSplit(bool split);
    void SplitColumn(int width);
    // Only while the frame unsplits does a column go; a drag to an edge sets the width instead.
    void DeleteColumn(int column);
    // The first column's width while split, else 0.
    int GetFirstColumnWidth() const;

private:
    void OnSplitterMoved(int position, int index);
    void SetScrollStyle(bool on);

    CMainFrame* m_mainFrame;
    bool m_deleting = false;
};
