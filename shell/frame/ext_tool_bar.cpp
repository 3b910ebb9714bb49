/*
 * Puts a QToolBar inside a dockable control bar and fills it from a toolbar resource: a list of
 * command ids, with 0 for a separator, and one horizontal strip of 17-pixel pictures. The actions
 * come from the caller's function and are not created here. Whether the bar has a close box
 * depends on both the closable flag and the floating state, so it is worked out again when either
 * changes.
 */
#include "shell/frame/ext_tool_bar.h"

#include "shell/app_resources.h"
#include "shell/frame/menus.h"
#include "shell/frame/toolbar_resources.h"

#include <QAction>
#include <QProxyStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The buttons sit right at the bar's borders, as they did in the program's own toolbars.
class CToolBarStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

} // namespace

CExtToolBar::CExtToolBar(int id, const QString& title, QWidget* parent)
    : CControlBar(id, title, parent), m_toolBar(new QToolBar(title, this))
{
    // QWidget::setStyle does not take ownership, so the style is made a child of the toolbar and
    // goes with it.
    auto* style = new CToolBarStyle;
    style->setParent(m_toolBar);
    m_toolBar->setStyle(style);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(17, 17));
    SetContent(m_toolBar);
    connect(this, &QDockWidget::topLevelChanged, this, [this] { ApplyClosable(); });
    ApplyClosable();
}

bool CExtToolBar::LoadToolBar(int resourceId, const std::function<QAction*(int command)>& actionOf)
{
    const ToolBarResource* resource = FindToolBarResource(resourceId);
    const QPixmap strip = LoadToolBarStrip(resourceId);
    if (!resource || strip.isNull()) {
        return false;
    }
    // The old buttons go only after both lookups have succeeded, so a failed load leaves the
    // toolbar as it was.
    m_toolBar->clear();
    int picture = 0;
    for (const int command : resource->buttons) {
        if (command == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = actionOf(command);
        if (action->icon().isNull()) {
            // A separator uses up no picture, but an action that already has an icon does: for
            // commands 5, 0, 7 the button of 7 is cut from x = 17.
            action->setIcon(QIcon(strip.copy(17 * picture, 0, 17, 17)));
        }
        ++picture;
        m_toolBar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action))) {
            button->setFixedSize(kButtonWidth, kButtonHeight);
        }
    }
    return true;
}

std::vector<int> CExtToolBar::GetButtonCommands() const
{
    std::vector<int> commands;
    for (const QAction* action : m_toolBar->actions()) {
        commands.push_back(action->isSeparator() ? 0 : GetCommandId(action));
    }
    return commands;
}

void CExtToolBar::SetClosable(bool closable)
{
    m_closable = closable;
    ApplyClosable();
}

void CExtToolBar::ApplyClosable()
{
    // The close box belongs to the small frame of a floating toolbar only.
    setFeatures(features().setFlag(DockWidgetClosable, m_closable && isFloating()));
}

void CExtToolBar::OnOrientationChanged()
{
    m_toolBar->setOrientation(GetOrientation());
}

int CExtToolBar::CalcFixedHeight() const
{
    return m_toolBar->sizeHint().height();
}
