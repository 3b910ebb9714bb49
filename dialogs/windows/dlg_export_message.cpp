/*
 * Lets the user pick one event source from a tree shown in normal or reversed form, and leaves
 * that source in m_events on OK. FillTree builds the rows and records in m_treeReversed which form
 * is on screen; SelectedSource depends on that to turn a row back into a source. The click
 * handlers call UpdateData(true) before refilling, because FillTree looks at the members and not
 * at the check boxes.
 */
#include "dialogs/windows/dlg_export_message.h"

#include "core/izennorith.h"
#include "dialogs/source_tree_view.h"
#include "dialogs/tree_selection.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/src_event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

CDlgExportMessage::CDlgExportMessage(const CTimeValue& dataStart, const CTimeValue& dataEnd,
                                     const CTimeValue& visibleStart, const CTimeValue& visibleEnd,
                                     QWidget* parent)
    : CDlgExportBase(kDialogId, "Export unsupported data as text", new QTreeWidget, dataStart, dataEnd,
                     visibleStart, visibleEnd, parent)
{
    m_unsupportedBox = MakeCheck(kUnsupportedOnlyId, "show unsupported only");
    m_treeOptions->insertWidget(0, m_unsupportedBox);
    connect(m_unsupportedBox, &QCheckBox::clicked, this, &CDlgExportMessage::OnUnsupportedOnly);
    connect(m_reverseBox, &QCheckBox::clicked, this, &CDlgExportMessage::OnReverse);
    connect(m_filterOnBox, &QCheckBox::clicked, this, &CDlgExportMessage::ApplyRules);
    connect(m_separatorList, &QComboBox::currentIndexChanged, this, &CDlgExportMessage::ApplyRules);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this] { EnableItem(kIdOk, SelectedSource() != nullptr); });
}

bool CDlgExportMessage::OnInitDialog()
{
    const bool running = CDlgExportBase::OnInitDialog();
    FillTree(m_events.empty() ? nullptr : m_events.front());
    EnableItem(kIdOk, !m_events.empty());
    ApplyRules();
    return running;
}

bool CDlgExportMessage::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, m_unsupportedBox, m_unsupportedOnly);
    return CDlgExportBase::DoDataExchange(exchange);
}

void CDlgExportMessage::FillTree(CESrc* selected)
{
    IZennorith* root = GetZennorith();
    const std::uint32_t flags = m_unsupportedOnly ? SrcTreeTypeUnsupported : SrcTreeTypeGeneric;
    const CEventGroups* groups = root ? root->GetEventGroups() : nullptr;
    const CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr;
    SrcItemTree tree;
    // Kept apart from m_reverse, which UpdateData can change while the old rows are still on
    // screen. If the object that supplies the wanted form is null, the tree stays empty and the
    // widget is filled from that.
    m_treeReversed = m_reverse != 0;
    if (m_treeReversed && groups) {
        groups->FillTreeItems(tree, selected, flags);
    } else if (!m_treeReversed && dispatcher) {
        dispatcher->FillSourceTree(tree, selected, flags);
    }
    FillTreeWidget(*m_tree, tree);
}

CESrc* CDlgExportMessage::SelectedSource() const
{
    return TreeItemSource(SelectedTreeItem(*m_tree), m_treeReversed);
}

void CDlgExportMessage::ApplyRules()
{
    // The controls are read directly, so the rules hold right after a click, before the members
    // are updated.
    m_filterTextEdit->setEnabled(FilterTextEnabled(m_filterOnBox->isChecked()));
    m_replaceCommasBox->setEnabled(ReplaceCommasEnabled(m_separatorList->currentIndex()));
}

void CDlgExportMessage::OnUnsupportedOnly()
{
    UpdateData(true);
    FillTree(m_events.empty() ? nullptr : m_events.front());
    UpdateData(false);
}

void CDlgExportMessage::OnReverse()
{
    // Taken before UpdateData and FillTree, while the rows and m_treeReversed still match; the
    // same source is then passed on to be selected in the other form.
    CESrc* source = SelectedSource();
    // A null source gives a count of 0, so the list holds one source or nothing, never a null
    // entry.
    m_events.assign(source ? 1 : 0, source);
    UpdateData(true);
    FillTree(source);
}

void CDlgExportMessage::OnOK()
{
    CESrc* source = SelectedSource();
    m_events.assign(source ? 1 : 0, source);
    // Without a source the dialog ends as Cancel and EndWithRange is not reached.
    if (m_events.empty()) {
        EndDialog(kIdCancel);
        return;
    }
    EndWithRange();
}
