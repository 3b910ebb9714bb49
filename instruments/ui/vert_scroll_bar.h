#pragma once

#include "shell/scroll_info.h"

#include <QScrollBar>
#include <functional>

class CBaseWnd;

// The vertical scroll bar of an instrument window that lists rows: it stands at the window's right
// edge over its full height, as wide as the desktop's scroll bars, and the window carries the
// vertical-scroll style while it shows. It keeps its data as the window system kept it; each action
// of the user reaches the window as a scroll code with the thumb position, after which the bar shows
// the position the window kept.
class CVertScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    using ScrollHandler = std::function<void(int code, int thumbPosition)>;

    CVertScrollBar(CBaseWnd* window, ScrollHandler onScroll);

    // Takes the parts the information sets; the bar is enabled only when the range exceeds the page.
    void SetScrollInfo(const SCROLLINFO& info);
    const SCROLLINFO& GetScrollInfo() const { return m_info; }
    void SetPosition(int position);
    void ShowBar(bool show);
    bool IsBarShown() const;
    // As if the user had acted on the bar: the handler gets the code and the bar's thumb position.
    void Scroll(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void Apply();
    void OnAction(int action);

    CBaseWnd* m_window;
    ScrollHandler m_onScroll;
    SCROLLINFO m_info;
};
