/*
 * Lays out one read-only, unwrapped text field above an OK button, and fills the caption and the
 * text only when the dialog initialises. The opener sets m_caption and m_text between construction
 * and DoModal; a change made after that does not reach the controls.
 */
#include "dialogs/windows/dlg_text_box.h"

#include "platform/codepage.h"
#include "platform/path_text.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgTextBox::CDlgTextBox(QWidget* parent) : CZnrDialog(kDialogId, "", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QString::number(kTextId));
    m_edit->setReadOnly(true);
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setMinimumSize(420, 240);
    layout->addWidget(m_edit);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = MakeButton(kIdOk, "OK", true);
    connect(ok, &QPushButton::clicked, this, &CDlgTextBox::accept);
    row->addWidget(ok);
    row->addStretch();
    layout->addLayout(row);
}

bool CDlgTextBox::OnInitDialog()
{
    setWindowTitle(FromCp1252(m_caption));
    m_edit->setPlainText(FromMessageText(m_text));
    return CZnrDialog::OnInitDialog();
}
