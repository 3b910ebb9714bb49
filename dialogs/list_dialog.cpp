/*
 * Runs a frameless list at a given rectangle and keeps the chosen row number in m_selected, which
 * the data exchange moves to and from the list.
 */
#include "dialogs/list_dialog.h"

#include <QListWidget>
#include <QVBoxLayout>

CListDialog::CListDialog(QWidget* parent) : CZnrDialog(kDialogId, "", parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    layout->addWidget(m_list);
}

int CListDialog::DoModal(const QRect& rect)
{
    // Stored first, because OnInitDialog takes the geometry from it.
    m_rect = rect;
    return CZnrDialog::DoModal();
}

bool CListDialog::OnInitDialog()
{
    setGeometry(m_rect);
    return CZnrDialog::OnInitDialog();
}

bool CListDialog::DoDataExchange(DataExchange exchange)
{
    if (exchange == DataExchange::Save) {
        // currentRow is -1 when the list has no current row.
        m_selected = m_list->currentRow();
    } else {
        m_list->setCurrentRow(m_selected);
    }
    return true;
}
