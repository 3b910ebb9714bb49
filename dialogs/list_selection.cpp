/*
 * Turns a tree widget's selection signal into disable, commit, enable and load steps for the
 * entries concerned. m_selected holds the last entry handled, and each signal is compared with it.
 */
#include "dialogs/list_selection.h"

#include "events/src_event.h"
#include "platform/codepage.h"

#include <QSignalBlocker>
#include <QTreeWidget>

ListEntry SourceEntry(CESrc* source)
{
    return {FromCp1252(source->GetFullName(true, true, true, true, true, true)),
            reinterpret_cast<quintptr>(source)};
}

CListSelection::CListSelection(QTreeWidget& list, Steps steps) : m_list(list), m_steps(std::move(steps))
{
    connect(&m_list, &QTreeWidget::itemSelectionChanged, this, &CListSelection::OnSelectionChanged);
}

void CListSelection::Fill(const std::vector<ListEntry>& entries)
{
    m_selected = 0;
    // Clearing the list would otherwise signal a change while entries are being replaced.
    const QSignalBlocker quiet(m_list);
    m_list.clear();
    for (const ListEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(&m_list);
        item->setText(0, entry.text);
        item->setData(0, Qt::UserRole, QVariant::fromValue(entry.data));
    }
}

void CListSelection::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_list.selectedItems();
    const quintptr now = selected.isEmpty() ? 0 : selected.front()->data(0, Qt::UserRole).value<quintptr>();
    if (now == m_selected) {
        return;
    }
    const quintptr previous = m_selected;
    // Set before the steps run, so Selected() already names the new entry during commit; the old
    // one arrives as the argument.
    m_selected = now;
    if (previous != 0) {
        m_steps.enable(false);
        m_steps.commit(previous);
    }
    if (now != 0) {
        m_steps.enable(true);
        m_steps.load(now);
    }
}
