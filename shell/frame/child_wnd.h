#pragma once

#include "channels/ichild_frame.h"
#include "platform/colorref.h"
#include "shell/frame/menus.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class CBaseWnd;
class CChannel;
class CMainFrame;
class CMainView;
class IViewClasses;
class QMenu;
struct CCmdUI;

// The frame around one data window on a desktop: a frameless child widget that draws its own
// caption (icon, title, close button) and shaded border, moves and sizes itself with the mouse, and
// carries the frame commands (zoom steps, full screen, caption, second screen, window kind) on its
// system menu and its context menu. Its size follows the data window's preferred size until the user
// sizes it, and a placement brings the user's size back. Caption flag,
// zoom level and window kind live in the channel's state of the page shown; the placement goes
// there when the frame goes. What full screen changes for its time stays out of that state.
class CChildWnd : public QWidget, public IChildFrame, public ISystemMenuOwner
{
    Q_OBJECT

public:
    // Window styles, kept as the flags the window system had.
    enum Style : unsigned
    {
        WS_MAXIMIZEBOX = 0x00010000,
        WS_MINIMIZEBOX = 0x00020000,
        WS_THICKFRAME = 0x00040000,
        WS_SYSMENU = 0x00080000,
        WS_CAPTION = 0x00C00000,
        WS_CLIPCHILDREN = 0x02000000,
        WS_CLIPSIBLINGS = 0x04000000,
        WS_CHILD = 0x40000000,
    };
    enum ExStyle : unsigned
    {
        WS_EX_DLGMODALFRAME = 0x1,
        WS_EX_TOPMOST = 0x8,
        WS_EX_WINDOWEDGE = 0x100,
        WS_EX_CLIENTEDGE = 0x200,
        WS_EX_CONTEXTHELP = 0x400,
    };
    // Show states of the placement.
    enum ShowState : int
    {
        SW_SHOWNORMAL = 1,
        SW_SHOWMINIMIZED = 2,
        SW_SHOWMAXIMIZED = 3,
    };
    // Hit-test codes of the frame's own areas.
    enum HitCode : int
    {
        HTERROR = -2,
        HTTRANSPARENT = -1,
        HTNOWHERE = 0,
        HTCLIENT = 1,
        HTCAPTION = 2,
        HTSYSMENU = 3,
        HTMINBUTTON = 8,
        HTMAXBUTTON = 9,
        HTLEFT = 10,
        HTRIGHT = 11,
        HTTOP = 12,
        HTTOPLEFT = 13,
        HTTOPRIGHT = 14,
        HTBOTTOM = 15,
        HTBOTTOMLEFT = 16,
        HTBOTTOMRIGHT = 17,
        HTCLOSE = 20,
        HTHELP = 21,
        kHitButton5 = 0x1016,
        kHitButton6 = 0x1017,
        kHitButton4 = 0x1018,
    };
    // Caption parts: their index in the part rectangles and their bit.
    enum CaptionPart : int
    {
        kPartClose = 0,
        kPartMinimize = 1,
        kPartMaximize = 2,
        kPartHelp = 6,
        kPartIcon = 7,
        kPartText = 8,
        kPartCount = 9,
    };
    static constexpr unsigned kEnabledParts = 0x1C7;
    static constexpr int kControlId = 0xE900;
    static constexpr int kIconResource = 195;
    // Commands of the frame's menu (164) and of the data windows' menus that the frame routes.
    static constexpr int kFullScreenItem = 32815;
    static constexpr int kCaptionItem = 32811;
    static constexpr int kPropertiesItem = 32855;
    static constexpr int kYAxisRange = 32842;
    static constexpr int kClearBuffer = 32845;
    static constexpr int kBufferSize = 32846;
    static constexpr int kMapRange = 32981;
    static constexpr int kFirstViewClassItem = 34000;
    static constexpr int kFirstViewCommand = 35000;
    static constexpr int kLastViewCommand = 36000;

    // The frame of the channel's window on the page its pane shows, holding a new data window of the
    // view-class row; shown and on top. Null when the pane has no desktop or the window cannot be
    // made; no frame is left behind then.
    static CChildWnd* CreateDataWindowFrame(CMainFrame* mainFrame, CChannel* channel, int viewKind);
    ~CChildWnd() override;
    // The window kind is offered for the channel: its type can show it and the view-class registry
    // can make its window now.
    static bool IsKindOffered(const CChannel& channel, int kind);

    // Makes the kind the channel's on the page shown, creates its data window and builds the system
    // menu; false, with the frame as it was, when the window cannot be made.
    virtual bool RebuildSystemMenu(int kind);
    // Whether a frame command applies now.
    virtual bool CanDoCommand(int id) const;
    virtual void DoCommand(int id);
    virtual bool IsMaximized() const { return m_showState == SW_SHOWMAXIMIZED; }
    virtual bool IsMinimized() const { return m_showState == SW_SHOWMINIMIZED; }
    virtual bool IsMinimizedOrMaximized() const { return IsMinimized() || IsMaximized(); }
    virtual bool IsSizable() const { return (m_style & WS_THICKFRAME) != 0; }
    // Menu 164, a separator and one item 34000 + k per window kind offered for the channel.
    virtual bool FillFrameMenu(QMenu* menu, bool flag);

    void Destroy() override;
    bool HasView() const override { return m_view != nullptr; }
    // JUMP only reaches graph windows.
    void PassToView(CEvent* event) override;
    WindowPlacement GetPlacement() const override;
    // A frame that its border sizes takes the placement's size, as far as its window allows; another
    // one fits its window.
    void SetPlacement(const WindowPlacement& placement) override;
    void FitToView() override;
    void Show() override;
    void SetTitle(const std::string& title) override;
    void RaiseToTop() override;

    CBaseWnd* GetView() const { return m_view; }
    CChannel* GetChannel() const { return m_channel; }
    void SetChannel(CChannel* channel) { m_channel = channel; }
    void ClearChannel() { m_channel = nullptr; }
    CMainFrame* GetMainFrame() const { return m_mainFrame; }
    CMainView* GetDesktop() const;
    bool GetCaptionFlag() const;

    // The outer size for the data window's preferred size.
    QSize CalcFrameSize() const;
    // The data window's area, in the frame's coordinates.
    QRect GetClientRect() const;
    // Replaces the data window by one of kind k; false (and the old window kept) when the kind is
    // the current one, the channel's type cannot show it, or its window cannot be made.
    bool ChangeViewClass(int kind);
    bool CanChangeViewClass(int kind) const;
    // The next data window of the desktop comes to the top (the top one goes to the bottom), or
    // with false the last one.
    void MoveToNextWindow(bool next);
    // Rebuilds the system menu's states, writes the styles back and redraws the frame.
    void RefreshFrame();
    void ShowCaption(bool show);
    // Full screen shows the frame with a caption and maximised for its time only: from Begin to End
    // the frame gives its channel the caption flag and placement it has outside full screen, so that
    // a layout saved or a frame closed meanwhile opens as it was. Begin turns a caption that is off
    // on; End turns it off again.
    void BeginFullScreen();
    void EndFullScreen();
    void SetFullScreenLook(bool full);
    bool IsFullScreenLook() const { return m_fullScreenLook; }
    // The zoom level a zoom command leads to from the current one.
    int NextZoomLevel(int id) const;
    int GetZoomLevel() const;
    void ShowMaximized();
    void ShowRestored();

    // The pane view's window commands and their updates.
    void SendZoomDown() { OnSysCommand(0x1010); }
    void SendZoomUp() { OnSysCommand(0x1000); }
    void SendCaptionToggle() { OnSysCommand(0x1080); }
    void OnUpdateZoomDown(CCmdUI& state) const;
    void OnUpdateZoomUp(CCmdUI& state) const;
    void OnUpdateCaption(CCmdUI& state) const;
    // The graph toolbar's commands 32878 ... 32952, to the data window's update.
    void OnUpdateGraphCommand(int id, CCmdUI& state) const;

    // A command of a menu: to the data window first, then the frame's own.
    void OnCommand(int id);
    QMenu* GetSystemMenu() override { return m_systemMenu.get(); }
    void OnSysCommand(int command) override;
    void UpdateSystemMenuStates();
    // The frame's context menu over its data window; null when the frame or the window refuses it.
    std::unique_ptr<QMenu> BuildContextMenu();
    // The context menu shown at `at` on the screen, its choice carried out.
    void ShowContextMenu(QPoint at);
    // Where the context-menu keys open the menu: at the window's top left corner, not at the mouse.
    QPoint KeyMenuPlace() const;

    unsigned GetStyle() const { return m_style; }
    unsigned GetExStyle() const { return m_exStyle; }
    void SetStyle(unsigned style);
    void SetExStyle(unsigned exStyle);
    void SetStyles(unsigned style, unsigned exStyle);

    // Caption layout, in the frame's coordinates.
    void LayoutCaption();
    QRect GetCaptionRect() const { return m_captionRect; }
    QRect GetPartRect(int part) const { return m_parts[std::size_t(part)]; }
    unsigned GetPresentParts() const { return m_presentParts; }
    int HitTest(QPoint point) const;
    // The cursor of a hit code; false where the cursor stays as it is.
    static bool CursorForHit(int hit, Qt::CursorShape& shape);
    QSize GetCaptionTextExtent() const;
    void RedrawNonClient() { update(); }
    // The frame the desktop holds as active.
    bool IsActiveFrame() const;
    // Makes this the desktop's active frame; both frames redraw.
    void Activate();
    // A click anywhere in the frame makes the pane of its channel the active one.
    void ActivatePane();
    // Starts dragging the frame from a point on the screen; refused when minimised, maximised or in
    // full screen.
    bool BeginTrack(QPoint screenPoint);
    bool IsMoving() const { return m_moving; }
    void TrackTo(QPoint screenPoint);
    void EndTrack(QPoint screenPoint);
    bool BeginButtonTrack(int hit);
    bool IsPressedLookShown() const { return m_pressedLook; }

    // Track sizes of the data window's limits plus the frame's non-client size, and the maximised
    // position.
    struct MinMaxInfo
    {
        QPoint maxPosition;
        QSize minTrackSize{0, 0};
        QSize maxTrackSize{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    };
    MinMaxInfo GetMinMaxInfo() const;
    // The size within the track sizes.
    QSize BoundedSize(QSize size) const;

    // The copy of the platform's system menu that every frame's menu starts from: made by the
    // first frame, freed with the last.
    static const QMenu* GetPristineMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CChildWnd(CMainFrame* mainFrame, CChannel* channel, CMainView* desktop);

    static IViewClasses* ViewClasses();

    // Caption and thick frame as the channel's caption flag and window kind ask.
    void ApplyFrameStyles(unsigned& style, unsigned& exStyle) const;
    // Styles and size for a caption shown or not, as the caption flag now says.
    void ApplyCaption(bool show);
    void BuildSystemMenu();
    QMargins ClientMargins() const;
    int FrameWidth() const;
    int FrameHeight() const;
    int CaptionHeight() const;
    void LayoutView();
    // Where FitToView puts the data window: the whole client area of a minimised or maximised frame,
    // else the window's preferred size at the client area's corner.
    QRect FittedViewRect() const;
    QRect MaximizedGeometry() const;
    QRect MinimizedGeometry() const;
    void DrawBorder(QPainter& painter) const;
    void DrawCaption(QPainter& painter) const;
    void DrawCloseButton(QPainter& painter, bool pushed) const;
    COLORREF PageBackground() const;
    // Its pane active, on top of its desktop and the active frame there, as a click on its border or
    // caption leaves it.
    void BringUp();
    void OnNcLeftButtonDown(int hit, QPoint screenPoint);
    void OnButtonTrackRelease(QPoint point);
    void DoDefaultSysCommand(int command);
    void ComeFirst();
    void ToggleFullScreen();
    void YAxisRange();
    void ClearBuffer();
    void BufferSize();
    void UpdatePressedLook(QPoint point);

    CMainFrame* m_mainFrame;
    CChannel* m_channel;
    CBaseWnd* m_view = nullptr;
    unsigned m_style = 0;
    unsigned m_exStyle = 0;
    bool m_fullScreenLook = false;
    // Between BeginFullScreen and EndFullScreen: the placement outside full screen, and whether the
    // caption is shown for full screen only.
    std::optional<WindowPlacement> m_outsideFullScreen;
    bool m_fullScreenCaption = false;
    bool m_destroyed = false;
    // The main frame counts the frame among its data windows.
    bool m_counted = false;
    // Made anew and not yet shown nor given a place: its first show fits it into its page.
    bool m_fitIntoPage = false;
    int m_showState = SW_SHOWNORMAL;
    QRect m_normalGeometry;
    std::unique_ptr<QMenu> m_systemMenu;

    std::array<QRect, kPartCount> m_parts{};
    QRect m_captionRect;
    unsigned m_presentParts = 0;
    int m_pressedPart = 0;
    unsigned m_pressedBit = 0;
    bool m_buttonTracking = false;
    bool m_pressedLook = false;
    bool m_moving = false;
    int m_sizing = HTNOWHERE;
    QPoint m_anchorPoint;
    QRect m_anchorGeometry;
};

// Ring i of n between colours a and b, channel by channel.
COLORREF BlendColor(COLORREF a, COLORREF b, int n, int i);
