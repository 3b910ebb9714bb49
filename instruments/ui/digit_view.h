#pragma once

#include "channels/ui/base_wnd.h"
#include "instruments/ui/dc.h"
#include "instruments/ui/tool_tip_ctrl.h"

#include <string>
#include <vector>

// The base of every instrument window: it shows the decoded values of its channel as readouts and
// cells laid out by the flow layout, sized to that content and zoomed in seven steps (size index 1
// to 7). Fonts and colours come from the channel's digit settings of the page shown: the main font
// at height index size index + 1 and the small font, which cells built small use, at size index - 1,
// both bold or both normal. Data events redraw only value cells, into the backing image; painting
// draws everything afresh. A subclass says what it shows through the hooks below.
class CDigitView : public CBaseWnd
{
    Q_OBJECT

public:
    static constexpr int kMinSizeIndex = 1;
    static constexpr int kMaxSizeIndex = 7;
    // A width laid out is raised to a multiple of this.
    static constexpr int kWidthStep = 100;
    // With the caption shown, the width also holds the caption text and this margin, up to the limit.
    static constexpr int kCaptionMargin = 40;
    static constexpr int kCaptionWidthLimit = 800;

    explicit CDigitView(QWidget* frame);
    ~CDigitView() override;

    // Sets the labels, lays the window out once and registers its tooltips.
    void Create() override;
    // Zoom up and down, caption, minimise and restore.
    bool SupportsSysCommand(int command) const override;
    // Lays the window out: the width it needs becomes its minimum width and the height its fixed
    // height.
    QSize GetPreferredSize() const override;
    void OnEvent(CEvent* event) override;
    // Clamped to 1 to 7.
    void SetSizeIndex(int sizeIndex) override;

    // When the window is shown again (SHOW).
    virtual void Reset();
    // Places every readout and cell, aligns them and registers their tooltips; the base refreshes
    // the tooltips.
    virtual void LayoutReadouts(CDC& dc);
    // Redraws the value cells: full after RESET and SHOW, not after a data event.
    virtual void DrawValues(CDC& dc, bool full);
    // Every value cell to the no-value form.
    virtual void ClearValues();
    virtual void DrawAll(CDC& dc);
    // Offers a decoded event to the readouts; true when the window took anything from it.
    virtual bool UpdateFromRecord(CEvent* event);
    virtual void SetLabels();
    virtual void RefreshToolTips();

    // The width the window asks for, from the width laid out: with the caption shown at least the
    // caption text and its margin but no more than the limit, then up to a multiple of 100.
    static int PreferredWidth(int laidOut, bool captionShown, int captionWidth);
    // The two shared fonts of the page's settings and size index.
    const QFont* GetMainFont() const;
    const QFont* GetSmallFont() const;
    CToolTipCtrl& GetToolTips() { return m_toolTips; }
    const CToolTipCtrl& GetToolTips() const { return m_toolTips; }
    // The layout model: every cell as it was last drawn, by the last painting and the value
    // drawings since.
    const std::vector<DrawnCell>& GetDrawnCells() const { return m_drawn; }

protected:
    // The window's fonts and colours into the context, and the small font for the cells;
    // RestoreFont takes the main font and the cells' small font out again.
    void SelectFonts(CDC& dc) const;
    void RestoreFont(CDC& dc) const;
    // The channel's name, for the tooltips.
    std::string GetChannelName() const;
    int GetFontSizeIndex() const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize Layout();

    CToolTipCtrl m_toolTips;
    std::vector<DrawnCell> m_drawn;
};
