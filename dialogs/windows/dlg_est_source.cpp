/*
 * Edits the substitutions in the message filter, which give an event source another main and sub
 * number and event type. Selecting a source in the tree makes RefreshMountControls offer the types
 * it can be mounted as; OnMount then adds a substitution and OnUnmount removes the selected one,
 * both directly in the filter. FillSubstitutions rebuilds the list from the filter after either
 * action, because each line carries a filter position that must match the present contents.
 * Dispatcher, filter and types are borrowed from the root and may be null, in which case the parts
 * that need them stay empty or disabled.
 */
#include "dialogs/windows/dlg_est_source.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "dialogs/source_tree_view.h"
#include "dialogs/tree_selection.h"
#include "events/dispatcher.h"
#include "events/message_filter.h"
#include "events/src_event.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QSpinBox* MakeNumber(QWidget* parent, int id)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QString::number(id));
    edit->setRange(0, CDlgEstSource::kLargestNumber);
    return edit;
}

} // namespace

CDlgEstSource::CDlgEstSource(QWidget* parent) : CZnrDialog(kDialogId, "Data sources", parent)
{
    if (IZennorith* root = GetZennorith()) {
        m_dispatcher = root->GetDispatcher();
        m_filter = root->GetMessageFilter();
        m_types = root->GetEventTypes();
    }
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(260, 300);
    // Branches that stand for no event source cannot be selected, as there would be no address to
    // mount.
    RestrictTreeSelection(*m_tree,
                          [](const QTreeWidgetItem& item) { return TreeItemSource(&item) != nullptr; });
    // RefreshMountControls uses m_events, which is created further down, so the tree must not be
    // filled or given a current item before the constructor has got past that point.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { RefreshMountControls(); });

    auto* mount = new QGroupBox(FromCp1252("  Source substitutions mount  "), this);
    auto* mountGrid = new QGridLayout(mount);
    m_mainEdit = MakeNumber(this, kMainId);
    m_subEdit = MakeNumber(this, kSubId);
    m_events = new QComboBox(this);
    m_events->setObjectName(QString::number(kEventId));
    QPushButton* mountButton = MakeButton(kMountId, "Mount");
    connect(mountButton, &QPushButton::clicked, this, &CDlgEstSource::OnMount);
    mountGrid->addWidget(MakeLabel("main"), 0, 0);
    mountGrid->addWidget(m_mainEdit, 0, 1);
    mountGrid->addWidget(MakeLabel("sub"), 1, 0);
    mountGrid->addWidget(m_subEdit, 1, 1);
    mountGrid->addWidget(MakeLabel("event"), 2, 0);
    mountGrid->addWidget(m_events, 2, 1);
    mountGrid->addWidget(mountButton, 3, 1);

    auto* unmount = new QGroupBox(FromCp1252("  Source substitutions unmount"), this);
    auto* unmountColumn = new QVBoxLayout(unmount);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { EnableItem(kUnmountId, !m_list->selectedItems().isEmpty()); });
    QPushButton* unmountButton = MakeButton(kUnmountId, "Unmount");
    connect(unmountButton, &QPushButton::clicked, this, &CDlgEstSource::OnUnmount);
    unmountColumn->addWidget(m_list);
    unmountColumn->addWidget(unmountButton);

    auto* right = new QVBoxLayout;
    right->addWidget(mount);
    right->addWidget(unmount);
    auto* row = new QHBoxLayout;
    row->addWidget(m_tree);
    row->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* close = MakeButton(kIdOk, "Close", true);
    connect(close, &QPushButton::clicked, this, &CDlgEstSource::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

std::string CDlgEstSource::SubstitutionLine(const IEventTypes& types, const CSourceAddress& source,
                                            const CSourceAddress& target)
{
    // A source 3,1 of type A mounted as 7,2 of type B reads "3,1,A -> 7,2,B".
    return StringFormat("%d,%d,%s -> %d,%d,%s", source.mainSource, source.subSource,
                        types.GetName(source.eventType), target.mainSource, target.subSource,
                        types.GetName(target.eventType));
}

bool CDlgEstSource::OnInitDialog()
{
    SrcItemTree tree;
    if (m_dispatcher) {
        m_dispatcher->FillSourceTree(tree, nullptr, 0);
    }
    FillTreeWidget(*m_tree, tree);
    m_tree->setCurrentItem(nullptr);
    FillSubstitutions();
    const bool result = CZnrDialog::OnInitDialog();
    // Called outright because clearing a current item that is already null emits no signal, and
    // the mount controls would keep their enabled state.
    RefreshMountControls();
    return result;
}

bool CDlgEstSource::DoDataExchange(DataExchange exchange)
{
    if (exchange == DataExchange::Save) {
        m_main = m_mainEdit->value();
        m_sub = m_subEdit->value();
    } else {
        m_mainEdit->setValue(m_main);
        m_subEdit->setValue(m_sub);
    }
    return true;
}

// The event types a selected, unmapped source can be mounted as: its own and those based on it.
void CDlgEstSource::RefreshMountControls()
{
    m_events->clear();
    const CESrc* source = TreeItemSource(SelectedTreeItem(*m_tree));
    CSourceAddress mapped;
    // A source that already has a substitution gets no offer, so it must be unmounted before it
    // can be mounted differently. Only the result of MapChannel matters here; the mapped address
    // is not used.
    if (source && m_types && m_filter && !m_filter->MapChannel(source->GetAddress(), mapped)) {
        const int own = source->GetEventType();
        int type = m_types->First();
        // Next returns 0 after the last type, so the first type is handled before the test. Only a
        // type whose GetBaseType is exactly the source's own type joins it in the list.
        do {
            if (type == own || m_types->GetBaseType(type) == own) {
                m_events->addItem(FromCp1252(m_types->GetDescription(type)), type);
            }
            type = m_types->Next(type);
        } while (type != 0);
        m_events->setCurrentIndex(0);
    }
    // An empty offer, whether from no selection, a mapped source or a null service, disables all
    // the mount controls together.
    const bool offered = m_events->count() > 0;
    for (const int id : {kMainId, kSubId, kEventId, kMountId}) {
        EnableItem(id, offered);
    }
}

void CDlgEstSource::FillSubstitutions()
{
    m_list->clear();
    if (m_filter && m_types) {
        for (CMessageFilter::Position position = m_filter->GetHeadPosition(); position;) {
            // GetNext moves position on to the following entry, so the current one is remembered
            // first; it is what RemoveAt needs later.
            const CMessageFilter::Position at = position;
            CSourceAddress source;
            CSourceAddress target;
            m_filter->GetNext(position, source, target);
            auto* line = new QListWidgetItem(FromCp1252(SubstitutionLine(*m_types, source, target)), m_list);
            // The position is kept as an integer in the item's data and cast back in OnUnmount. It
            // is valid just as long as its entry stays in the filter.
            line->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(at)));
        }
    }
    m_list->setEnabled(m_list->count() > 0);
    // The new lines start unselected, so there is nothing to unmount until the selection signal
    // enables the button.
    EnableItem(kUnmountId, false);
}

void CDlgEstSource::OnMount()
{
    const CESrc* chosen = TreeItemSource(SelectedTreeItem(*m_tree));
    // UpdateData brings the typed numbers into m_main and m_sub, which the target below is built
    // from.
    if (!UpdateData(true) || !chosen || m_events->currentIndex() < 0 || !m_filter) {
        return;
    }
    const CSourceAddress source = chosen->GetAddress();
    // The index is taken over from the source; main, sub and event type are the parts that change.
    // Typing 7 and 2 for source 3,1 gives target 7,2 with the same index.
    const CSourceAddress target{m_main, m_sub, source.index, m_events->currentData().toInt()};
    // After a successful Add the selected source is mapped, so it can't be mounted again. When Add
    // refuses, the controls stay enabled for another try.
    if (m_filter->Add(source, {}, target, {})) {
        for (const int id : {kMainId, kSubId, kEventId, kMountId}) {
            EnableItem(id, false);
        }
    }
    FillSubstitutions();
}

void CDlgEstSource::OnUnmount()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty() || !m_filter) {
        return;
    }
    m_filter->RemoveAt(
        reinterpret_cast<CMessageFilter::Position>(selected.front()->data(Qt::UserRole).value<quintptr>()));
    // The removed entry may have been the one that mapped the source selected in the tree, which
    // can then be mounted again.
    RefreshMountControls();
    FillSubstitutions();
}
