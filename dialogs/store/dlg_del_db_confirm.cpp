/*
 * Asks for a yes or no before a deletion, with a check box that DoDataExchange ties to
 * m_deleteData. The caller sets the description, the box's first state and m_lock before the
 * dialog runs.
 */
#include "dialogs/store/dlg_del_db_confirm.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgDelDbConfirm::CDlgDelDbConfirm(QWidget* parent)
    : CZnrDialog(kDialogId, "Database will be deleted", parent)
{
    auto* layout = new QVBoxLayout(this);
    QLabel* description = MakeLabel("", kDescriptionId);
    description->setMinimumWidth(320);
    layout->addWidget(description);
    layout->addWidget(MakeCheck(kDeleteDataId, "delete source database"));
    QLabel* question = MakeLabel("Do You want to continue?");
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);
    layout->addLayout(MakeOkCancel("Yes", "No"));
}

bool CDlgDelDbConfirm::OnInitDialog()
{
    CZnrDialog::OnInitDialog();
    // A locked box still shows m_deleteData, so the user sees the preset choice without being able
    // to change it.
    EnableItem(kDeleteDataId, m_lock == 0);
    return true;
}

bool CDlgDelDbConfirm::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLabel>(kDescriptionId), m_description);
    DDX_Check(exchange, Item<QCheckBox>(kDeleteDataId), m_deleteData);
    return true;
}
