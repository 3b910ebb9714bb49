#include "shell/frame/control_bar.h"

#include "shell/frame/ext_dock_context.h"
#include "shell/frame_drawing.h"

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
    connect(this, &QDockWidget::topLevelChanged, this, &CControlBar::OnFloatingChanged);
}

void CControlBar::OnFloatingChanged(bool floating)
{
    // A floating bar's small frame has a caption across its top.
    setFeatures(features().setFlag(DockWidgetVerticalTitleBar, !floating));
    setTitleBarWidget(floating ? nullptr : m_gripper);
    m_gripper->setVisible(!floating);
    if (floating) {
        // Come loose while the frame held its painting (as full screen does), the bar kept that
        // hold, and the frame's resuming reaches its children only, never a window of its own.
        setUpdatesEnabled(true);
    }
}

void CControlBar::FitToContent()
{
    layout()->activate();
    resize(sizeHint());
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
    if (widget()) {
        widget()->setContentsMargins(pixels, pixels, pixels, pixels);
    }
}
