#pragma once

#include "dialogs/checked_source_model.h"

#include <QTreeWidget>

// The checked source chooser's tree: shows a CCheckedSourceModel and ticks an event source (or, in
// the reversed tree, a group member) by a click on its box or the space key. Dialogs enable OK and
// "Clear all selections" from ListChanged.
class CCheckedSourceTree : public QTreeWidget
{
    Q_OBJECT

public:
    CCheckedSourceTree(const CDispatcher* dispatcher, const CEventGroups* groups, QWidget* parent,
                       std::uint32_t flags = CCheckedSourceModel::kValueSources);

    CCheckedSourceModel& Model() { return m_model; }
    void SetList(std::vector<CESrc*> list) { m_model.SetList(std::move(list)); }
    // The ticked sources in tree order, collected again.
    const std::vector<CESrc*>& Collect();
    void Fill(bool reversed);
    void Reverse(bool reversed);
    void Clear();

signals:
    void ListChanged(bool hasSelection);

private:
    void OnItemChanged(QTreeWidgetItem* item);
    void Show();
    void ShowTicks(QTreeWidgetItem* parent, const SrcTreeItem& item);
    SrcTreeItem* ModelItem(QTreeWidgetItem* item);

    CCheckedSourceModel m_model;
};
