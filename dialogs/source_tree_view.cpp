/*
 * Copies a SrcTreeItem tree into a tree widget and leads back from a widget item to its element
 * and event source. Each item carries its element's address as an integer in the user role, which
 * TreeItemElement turns back into a pointer.
 */
#include "dialogs/source_tree_view.h"

#include "events/event_groups.h"
#include "events/src_event.h"
#include "events/src_item_tree.h"
#include "platform/codepage.h"

#include <QTreeWidget>

namespace {

// Depth first; a null parent puts the children at the top level of the view.
void AddChildren(QTreeWidget& view, QTreeWidgetItem* parent, const SrcTreeItem& item)
{
    for (const auto& child : item.children) {
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&view);
        node->setText(0, FromCp1252(child->text));
        // Only the address is stored, so the element must outlive the item.
        node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(child->data)));
        // A child without a check state is given none.
        if (child->checked) {
            node->setCheckState(0, *child->checked ? Qt::Checked : Qt::Unchecked);
        }
        AddChildren(view, node, *child);
        node->setExpanded(child->expanded);
        if (child->selected) {
            view.setCurrentItem(node);
        }
    }
}

} // namespace

void FillTreeWidget(QTreeWidget& view, const SrcTreeItem& tree)
{
    // Deletes the previous items, so pointers to them are invalid afterwards.
    view.clear();
    AddChildren(view, nullptr, tree);
}

CDispEl* TreeItemElement(const QTreeWidgetItem& item)
{
    return reinterpret_cast<CDispEl*>(item.data(0, Qt::UserRole).value<quintptr>());
}

CESrc* ElementSource(CDispEl* element, bool reversed)
{
    if (!element) {
        return nullptr;
    }
    // static_cast checks nothing itself; the kind test must come first.
    if (!reversed && element->GetKind() == CDispEl::KindEvent) {
        return static_cast<CESrc*>(element);
    }
    if (reversed && element->GetKind() == CDispEl::KindGroupMember) {
        return static_cast<CEXSrc*>(element)->GetSource();
    }
    return nullptr;
}

CESrc* TreeItemSource(const QTreeWidgetItem* item, bool reversed)
{
    return item ? ElementSource(TreeItemElement(*item), reversed) : nullptr;
}
