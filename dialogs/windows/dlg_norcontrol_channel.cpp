/*
 * Shows a source tree in which only sub sources can be selected and hands the chosen one back in
 * m_chosen. IsSub is the single test for this: it restricts the selection in the tree and is asked
 * again on OK. The opener has to set m_dispatcher before the dialog runs, otherwise the tree is
 * empty.
 */
#include "dialogs/windows/dlg_norcontrol_channel.h"

#include "dialogs/source_tree_view.h"
#include "dialogs/tree_selection.h"
#include "events/dispatcher.h"
#include "events/src_disp_el.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

bool IsSub(const QTreeWidgetItem& item)
{
    return TreeItemKind(item) == CDispEl::KindSub;
}

} // namespace

CDlgNorcontrolChannel::CDlgNorcontrolChannel(QWidget* parent)
    : CZnrDialog(kDialogId, "Norcontrol channel", parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel("Select Norcontrol channel if it is present in your system"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(300, 220);
    RestrictTreeSelection(*m_tree, IsSub);
    layout->addWidget(m_tree);
    layout->addLayout(MakeOkCancel());
}

bool CDlgNorcontrolChannel::OnInitDialog()
{
    // Clears the choice of an earlier run, so that a cancelled dialog leaves null.
    m_chosen = nullptr;
    SrcItemTree tree;
    if (m_dispatcher) {
        m_dispatcher->FillSourceTree(tree, nullptr, SrcTreeNoIndexLevel);
    }
    FillTreeWidget(*m_tree, tree);
    // No row starts as current, so the user has to choose one.
    m_tree->setCurrentItem(nullptr);
    return CZnrDialog::OnInitDialog();
}

void CDlgNorcontrolChannel::OnOK()
{
    const QTreeWidgetItem* item = SelectedTreeItem(*m_tree);
    // With no sub source selected OK does nothing and the dialog stays open.
    if (item && IsSub(*item)) {
        m_chosen = TreeItemElement(*item);
        CZnrDialog::OnOK();
    }
}
