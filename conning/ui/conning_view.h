#pragma once

#include "channels/ui/base_wnd.h"
#include "conning/ui/tool_tip_cd.h"
#include "platform/clock.h"

#include <memory>
#include <vector>

class CConningDisplay;
class CConningIndicators;

// The data window of a composite display (view kind "CONNING"): it paints its channel's display,
// hands it playback events and commands, names each indicator's source in a tooltip, and offers
// "Hide unconfigured" and the indicator's property dialog in its context menu. While it exists the
// display's indicators draw into it.
class CConningView : public CBaseWnd
{
    Q_OBJECT

public:
    static constexpr int kIndicatorProperties = 32962;
    static constexpr int kHideUnconfigured = 32973;

    // The channel's display, when it has one, is attached to the view and shown without data; the
    // tooltip reads the clock given, else the system's.
    CConningView(QWidget* frame, CChannel* channel, const IClock* clock = nullptr);
    ~CConningView() override;

    // Only the caption switch.
    bool SupportsSysCommand(int command) const override;
    QSize GetPreferredSize() const override;
    bool BuildContextMenu(QMenu* menu, bool flag) override;
    void OnEvent(CEvent* event) override;
    // Size indexes above 4 are stored as 5.
    void SetSizeIndex(int sizeIndex) override;
    bool OnCommand(int id) override;

    // Empties the tooltip and gives every indicator its entry again.
    void ResetTooltips();
    void OnHideUnconfigured();
    void OnIndicatorProperties();

    CConningDisplay* GetDisplay() const { return m_display; }
    CToolTipCD& GetToolTip() { return m_tooltip; }
    // The indicator the context menu was built over.
    CConningIndicators* GetMenuIndicator() const { return m_menuIndicator; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The channel's state of the page shown.
    PAGE_VIEW_DATA* Page() const;
    void Relay(QPoint point, bool leftButtonDown);
    // Keeps the event as its source's last value, in place of the one kept before.
    void Hold(const CEvent& event);
    // The values kept, each drawn once, in the order they came.
    void DispatchHeld();

    CChannel* m_channel;
    CConningDisplay* m_display = nullptr;
    CConningIndicators* m_menuIndicator = nullptr;
    CSystemClock m_systemClock;
    CToolTipCD m_tooltip;
    QPoint m_lastMouse;
    // The state at a time, kept until the SHOW that follows: the indicators draw only what it ends with.
    std::vector<std::unique_ptr<CEvent>> m_held;
};
