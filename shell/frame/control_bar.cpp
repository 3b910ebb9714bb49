#include "shell/frame/control_bar.h"

#include "shell/frame/ext_dock_context.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame_drawing.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>

namespace {

// Two raised ridges down the left of a docked bar. Floating, the bar is never shown and its gripper lies
// under its frame's caption, as high, so that a press there starts the bar's drag as the gripper's does.
class CBarGripper : public QWidget
{
public:
    explicit CBarGripper(CControlBar* bar) : QWidget(bar), m_bar(bar) { setCursor(Qt::SizeAllCursor); }

    QSize sizeHint() const override
    {
        const CExtMiniDockFrameWnd* frame = m_bar->GetFloatingFrame();
        return {CControlBar::kGripperWidth,
                m_bar->isFloating() && frame ? frame->CaptionRect().bottom() + 1 : 8};
    }
    QSize minimumSizeHint() const override { return {CControlBar::kGripperWidth, 8}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool across = m_bar->GetOrientation() == Qt::Vertical;
        for (const int at : {1, 4}) {
            DrawEdge(painter, across ? QRect(2, at, width() - 4, 3) : QRect(at, 2, 3, height() - 4),
                     kRaisedInner, palette());
        }
    }

private:
    CControlBar* m_bar;
};

} // namespace

CControlBar::CControlBar(int id, const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_gripper(new CBarGripper(this))
{
    setObjectName(QString::number(id));
    setFeatures(DockWidgetMovable | DockWidgetFloatable | DockWidgetVerticalTitleBar);
    setAllowedAreas(Qt::NoDockWidgetArea);
    setTitleBarWidget(m_gripper);
    connect(this, &QDockWidget::topLevelChanged, this, &CControlBar::OnFloatingChanged);
    connect(this, &QDockWidget::dockLocationChanged, this, &CControlBar::UpdateOrientation);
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

void CControlBar::OnFloatingChanged(bool)
{
    UpdateOrientation();
    // Floating, the bar is never on the screen, its frame is: the dock widget's mouse resizing of its
    // floating window, made once the bar has floated, would take the moves of a drag that the frame's
    // caption hands on for a resize.
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (QObject* child : children()) {
                if (qstrcmp(child->metaObject()->className(), "QWidgetResizeHandler") == 0) {
                    removeEventFilter(child);
                }
            }
        },
        Qt::QueuedConnection);
}

void CControlBar::UpdateOrientation()
{
    const auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    const Qt::DockWidgetArea side =
        frame && !isFloating() ? frame->dockWidgetArea(this) : Qt::NoDockWidgetArea;
    const Qt::Orientation orientation =
        side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea ? Qt::Vertical : Qt::Horizontal;
    setFeatures(
        features().setFlag(DockWidgetVerticalTitleBar, !isFloating() && orientation == Qt::Horizontal));
    if (orientation != m_orientation) {
        m_orientation = orientation;
        OnOrientationChanged();
        m_gripper->update();
    }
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
