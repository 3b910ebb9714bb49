#pragma once

#include <QWidget>

class CChannel;
class CChildWnd;
class CEvent;
class QMenu;
struct CCmdUI;
struct PAGE_VIEW_DATA;

// The base of every data window: a child of one child frame, belonging to the frame's channel. It
// fixes what the frame asks of a window (system commands, zoom steps, preferred size and size
// limits, context menu, command updates) and is the one entry of events and commands into it.
class CBaseWnd : public QWidget
{
    Q_OBJECT

public:
    // The frame is the parent; the window attaches itself to the frame's channel, when it has one.
    explicit CBaseWnd(QWidget* frame);
    ~CBaseWnd() override;

    // Which frame commands the window offers (SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, the zoom steps,
    // full screen, caption, second screen).
    virtual bool SupportsSysCommand(int command) const;
    virtual bool CanSetSizeIndex(int sizeIndex) const;
    // After the frame switched to its full-screen look (true) or back.
    virtual void OnCaptionModeChanged(bool fullScreen);
    // The client size the window wants.
    virtual QSize GetPreferredSize() const;
    // Appends the window's own items to the frame's context menu; false suppresses the menu.
    virtual bool BuildContextMenu(QMenu* menu, bool flag);
    // True when the window uses the left button itself, so that a press does not drag the frame.
    virtual bool HandlesMouse() const;
    virtual void OnEvent(CEvent* event);
    // Stores the size index 1 to 7 as the page's and applies it.
    virtual void SetSizeIndex(int sizeIndex);
    virtual void RecalcLayout();
    // A command of the frame's menus or the main frame; true when the window handled it.
    virtual bool OnCommand(int id);

    // Updates of the graph toolbar's commands 32878, 32944, 32941, 32943, 32953, 32951, 32949 and
    // 32952; the base disables them.
    virtual void OnUpdateLegend(CCmdUI& state);
    virtual void OnUpdateDefaultMode(CCmdUI& state);
    virtual void OnUpdateMeasureMode(CCmdUI& state);
    virtual void OnUpdateZoom(CCmdUI& state);
    virtual void OnUpdateLayers(CCmdUI& state);
    virtual void OnUpdateActualSize(CCmdUI& state);
    virtual void OnUpdateVerticalActualSize(CCmdUI& state);
    virtual void OnUpdateGraphSetup(CCmdUI& state);

    // The six size limits in client pixels, each set when 0 or more.
    virtual bool HasFixedHeight() const { return m_fixedHeight >= 0; }
    virtual bool HasFixedWidth() const { return m_fixedWidth >= 0; }
    virtual int GetFixedHeight() const { return m_fixedHeight; }
    virtual int GetFixedWidth() const { return m_fixedWidth; }
    virtual bool HasMaxHeight() const { return m_maxHeight >= 0; }
    virtual bool HasMaxWidth() const { return m_maxWidth >= 0; }
    virtual int GetMaxHeight() const { return m_maxHeight; }
    virtual int GetMaxWidth() const { return m_maxWidth; }
    virtual bool HasMinHeight() const { return m_minHeight >= 0; }
    virtual bool HasMinWidth() const { return m_minWidth >= 0; }
    virtual int GetMinHeight() const { return m_minHeight; }
    virtual int GetMinWidth() const { return m_minWidth; }
    virtual void SetFixedHeight(int value) { m_fixedHeight = value; }
    virtual void SetFixedWidth(int value) { m_fixedWidth = value; }
    virtual void SetMaxHeight(int value) { m_maxHeight = value; }
    virtual void SetMaxWidth(int value) { m_maxWidth = value; }
    virtual void SetMinHeight(int value) { m_minHeight = value; }
    virtual void SetMinWidth(int value) { m_minWidth = value; }

    // The view-class row the window was made from.
    int GetViewClassIndex() const { return m_viewClassIndex; }
    void SetViewClassIndex(int index) { m_viewClassIndex = index; }
    CChildWnd* GetFrame() const { return m_frame; }
    // The frame's channel, or null.
    CChannel* GetChannel() const;
    // The channel's state of the page its pane shows; null without a channel.
    PAGE_VIEW_DATA* GetPageState() const;
    // To the top of the desktop's order, without moving, sizing or activating the frame.
    void BringFrameToTop();
    // The frame has told the channel that this window goes: destroying it tells the channel nothing.
    void ForgetChannel() { m_attached = false; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CChildWnd* m_frame;
    int m_viewClassIndex = 0;
    bool m_attached = false;
    int m_fixedHeight = -1;
    int m_fixedWidth = -1;
    int m_maxHeight = -1;
    int m_maxWidth = -1;
    int m_minHeight = 10;
    int m_minWidth = 10;
};
