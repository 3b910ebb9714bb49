/*
 * Builds a dock bar's controls from a dialog template and keeps its content at a fixed size.
 * Create comes first, as it sets the default size and makes the controls; OnInitialUpdate then
 * stretches them to the bar's height and works out the extra width. FitContent applies the result
 * whenever an input to the size changes.
 */
#include "shell/ext_dlg_bar.h"

#include "shell/dialog_units.h"
#include "shell/ext_button.h"

CExtDlgBar::CExtDlgBar(int id, const QString& title, QWidget* parent)
    : CControlBar(id, title, parent), m_content(new QWidget(this))
{
    setWidget(m_content);
    connect(this, &QDockWidget::topLevelChanged, this, [this] { FitContent(); });
}

void CExtDlgBar::Create(const DialogTemplate& layout, const ControlFactory& makeControl)
{
    const QSize base = DialogBaseUnits(DialogFont(layout.faceName, layout.pointSize));
    m_sizeDefault = MapDialogRect(QRect(QPoint(0, 0), layout.size), base).size();
    for (const DialogItem& item : layout.items) {
        if (QWidget* control = makeControl(item, m_content)) {
            // The object name carries the id, by which GetDlgItem finds the control.
            control->setObjectName(QString::number(item.id));
            control->setGeometry(MapDialogRect(item.rect, base));
        }
    }
    FitContent();
}

QWidget* CExtDlgBar::GetDlgItem(int id) const
{
    return m_content->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CExtDlgBar::SetDefaultHeight(int height)
{
    m_sizeDefault.setHeight(height);
    FitContent();
}

void CExtDlgBar::OnInitialUpdate()
{
    if (m_laidOut) {
        return;
    }
    const int border = GetBorder();
    // With height 60 and border 1 this is 54, leaving 3 pixels above and below.
    const int inner = m_sizeDefault.height() - 2 * border - 2 * 2;
    int lastRight = 0;
    for (QObject* child : m_content->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control) {
            continue;
        }
        // Extended buttons become square; other controls keep their width.
        const int width = qobject_cast<CExtButton*>(control) ? inner : control->width();
        control->setGeometry(control->x(), 2 + border, width, inner);
        control->update();
        lastRight = control->x() + width;
    }
    // Measured from the last control in child order, not the rightmost. If it ends at 230 in a bar
    // 200 wide, the extra is 35.
    m_extraWidth = 5 + lastRight - m_sizeDefault.width();
    m_laidOut = true;
    FitContent();
}

QSize CExtDlgBar::CalcDynamicLayout(bool floating) const
{
    QSize size = m_sizeDefault;
    if (floating) {
        size.rwidth() -= kDefaultGap;
    }
    size.rwidth() += m_extraWidth;
    return size;
}

void CExtDlgBar::FitContent()
{
    m_content->setFixedSize(CalcDynamicLayout(isFloating()));
}
