/*
 * Runs a bare one-line edit modally at a place the caller gives and exchanges its text with
 * m_text.
 */
#include "dialogs/windows/dlg_quick_edit.h"

#include <QLineEdit>
#include <QVBoxLayout>

CDlgQuickEdit::CDlgQuickEdit(QWidget* parent) : CZnrDialog(kDialogId, "", parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeEdit(kEditId));
}

int CDlgQuickEdit::DoModal(const QRect& rect)
{
    // Only stored here; OnInitDialog applies it as the window's geometry, which for a top-level
    // window means screen coordinates.
    m_rect = rect;
    return CZnrDialog::DoModal();
}

bool CDlgQuickEdit::OnInitDialog()
{
    setGeometry(m_rect);
    return CZnrDialog::OnInitDialog();
}

bool CDlgQuickEdit::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(kEditId), m_text);
    return true;
}
