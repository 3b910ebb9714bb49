#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class IClock;
class QTimer;

// One area of the composite view's tooltip: the indicator's number, its rectangle in the view and
// its text.
struct DATA_TT
{
    int key = 0;
    QRect rect;
    std::string text;
};

// The composite view's own tooltip: a list of areas, each with a text, and a thin popup that shows
// the text of the area under the mouse half a second after the mouse entered it, for at most three
// seconds. Times come from a clock, so tests drive it by hand (Poll); in the program a timer polls.
class CToolTipCD
{
public:
    static constexpr std::chrono::milliseconds kDelay{500};
    static constexpr std::chrono::milliseconds kWatchTick{100};
    static constexpr int kWatchTicks = 30;

    CToolTipCD(QWidget* owner, const IClock& clock);
    ~CToolTipCD();
    CToolTipCD(const CToolTipCD&) = delete;
    CToolTipCD& operator=(const CToolTipCD&) = delete;

    // Makes the popup, hidden.
    bool Create();
    bool AddTool(int key, const QRect& rect, const std::string& text);
    // The first area with the key; nothing when there is none.
    void RemoveTool(int key);
    void SetToolText(const std::string& text, int key);
    void RemoveAllTools();
    const std::vector<DATA_TT>& GetTools() const { return m_areas; }

    // A mouse event of the owner at a point of its client area: a press of the left button hides the
    // tooltip; entering an area starts the delay, leaving every area hides it.
    void RelayEvent(QPoint point, bool leftButtonDown);
    // The mouse left the owner.
    void MouseLeft();
    // Shows the tooltip once the delay has passed, and hides it after three seconds or when the mouse
    // has left the owner.
    void Poll();
    void Show();
    void Hide();

    bool IsShown() const { return m_shown; }
    bool IsDelayRunning() const { return m_delayRunning; }
    const std::string& GetText() const { return m_text; }
    // Where the popup stands on the screen, and its size.
    QRect GetPopupGeometry() const;
    const QRect& GetLastArea() const { return m_lastArea; }

private:
    class Popup;

    void StartTimer();

    QWidget* m_owner;
    const IClock& m_clock;
    std::unique_ptr<Popup> m_popup;
    QTimer* m_timer = nullptr;
    std::vector<DATA_TT> m_areas;
    std::string m_text;
    QFont m_font;
    int m_verticalOffset;
    bool m_shown = false;
    bool m_delayRunning = false;
    bool m_mouseInside = false;
    QPoint m_mouse;
    std::chrono::milliseconds m_delayStart{0};
    std::chrono::milliseconds m_shownAt{0};
    QRect m_lastArea;
};
