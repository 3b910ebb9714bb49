#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class CChannel;
class CChildWnd;
class CEvent;
class QFont;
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
    // Extended style bits the window keeps.
    static constexpr unsigned WS_EX_CLIENTEDGE = 0x200;
    // Style bits of the scroll bars a window asks for.
    static constexpr unsigned WS_VSCROLL = 0x00200000;
    static constexpr unsigned WS_HSCROLL = 0x00100000;

    // Faces and heights of the shared fonts.
    static constexpr int kFontFaces = 3;
    static constexpr int kFontHeights = 9;

    // The frame is the parent. The window belongs to the frame's channel once Create has run.
    explicit CBaseWnd(QWidget* frame);
    ~CBaseWnd() override;

    // The window is whole: it attaches itself to its frame's channel, when there is one. The frame
    // calls it right after the view-class registry made the window; a window that sets itself up
    // through its own virtual operations does it here, after this base's part.
    virtual void Create();
    // The window goes: it detaches itself from its channel while it is still whole. The frame calls
    // it before it deletes the window; the destructor calls it when nobody did.
    void Destroy();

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
    // The page's size index; 1 without a channel.
    int GetSizeIndex() const;
    // To the top of the desktop's order, without moving or sizing the frame; it becomes the active frame
    // there, the one the window commands act on.
    void BringFrameToTop();
    // The frame has told the channel that this window goes: destroying it tells the channel nothing.
    void ForgetChannel() { m_attached = false; }

    unsigned GetStyle() const { return m_style; }
    unsigned GetExStyle() const { return m_exStyle; }
    // Writes the style bits and lets the window take them up.
    void SetStyle(unsigned style);
    void SetExStyle(unsigned exStyle);

    // One of the 54 fonts the data windows share: face 0 "Times New Roman", 1 "Arial", 2 "Courier
    // New", heights 10, 12, 16, 20, 27, 33, 40, 45 and 55 pixels of cell height, normal or bold. They
    // live while at least one data window does; null when none does or an index is out of range.
    static const QFont* GetSharedFont(int face, int heightIndex, bool bold);
    // The name of face 0 to 2; null for another index.
    static const char* GetFontFaceName(int face);

    // The backing image: what a window draws outside a paint event goes into this picture of its
    // client size, and the window then calls update() on the part it changed. paintEvent copies the
    // part to be painted from the image to the screen and then calls PaintOverlay for what lies on
    // top (cursors, rubber bands, zoom boxes), which never reaches the image. The image is made on
    // the first call and follows the client size from then on: a new size keeps what fits of the
    // old picture and fills the rest with the backing colour. A window that never asks for it
    // paints only its overlay.
    QImage& GetBackingImage();
    // White unless set; a new colour applies to the areas that a later resize adds.
    void SetBackingColor(const QColor& colour) { m_backingColor = colour; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws over the copied image, clipped to the part being painted; the base draws nothing.
    virtual void PaintOverlay(QPainter& painter, const QRect& dirty);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CChildWnd* m_frame;
    int m_viewClassIndex = 0;
    bool m_attached = false;
    unsigned m_style = 0;
    unsigned m_exStyle = 0;
    int m_fixedHeight = -1;
    int m_fixedWidth = -1;
    int m_maxHeight = -1;
    int m_maxWidth = -1;
    int m_minHeight = 10;
    int m_minWidth = 10;
    QImage m_backing;
    bool m_backingUsed = false;
    QColor m_backingColor = Qt::white;
};
