/*
 * Lays out a bar of controls from a dialog template and lets one of them take up spare width.
 * Create places the controls, and OnInitialUpdate, which takes effect once, evens out their
 * heights and records their places. From then on a resize of the content leads to Stretch, which
 * starts from the recorded places, so repeated resizing adds up no error. FitContent sets the size
 * limits and has to run again when the default size, the floating state or the fitted width
 * changes.
 */
#include "shell/frame/ext_dlg_bar.h"

#include "shell/controls/ext_button.h"
#include "shell/dialog_units.h"

#include <QEvent>
#include <algorithm>

namespace {

// The least width a stretching control keeps when the bar is fitted to a narrow screen.
constexpr int kLeastStretch = 16;

} // namespace

CExtDlgBar::CExtDlgBar(int id, const QString& title, QWidget* parent)
    : CControlBar(id, title, parent), m_content(new QWidget(this))
{
    SetContent(m_content);
    m_content->installEventFilter(this);
    connect(this, &QDockWidget::topLevelChanged, this, [this] { FitContent(); });
}

bool CExtDlgBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        Stretch();
    }
    return CControlBar::eventFilter(watched, event);
}

void CExtDlgBar::Stretch()
{
    const QWidget* stretched = m_stretchId != 0 ? GetDlgItem(m_stretchId) : nullptr;
    if (!m_laidOut || !stretched) {
        return;
    }
    const auto found = std::find_if(m_places.begin(), m_places.end(),
                                    [stretched](const auto& place) { return place.first == stretched; });
    if (found == m_places.end()) {
        return;
    }
    // Narrower than the layout only where fitted to a screen; the stretching control keeps a sliver.
    const int extra = std::max(std::min(0, kLeastStretch - found->second.width()),
                               m_content->width() - CalcDynamicLayout(isFloating()).width());
    // With a stretching control 100 wide, content 120 narrower than the layout gives max(-84,
    // -120) = -84, so the control keeps 16. Controls to its right move by the same amount; the
    // others stay.
    const int stretchLeft = found->second.x();
    for (const auto& [control, place] : m_places) {
        if (control == stretched) {
            control->setGeometry(place.adjusted(0, 0, extra, 0));
        } else {
            control->setGeometry(place.translated(place.x() > stretchLeft ? extra : 0, 0));
        }
    }
}

void CExtDlgBar::FitWidth(int width)
{
    // Only a floating bar takes a fitted width; FitContent drops it on docking.
    if (m_stretchId != 0 && isFloating()) {
        m_fittedWidth = width;
        FitContent();
    }
}

void CExtDlgBar::Create(const DialogTemplate& layout, const ControlFactory& makeControl)
{
    const QSize base = DialogBaseUnits(DialogFont(layout.faceName, layout.pointSize));
    m_sizeDefault = MapDialogRect(QRect(QPoint(0, 0), layout.size), base).size();
    for (const DialogItem& item : layout.items) {
        if (QWidget* control = makeControl(item, m_content)) {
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

// Controls take their height from this value in OnInitialUpdate, so it has to be set before that
// runs to reach them.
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
    // Leaves equal space above and below: height 30 and border 1 give 30 - 2 - 4 = 24, placed at
    // 3. Buttons become squares of that side.
    const int inner = m_sizeDefault.height() - 2 * border - 2 * 2;
    int lastRight = 0;
    for (QObject* child : m_content->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control) {
            continue;
        }
        const int width = qobject_cast<CExtButton*>(control) ? inner : control->width();
        control->setGeometry(control->x(), 2 + border, width, inner);
        control->update();
        lastRight = control->x() + width;
        m_places.emplace_back(control, control->geometry());
    }
    // Makes the docked width end 5 pixels past the last child control, whatever width the template
    // had.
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
    QSize size = CalcDynamicLayout(isFloating());
    if (!isFloating()) {
        m_fittedWidth.reset();
    }
    // A bar with a stretching control widens with its dock; others keep their layout's size.
    if (m_stretchId != 0) {
        // A fitted width can only narrow the bar, not widen it beyond its layout.
        size.setWidth(std::min(size.width(), m_fittedWidth.value_or(size.width())));
        m_content->setMinimumSize(size);
        m_content->setMaximumSize(QWIDGETSIZE_MAX, size.height());
    } else {
        m_content->setFixedSize(size);
    }
    Stretch();
}
