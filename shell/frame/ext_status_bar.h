#pragma once

#include "platform/lock_keys.h"
#include "shell/frame/ext_sb_pane.h"

#include <QColor>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;

// The status bar that paints its own panes: standard panes with a fixed text, text panes and digit
// panes with their own colours (a keyboard-lock indicator after its key), a progress bar inside
// pane 0, a tooltip per pane and a size grip.
// Every mouse message on it is reported through Notify, synchronously.
class CExtStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    // Pane styles.
    static constexpr unsigned SBPS_NOBORDERS = 0x0100;
    static constexpr unsigned SBPS_POPOUT = 0x0200;
    static constexpr unsigned SBPS_STRETCH = 0x8000;
    static constexpr int kPaneBorder = 6; // a pane's width beyond its text
    static constexpr int kPaneGap = 2;
    static constexpr int kTopBorder = 2;
    static constexpr int kGripWidth = 17;
    static constexpr int kProgressId = 17234;

    explicit CExtStatusBar(int progressWidth, QWidget* parent = nullptr);
    ~CExtStatusBar() override;

    // Makes the progress bar and the tooltip window; false when either could not be made.
    bool Create();
    bool SetIndicators(const SB_PANE_INFO* panes, int count);
    int GetPaneCount() const { return int(m_panes.size()); }

    // The text of a standard pane 0, the message pane, shown at once. A text wider than the pane
    // ends in an ellipsis, and the whole text is the pane's tooltip.
    void SetMessageText(const std::string& text);
    // The message pane says where a file went: `saying`, then the file's path. Where the pane is too
    // narrow for both, the path gives way in its middle, its file name last, so that what is said
    // stays whole.
    void SetFileMessageText(const std::string& saying, const std::string& path);
    // The text last given, as it was given.
    std::string GetMessageText() const;
    // The message pane's text as it is drawn at the pane's present width.
    QString GetShownMessageText() const;
    bool SetPaneText(int index, const std::string& text);
    bool SetPaneColors(int index, COLORREF background, COLORREF text);
    bool SetPaneValue(int index, int value);
    void SetPaneWidth(int index, int width);
    int GetPaneWidth(int index) const;
    bool GetPaneText(int index, std::string& text) const;
    bool GetPaneColors(int index, COLORREF& background, COLORREF& text) const;
    bool GetPaneValue(int index, int& value) const;
    unsigned GetPaneStyle(int index) const;
    // The pane's rectangle in the bar as it is laid out now.
    QRect GetItemRect(int index) const;
    // The pane under the point, or -1.
    int HitTestPane(const QPoint& point) const;
    // The tooltip of the pane under the point; empty over no pane.
    QString ToolTipAt(const QPoint& point) const;

    bool ShowProgress(bool show);
    bool IsProgressShown() const { return m_progressShown; }
    void SetProgressRange(int low, int high);
    void SetProgressPos(int position);
    void SetProgressWidth(int pixels) { m_progressWidth = pixels; }
    void SetProgressStep(int step) { m_progressStep = step; }
    void StepProgress();
    QProgressBar* GetProgressCtrl() const { return m_progress; }

    // The panes of the main frame when no recording is open.
    void ResetPanes();

    // The text colour of a standard pane: the menu text, but a keyboard-lock indicator (59137 caps,
    // 59138 num, 59139 scroll lock) whose key is not locked shows in half the button face.
    QColor GetStandardPaneTextColour(int index) const;
    // Where the lock keys' state is read; the keyboard's lights unless a test says otherwise.
    void SetLockKeyReader(std::function<bool(LockKey)> reader) { m_lockKeyOn = std::move(reader); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Notify(const SB_NOTIFY_DATA& data);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Pane
    {
        SB_PANE_INFO info;
        unsigned style = 0;
        int width = 0; // of the text, without the border
        QString text;  // the standard pane's text
        // The message pane's text as the program gave it: its words, then any path's own bytes.
        std::string message;
        // Where a path in the message pane's text begins; -1 for none.
        qsizetype pathAt = -1;
    };

    bool HasGrip() const;
    int TextWidth(const QString& text) const;
    void PositionProgress();
    void Report(QMouseEvent* event, unsigned message);
    void DrawPane(class QPainter& painter, int index) const;
    const Pane* PaneOf(int index, int kind) const;

    std::vector<Pane> m_panes;
    QProgressBar* m_progress = nullptr;
    QLabel* m_tip = nullptr;
    int m_progressWidth;
    int m_progressStep = 10;
    bool m_progressShown = false;
    std::function<bool(LockKey)> m_lockKeyOn;
    QTimer m_lockPoll;
};

// A stored pane text as it shows: "&&" is one "&"; a single "&" marks a mnemonic and is not drawn.
QString PaneDisplayText(const std::string& stored);
