/*
 * Shows the reversed source tree for viewing only, with the static channel's events passed along
 * as the ones to tick. Everything is built once in OnInitDialog: the event groups fill a
 * SrcItemTree, that fills the widget, and then the rows are locked against ticking. Nothing is
 * read back when the dialog closes.
 */
#include "dialogs/windows/dlg_rev_list.h"

#include "channels/channel.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "dialogs/source_tree_view.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

CDlgRevList::CDlgRevList(QWidget* parent) : CZnrDialog(kDialogId, "Reverce tree", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(300, 320);
    layout->addWidget(m_tree);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* close = MakeButton(kIdOk, "Close", true);
    connect(close, &QPushButton::clicked, this, &CDlgRevList::accept);
    row->addWidget(close);
    layout->addLayout(row);
}

bool CDlgRevList::OnInitDialog()
{
    IZennorith* root = GetZennorith();
    const CEventGroups* groups = root ? root->GetEventGroups() : nullptr;
    IVdbChannelsList* channels = root ? root->GetChannelsList() : nullptr;
    const CChannel* graph = channels ? channels->GetStaticChannel() : nullptr;
    SrcItemTree tree;
    // Without event groups the tree stays empty. Without a static channel an empty event list is
    // passed, so there is no source to tick.
    if (groups) {
        groups->FillTreeChecked(tree, graph ? graph->GetEvents() : EVENTS(),
                                SrcTreeCheckBoxes | SrcTreeTypeValues);
    }
    // The rows have to exist before their flags can be changed below. Dropping ItemIsUserCheckable
    // leaves the boxes drawn, since Qt shows them from the check state.
    FillTreeWidget(*m_tree, tree);
    // The ticks are shown, not changed.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        (*it)->setFlags((*it)->flags() & ~Qt::ItemIsUserCheckable);
    }
    return CZnrDialog::OnInitDialog();
}
