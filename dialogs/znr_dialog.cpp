/*
 * Gives QDialog the life cycle of a Windows dialog, with controls found by number. DoModal
 * initialises before exec, so a dialog can end in OnInitDialog without being shown; showEvent
 * initialises too, for a dialog opened by show(), and m_initialised keeps this to one run. accept
 * and reject lead to OnOK and OnCancel, which end through EndDialog. The DDX functions each copy
 * one value between a control and a variable, in the direction given.
 */
#include "dialogs/znr_dialog.h"

#include "platform/codepage.h"
#include "platform/path_text.h"
#include "platform/stored_path.h"
#include "shell/caption_fit.h"
#include "shell/dialog_units.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CZnrDialog::CZnrDialog(int dialogId, const char* caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(dialogId));
    setWindowTitle(FromCp1252(caption));
    setFont(DialogFont("MS Sans Serif", 8));
}

int CZnrDialog::DoModal()
{
    // m_ended catches an EndDialog made inside OnInitDialog. It stays set once the dialog has
    // ended, so each run needs a new object.
    if (!Initialise() || m_ended) {
        return result();
    }
    return exec();
}

void CZnrDialog::EndDialog(int result)
{
    m_ended = true;
    // Calls done and not accept or reject: those are overridden to run OnOK and OnCancel, which
    // would come back here.
    done(result);
}

bool CZnrDialog::UpdateData(bool save)
{
    return DoDataExchange(save ? DataExchange::Save : DataExchange::Load);
}

QWidget* CZnrDialog::GetDlgItem(int id) const
{
    // Searches the descendants by object name and not the dialog itself, so a control may share
    // the dialog's number, as 1381 does in CDlgWndEdit. Null when no control has the number.
    return findChild<QWidget*>(QString::number(id));
}

void CZnrDialog::EnableItem(int id, bool enable)
{
    // A number without a control is passed over silently.
    if (QWidget* item = GetDlgItem(id)) {
        item->setEnabled(enable);
    }
}

bool CZnrDialog::OnInitDialog()
{
    // Loads the members into the controls, so an override that prepares members has to do it
    // before calling this.
    UpdateData(false);
    return true;
}

void CZnrDialog::OnOK()
{
    // When a check fails the dialog stays open, with what the user typed still in the controls.
    if (UpdateData(true)) {
        EndDialog(kIdOk);
    }
}

void CZnrDialog::OnCancel()
{
    EndDialog(kIdCancel);
}

void CZnrDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FitCaptionToTitle(*this);
    Initialise();
}

// A title given while the dialog shows widens it as one given before.
void CZnrDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && isVisible()) {
        FitCaptionToTitle(*this);
    }
}

bool CZnrDialog::Initialise()
{
    if (m_initialised) {
        return true;
    }
    // Set before the call, so that a show from within OnInitDialog does not start it again.
    // m_ended is cleared before it as well, to keep an EndDialog made there.
    m_initialised = true;
    m_ended = false;
    return OnInitDialog();
}

QPushButton* CZnrDialog::MakeButton(int id, const char* text, bool isDefault)
{
    auto* button = new QPushButton(FromCp1252(text), this);
    button->setObjectName(QString::number(id));
    button->setDefault(isDefault);
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
    // Enter key when focused.
    button->setAutoDefault(isDefault);
    return button;
}

QLabel* CZnrDialog::MakeLabel(const char* text, int id)
{
    auto* label = new QLabel(FromCp1252(text), this);
    // A label with number 0 gets no object name and cannot be found by GetDlgItem.
    if (id != 0) {
        label->setObjectName(QString::number(id));
    }
    return label;
}

QLineEdit* CZnrDialog::MakeEdit(int id, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    // 0 keeps the line edit's own limit.
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    return edit;
}

QCheckBox* CZnrDialog::MakeCheck(int id, const char* text)
{
    auto* box = new QCheckBox(FromCp1252(text), this);
    box->setObjectName(QString::number(id));
    return box;
}

QLayout* CZnrDialog::MakeOkCancel(const char* okText, const char* cancelText)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = MakeButton(kIdOk, okText, true);
    QPushButton* cancel = MakeButton(kIdCancel, cancelText);
    // Goes through the virtual accept, and so reaches the OnOK of the derived dialog.
    connect(ok, &QPushButton::clicked, this, &CZnrDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CZnrDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void DDX_Text(DataExchange exchange, QLineEdit* edit, std::string& value)
{
    if (exchange == DataExchange::Save) {
        value = ToCp1252(edit->text());
    } else {
        edit->setText(FromCp1252(value));
    }
}

void DDX_Text(DataExchange exchange, QLabel* label, std::string& value)
{
    if (exchange == DataExchange::Save) {
        value = ToCp1252(label->text());
    } else {
        label->setText(FromCp1252(value));
    }
}

void DDX_Path(DataExchange exchange, QLineEdit* edit, std::string& value)
{
    if (exchange == DataExchange::Save) {
        // A typed folder is normalised once, here, where it is read; a text that names no absolute
        // folder stays as typed, for the dialog's own checks to refuse.
        value = PathBytes(edit->text());
        if (const std::optional<std::filesystem::path> folder = NormalisedPath(value)) {
            value = folder->string();
        }
    } else {
        edit->setText(PathText(value));
    }
}

void DDX_Check(DataExchange exchange, QAbstractButton* box, int& value)
{
    if (exchange == DataExchange::Save) {
        // Saves exactly 0 or 1, while loading takes any nonzero value as checked.
        value = box->isChecked() ? 1 : 0;
    } else {
        box->setChecked(value != 0);
    }
}
