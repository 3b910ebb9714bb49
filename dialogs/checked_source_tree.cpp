/*
 * Shows the model's tree in a Qt tree widget and passes clicks on the boxes back to it. Filling,
 * reversing and clearing change the model first and then rebuild the rows. A click is turned into
 * a path of row numbers that finds the model's item, and the boxes are then set again without a
 * rebuild. Both ways end in ListChanged, and both need the widget's rows to stand in the order of
 * the model's children.
 */
#include "dialogs/checked_source_tree.h"

#include "dialogs/source_tree_view.h"

#include <QSignalBlocker>
#include <algorithm>
#include <vector>

CCheckedSourceTree::CCheckedSourceTree(const CDispatcher* dispatcher, const CEventGroups* groups,
                                       QWidget* parent, std::uint32_t flags)
    : QTreeWidget(parent), m_model(dispatcher, groups, flags)
{
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnItemChanged(item); });
}

const std::vector<CESrc*>& CCheckedSourceTree::Collect()
{
    m_model.Collect();
    return m_model.GetList();
}

void CCheckedSourceTree::Fill(bool reversed)
{
    m_model.Fill(reversed);
    Show();
}

void CCheckedSourceTree::Reverse(bool reversed)
{
    m_model.Reverse(reversed);
    Show();
}

void CCheckedSourceTree::Clear()
{
    m_model.Clear();
    Show();
}

void CCheckedSourceTree::Show()
{
    {
        // Unblocked, each box set here could come back through itemChanged as a click and toggle
        // the model. The inner scope ends the blocking before ListChanged, which is a signal of
        // this same widget and would be swallowed too.
        const QSignalBlocker quiet(this);
        FillTreeWidget(*this, m_model.Tree());
    }
    emit ListChanged(m_model.HasSelection());
}

// The box already shows the new state; the model decides, and every box follows it.
void CCheckedSourceTree::OnItemChanged(QTreeWidgetItem* item)
{
    if (SrcTreeItem* own = ModelItem(item)) {
        m_model.Toggle(*own);
    }
    {
        const QSignalBlocker quiet(this);
        ShowTicks(invisibleRootItem(), m_model.Tree());
    }
    emit ListChanged(m_model.HasSelection());
}

void CCheckedSourceTree::ShowTicks(QTreeWidgetItem* parent, const SrcTreeItem& item)
{
    const int count = std::min(parent->childCount(), int(item.children.size()));
    for (int row = 0; row < count; ++row) {
        const SrcTreeItem& child = *item.children[std::size_t(row)];
        QTreeWidgetItem* shown = parent->child(row);
        // Setting a check state would give a box to an item that has none, so items without a tick
        // state are passed over.
        if (child.checked) {
            shown->setCheckState(0, *child.checked ? Qt::Checked : Qt::Unchecked);
        }
        ShowTicks(shown, child);
    }
}

SrcTreeItem* CCheckedSourceTree::ModelItem(QTreeWidgetItem* item)
{
    std::vector<int> rows;
    for (QTreeWidgetItem* at = item; at; at = at->parent()) {
        rows.push_back(at->parent() ? at->parent()->indexOfChild(at) : indexOfTopLevelItem(at));
    }
    // The rows were gathered from the item upwards, so they are turned round: row 2 below
    // top-level row 0 is gathered as 2, 0 and passed as 0, 2.
    return m_model.ItemAt({rows.rbegin(), rows.rend()});
}
