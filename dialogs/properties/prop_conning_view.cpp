/*
 * Shows a CConningTreeModel in a QTreeWidget and passes the user's clicks and key presses back to
 * it. Indicators collect in a list until Start creates the model, groups it and builds it.
 * ShowModel then makes one item per node and stores the node's address in the item, which is how
 * ItemOf and NodeOf get from one to the other. A toggle goes to the model first, and its answer
 * decides whether the tree is built again or just redrawn. Because items hold bare node addresses,
 * Start and RebuildTree both call ShowModel right after Build.
 */
#include "dialogs/properties/prop_conning_view.h"

#include "channels/channel.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_view.h"
#include "core/izennorith.h"
#include "dialogs/properties/conning_ind_prop.h"
#include "dialogs/properties/conning_tree_model.h"
#include "platform/codepage.h"
#include "shell/frame/child_wnd.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

namespace {

constexpr int kImageWidth = 19;
constexpr int kImageHeight = 16;
constexpr int kNodeRole = Qt::UserRole;

// With a one-pixel pen Qt draws the outline one pixel beyond the given size, so the box covers x 4
// to 15 and y 2 to 13, inside the 19 by 16 image.
void DrawBox(QPainter& painter, const QColor& frame, const QColor& fill)
{
    painter.setPen(frame);
    painter.setBrush(fill);
    painter.drawRect(4, 2, 11, 11);
}

void DrawTick(QPainter& painter)
{
    painter.setPen(QPen(Qt::black, 2));
    painter.drawPolyline(QPolygon({QPoint(6, 8), QPoint(9, 11), QPoint(13, 4)}));
}

void DrawFolder(QPainter& painter, const QColor& colour)
{
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    painter.drawRect(2, 4, 15, 10);
    painter.drawRect(2, 2, 6, 2);
}

// The tree's images by number (bitmap 240): our own small pictures.
QIcon TreeImage(int image)
{
    QPixmap pixmap(kImageWidth, kImageHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    switch (image) {
    case 0:
        DrawBox(painter, Qt::black, Qt::white);
        DrawTick(painter);
        break;
    case 1:
        DrawBox(painter, Qt::black, Qt::white);
        break;
    case 2:
        painter.setPen(Qt::black);
        painter.setBrush(QColor(0, 0, 128));
        painter.drawRect(2, 3, 15, 10);
        painter.setPen(QColor(0, 255, 0));
        painter.drawText(QRect(2, 3, 15, 10), Qt::AlignCenter, QStringLiteral("8"));
        break;
    case 3:
        painter.setPen(Qt::black);
        painter.setBrush(QColor(192, 192, 192));
        painter.drawRect(3, 2, 13, 9);
        painter.drawLine(6, 13, 13, 13);
        break;
    case 4:
    case 8:
        painter.setPen(Qt::black);
        painter.setBrush(image == 4 ? QColor(0, 128, 128) : QColor(128, 128, 0));
        painter.drawEllipse(4, 3, 10, 10);
        break;
    case 5:
        painter.setPen(Qt::black);
        painter.setBrush(QColor(255, 255, 0));
        painter.drawRect(6, 5, 7, 7);
        break;
    case 6:
        painter.setPen(Qt::black);
        painter.setBrush(QColor(255, 128, 0));
        painter.drawPolygon(QPolygon({QPoint(9, 1), QPoint(16, 8), QPoint(9, 15), QPoint(2, 8)}));
        break;
    case 7:
        DrawFolder(painter, QColor(255, 255, 128));
        break;
    case 9:
        DrawFolder(painter, QColor(0, 192, 0));
        break;
    case 10:
        DrawFolder(painter, QColor(192, 0, 0));
        break;
    case 11:
        DrawBox(painter, QColor(128, 128, 128), QColor(192, 192, 192));
        break;
    // A number without a case of its own still gives a visible icon, a blue box.
    default:
        painter.setPen(Qt::black);
        painter.setBrush(QColor(0, 0, 255));
        painter.drawRect(5, 4, 9, 8);
        break;
    }
    return QIcon(pixmap);
}

// The icons are drawn once, on the first call. They can't be a namespace-level constant, because a
// QPixmap needs the running GUI application.
const QIcon& ImageOf(int image)
{
    static const std::array<QIcon, CConningTreeModel::kImageCount> images = [] {
        std::array<QIcon, CConningTreeModel::kImageCount> made;
        for (int i = 0; i < CConningTreeModel::kImageCount; ++i) {
            made[std::size_t(i)] = TreeImage(i);
        }
        return made;
    }();
    // A number outside the table gets image 1, the empty box: -1 and kImageCount both end there,
    // so the array is not read out of range.
    return images[std::size_t(image >= 0 && image < CConningTreeModel::kImageCount ? image : 1)];
}

// Puts the part of a node that a toggle can change into its item; the text and node address are
// set once in ShowModel.
void ShowNode(QTreeWidgetItem& item, const SrcTreeItem& node)
{
    item.setIcon(0, ImageOf(node.image));
    item.setExpanded(node.expanded);
}

} // namespace

CPropConningView::CPropConningView(QWidget* parent) : QWidget(parent), m_tree(new QTreeWidget(this))
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Composite view"));
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    // Deep rows scroll sideways rather than being cut.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A stretched last section overrides its resize mode, and the single column is the last one,
    // so stretching has to be off for the line above to work.
    m_tree->header()->setStretchLastSection(false);
    m_tree->setIconSize(QSize(kImageWidth, kImageHeight));
    // Key presses arrive at the tree and mouse presses at its viewport, so both are watched.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    // Starting a running timer restarts it, so after several quick rebuilds the tree reappears
    // once, after the last.
    m_rebuildTimer.setSingleShot(true);
    connect(&m_rebuildTimer, &QTimer::timeout, this, &CPropConningView::OnRebuildTimer);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CPropConningView::OnSelectionChanged);
}

// Defined here because the header only declares CConningTreeModel, and unique_ptr needs the
// complete type to delete it.
CPropConningView::~CPropConningView() = default;

// Works before and after Start: earlier calls are kept for Start to hand over together, later ones
// go to the model as well. The items on screen do not change until the next ShowModel.
void CPropConningView::AddIndicators(const std::vector<CConningIndicators*>& indicators)
{
    m_indicators.insert(m_indicators.end(), indicators.begin(), indicators.end());
    if (m_model) {
        m_model->AddIndicators(indicators);
    }
}

void CPropConningView::AddDisplayIndicators()
{
    // The cast is unchecked, so the channel given to SetChannel must be a composite one.
    const auto* display =
        m_channel ? static_cast<const CConningDisplay*>(m_channel->GetPrivateObject()) : nullptr;
    if (!display) {
        return;
    }
    std::vector<CConningIndicators*> all;
    for (const auto& indicator : display->Indicators()) {
        // The display keeps ownership; the page holds plain pointers and must not use them after
        // the display is gone.
        all.push_back(indicator.get());
    }
    AddIndicators(all);
}

// The model's existence marks the page as started, so later calls return at once and a channel set
// afterwards is not picked up. Without a display the model is still created, but nothing is built
// or shown.
void CPropConningView::Start()
{
    if (m_model) {
        return;
    }
    auto* display = m_channel ? static_cast<CConningDisplay*>(m_channel->GetPrivateObject()) : nullptr;
    IZennorith* root = GetZennorith();
    m_model = std::make_unique<CConningTreeModel>(display, root ? root->GetDispatcher() : nullptr,
                                                  root ? root->GetEventGroups() : nullptr);
    // The indicators go in before grouping and building, which work on what the model holds by
    // then.
    m_model->AddIndicators(m_indicators);
    if (!display) {
        return;
    }
    m_model->ResetGrouping();
    m_model->Build();
    ShowModel();
}

// The tree stays hidden until OnRebuildTimer selects a group and shows it again. Item pointers
// taken before the call are dead afterwards, since ShowModel clears the widget.
void CPropConningView::RebuildTree()
{
    if (!m_model) {
        return;
    }
    m_tree->hide();
    m_model->Build();
    ShowModel();
    m_rebuildTimer.start(kRebuildDelayMs);
}

void CPropConningView::Apply()
{
    if (!m_model || !m_model->GetDisplay() || !m_channel) {
        return;
    }
    m_model->Apply(*m_channel);
    if (m_model->ShowsWholeDisplay()) {
        ResetViewTooltips();
    }
}

void CPropConningView::ResetViewTooltips() const
{
    // Each cast gives null for a missing or different object, so a channel whose frame holds no
    // conning view is passed over. Apply has already checked m_channel.
    auto* frame = dynamic_cast<CChildWnd*>(m_channel->GetFrame());
    if (auto* view = frame ? qobject_cast<CConningView*>(frame->GetView()) : nullptr) {
        view->ResetTooltips();
    }
}

// Walks all items, comparing stored addresses. A null node finds nothing, since ShowModel gives
// each item a real address.
QTreeWidgetItem* CPropConningView::ItemOf(const SrcTreeItem* node) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (NodeOf(*it) == node) {
            return *it;
        }
    }
    return nullptr;
}

SrcTreeItem* CPropConningView::NodeOf(const QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<SrcTreeItem*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

void CPropConningView::ToggleItem(QTreeWidgetItem* item)
{
    if (!m_model || !item) {
        return;
    }
    // Grouping changes which nodes exist, so the tree is built anew; changed checks keep the nodes
    // and need new icons only.
    switch (m_model->Toggle(NodeOf(item))) {
    case CConningTreeModel::Toggled::Grouping:
        RebuildTree();
        break;
    case CConningTreeModel::Toggled::Checks:
        RefreshItems();
        break;
    case CConningTreeModel::Toggled::Nothing:
        break;
    }
}

void CPropConningView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Start();
}

bool CPropConningView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_tree->indexAt(point);
        const QRect rect = m_tree->visualRect(index);
        // The hit area is the icon width plus 4, so 23 pixels from the row's left edge: a row
        // starting at x = 40 toggles for x 40 to 62. A click further right just selects.
        const QRect icon(rect.left(), rect.top(), m_tree->iconSize().width() + 4, rect.height());
        if (index.isValid() && icon.contains(point)) {
            ToggleItem(m_tree->itemFromIndex(index));
        }
    } else if (watched == m_tree && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ToggleItem(m_tree->currentItem());
        // The space key is consumed here, while a mouse press goes on to the tree, which still
        // selects the row.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CPropConningView::ShowModel()
{
    // Clearing the tree can change the current item. With signals blocked, OnSelectionChanged does
    // not run on items whose nodes Build may have replaced.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    // A lambda can't name itself, so it receives itself as the first argument to recurse.
    const auto add = [&](auto& self, QTreeWidgetItem* parent, const SrcTreeItem& node) -> void {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, FromCp1252(node.text));
        item->setData(0, kNodeRole, QVariant::fromValue(quintptr(&node)));
        for (const auto& child : node.children) {
            self(self, item, *child);
        }
        // Comes after the children are added, so that the expanded state applies to a filled
        // branch.
        ShowNode(*item, node);
    };
    for (const auto& node : m_model->Tree().children) {
        add(add, nullptr, *node);
    }
}

// Keeps the items, and with them the selection and scroll position, and updates icons and
// expansion in place.
void CPropConningView::RefreshItems()
{
    const QSignalBlocker blocker(m_tree);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (const SrcTreeItem* node = NodeOf(*it)) {
            ShowNode(**it, *node);
        }
    }
}

// Only RebuildTree starts the timer, so the model exists here. Signals are not blocked, so
// selecting the remembered group also runs OnSelectionChanged.
void CPropConningView::OnRebuildTimer()
{
    if (SrcTreeItem* node = m_model->FindTopLevel(m_model->GetRememberedGroup())) {
        m_tree->setCurrentItem(ItemOf(node));
    }
    m_tree->show();
}

void CPropConningView::OnSelectionChanged()
{
    if (!m_owner || !m_model) {
        return;
    }
    // A selection that yields no indicator leaves the owner on the one it shows.
    if (CConningIndicators* indicator = m_model->IndicatorOfSelection(NodeOf(m_tree->currentItem()))) {
        m_owner->SetIndicator(indicator);
    }
}
