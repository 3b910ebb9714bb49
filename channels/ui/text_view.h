#pragma once

#include "channels/text_line_buffer.h"
#include "channels/ui/itext_view.h"
#include "channels/ui/scaled_view.h"
#include "core/time_value.h"
#include "core/view_settings.h"
#include "shell/scroll_info.h"

#include <QElapsedTimer>
#include <QFont>
#include <string>

class QScrollBar;
class QTimer;

// The scrolling text window: one line per recorded line, newest at the bottom, with the event's time
// and source in front. It keeps at most the page's number of lines, throttles its repaints on event
// time while playback runs, hides its vertical bar while playback runs and follows the newest line,
// and lets the user select lines with Ctrl and the left button and copy them.
class CTextView : public CScaledView, public ITextView
{
    Q_OBJECT

public:
    // Context-menu commands.
    static constexpr int kSetupFilter = 32985;
    static constexpr int kSelectAll = 32994;
    static constexpr int kDeselect = 32993;
    static constexpr int kCopySelection = 32995;

    explicit CTextView(QWidget* frame);
    ~CTextView() override;

    bool BuildContextMenu(QMenu* menu, bool flag) override;
    void OnEvent(CEvent* event) override;
    void RecalcLayout() override;
    bool OnCommand(int id) override;

    void AddLine(const std::string& text, CTimeValue time, bool silent);
    void ResetScroll() override;
    int GetBufferSize() const override;
    void SetBufferSize(int lines) override;

    void OnSelectAll();
    void OnDeselect();
    // The selected lines, each after a line feed, onto the clipboard.
    void OnCopySelection();
    // A line as the window draws it: recorded text in its code page, the program's messages with the
    // file names they hold.
    QString Shown(const std::string& text) const;

    CTextLineBuffer& GetLineBuffer() { return m_lines; }
    const CTextLineBuffer& GetLineBuffer() const { return m_lines; }

    // The layout as the window draws it.
    const SCROLLINFO& GetVScrollInfo() const { return m_vInfo; }
    const SCROLLINFO& GetHScrollInfo() const { return m_hInfo; }
    bool IsScrollBarShown() const { return m_scrollBarShown; }
    bool IsRepaintPending() const { return m_repaintPending; }
    bool IsDelayedRepaintRunning() const;
    // Lines drawn at once by AddLine since the window was made.
    int GetImmediateRedraws() const { return m_immediateRedraws; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetLinesPerPage() const { return m_linesPerPage; }
    const QFont& GetFont() const { return m_font; }
    // The area the lines are drawn in: the window less its scroll bars.
    QRect GetClientRect() const;
    // The line under a point of the client area (it may be past the last line).
    int LineFromPoint(QPoint point) const;
    // Where line `index` is drawn: its text extent at the scroll position; empty when not drawn.
    QRect GetLineRect(int index) const;
    // The first and the last index drawn (the last may be the count, which draws nothing).
    int FirstDrawnLine() const;

protected:
    // The line of a data event with the source prefix given, by steps 3 and 4 of the event handling.
    void AddEventLine(CEvent* event, const std::string& prefix);
    // The command handling every text window shares: scroll bar, repaint, emptying.
    void HandleCommand(const CEvent* event);
    // "<hh:mm:ss.mmm> " for a valid time, else empty.
    static std::string TimePrefix(CTimeValue time);
    // Paints at once, counted as an immediate redraw.
    void RedrawNow();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LayoutBars();
    // Stores the bar's data when it differs (the position kept within the range); a shown bar takes it up.
    bool SetScrollInfoChecked(bool vertical, const SCROLLINFO& info);
    void ApplyToBar(bool vertical);
    void SetVerticalFollowing();
    void ShowVerticalBar(bool show);
    void OnVScroll(int code, int trackPosition);
    void OnHScroll(int code, int trackPosition);
    void OnBarAction(bool vertical, int action);
    void OnDelayedRepaint();
    void OnAutoScrollTimer();
    void SelectTo(QPoint point);

    QFont m_font;
    int m_lineHeight = 1;
    CTimeValue m_lastRepaintTime;
    bool m_repaintPending = false;
    CTextLineBuffer m_lines;
    // Lines came silently: the scroll range follows them when the window is drawn next.
    bool m_followPending = false;
    // The recorded text and the line of the event last shown.
    const char* m_lastRawText = nullptr;
    std::string m_lastLine;
    int m_linesPerPage = 0;
    bool m_scrollBarShown = true;
    QTimer* m_delayedRepaint;
    QTimer* m_autoScroll;
    int m_selectionAnchor = 0;
    bool m_selecting = false;
    QPoint m_lastMousePosition;
    QElapsedTimer m_lastAutoScrollStep;

    SCROLLINFO m_vInfo;
    SCROLLINFO m_hInfo;
    QScrollBar* m_vBar;
    QScrollBar* m_hBar;
    int m_immediateRedraws = 0;
    // The buffer size of a window without a channel page.
    int m_ownBufferSize = TextViewSettings().maxLines;
};
