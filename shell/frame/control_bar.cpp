#include "shell/frame/control_bar.h"

#include "shell/frame/ext_dock_context.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame_drawing.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

namespace {

// Two raised ridges down the left of a docked bar.
class CBarGripper : public QWidget
{
public:
    explicit CBarGripper(QWidget* parent) : QWidget(parent) { setCursor(Qt::SizeAllCursor); }

    QSize sizeHint() const override { return {CControlBar::kGripperWidth, 8}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (const int x : {1, 4}) {
            DrawEdge(painter, QRect(x, 2, 3, height() - 4), kRaisedInner, palette());
        }
    }
};

} // namespace

CControlBar::CControlBar(int id, const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_gripper(new CBarGripper(this))
{
    setObjectName(QString::number(id));
    setFeatures(DockWidgetMovable | DockWidgetFloatable | DockWidgetVerticalTitleBar);
    setAllowedAreas(Qt::NoDockWidgetArea);
    setTitleBarWidget(m_gripper);
    m_floatingFrame = new CExtMiniDockFrameWnd(this, parent);
}

CControlBar::~CControlBar()
{
    delete m_floatingFrame;
}

bool CControlBar::event(QEvent* event)
{
    // Floating, the bar has no window on the screen, so the window manager never sees it come and go
    // as the dock widget makes its window anew; docked, it paints in the main frame as ever. Its
    // window, when it has one, is made before it shows and put on the screen after it was told.
    if (event->type() == QEvent::Show) {
        setAttribute(Qt::WA_DontShowOnScreen, isWindow());
    }
    return QDockWidget::event(event);
}

void CControlBar::SetContent(QWidget* content)
{
    m_content = content;
    setWidget(content);
}

void CControlBar::EnableDocking(Qt::DockWidgetAreas sides)
{
    m_dockStyle = sides;
    setAllowedAreas(sides);
    if (!m_dockContext) {
        m_dockContext = new CExtDockContext(this);
    }
}

void CControlBar::SetBorders(int pixels)
{
    m_border = pixels;
    if (m_content) {
        m_content->setContentsMargins(pixels, pixels, pixels, pixels);
    }
}
