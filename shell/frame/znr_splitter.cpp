/*
 * Switches the client area between one pane and two. SetSplit adds the second pane through
 * SplitColumn and removes it through DeleteColumn, which really deletes only while m_deleting is
 * set. A drag that squeezes a pane to its smallest width also ends in DeleteColumn, but there it
 * just sets new widths.
 */
#include "shell/frame/znr_splitter.h"

#include "shell/frame/main_frame.h"
#include "shell/frame/sub_main_view.h"

#include <algorithm>

CZnrSplitter::CZnrSplitter(CMainFrame* mainFrame) : QSplitter(Qt::Horizontal), m_mainFrame(mainFrame)
{
    setObjectName(QString::number(kFirstPaneId));
    // Without this a drag could fold a pane away to width 0.
    setChildrenCollapsible(false);
    setOpaqueResize(true);
    addWidget(new CSubMainView(mainFrame, this));
    connect(this, &QSplitter::splitterMoved, this, &CZnrSplitter::OnSplitterMoved);
}

CSubMainView* CZnrSplitter::GetPane(int column) const
{
    return column >= 0 && column < count() ? qobject_cast<CSubMainView*>(widget(column)) : nullptr;
}

void CZnrSplitter::SetScrollStyle(bool on)
{
    for (int column = 0; column < count(); ++column) {
        GetPane(column)->SetScrollStyle(on);
    }
}

void CZnrSplitter::SetSplit(bool split)
{
    if (split) {
        SplitColumn(m_mainFrame->GetClientWidth() / 2);
        SetScrollStyle(true);
        return;
    }
    if (count() < 2) {
        return;
    }
    m_deleting = true;
    DeleteColumn(1);
    m_deleting = false;
    SetScrollStyle(false);
}

void CZnrSplitter::SplitColumn(int width)
{
    if (count() >= 2) {
        return;
    }
    auto* second = new CSubMainView(m_mainFrame, this);
    addWidget(second);
    SetScrollStyle(true);
    // At least 20, so that the clamp's lower bound never passes its upper one. With 1000 pixels to
    // share and a width of 500, both panes get 500.
    const int total = std::max(contentsRect().width() - handleWidth(), 2 * kSmallestPane);
    const int first = std::clamp(width, kSmallestPane, total - kSmallestPane);
    setSizes({first, total - first});
}

void CZnrSplitter::DeleteColumn(int column)
{
    if (m_deleting) {
        // QSplitter drops a deleted child, so count() is 1 again when SetSplit goes on to switch
        // the scroll bars off.
        delete widget(column);
        return;
    }
    if (count() < 2) {
        return;
    }
    const int total = contentsRect().width() - handleWidth();
    // With a client width of 1000 and a total of 996, column 0 gives widths of 100 and 896, column
    // 1 gives 900 and 96.
    const int first =
        column == 0 ? kEdgeWidth : std::max(kSmallestPane, m_mainFrame->GetClientWidth() - kEdgeWidth);
    setSizes({std::max(kSmallestPane, first), std::max(kSmallestPane, total - first)});
}

int CZnrSplitter::GetFirstColumnWidth() const
{
    return count() >= 2 ? sizes().front() : 0;
}

void CZnrSplitter::OnSplitterMoved(int, int)
{
    if (count() < 2) {
        return;
    }
    const QList<int> widths = sizes();
    // The panes' own minimum width is 10 as well, so a pane pushed as far as it goes meets this
    // test.
    if (widths[0] <= kSmallestPane) {
        DeleteColumn(0);
    } else if (widths[1] <= kSmallestPane) {
        DeleteColumn(1);
    }
}
