#pragma once

#include "shell/data_exchange.h"

#include <QDialog>
#include <string>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The commands of the standard buttons, which are also their object names.
enum DialogCommand : int
{
    kIdOk = 1,
    kIdCancel = 2,
};

// The base of the program's dialogs. The dialog's number is its object name ("185") and each
// control's identifier the control's ("1037"). Opening runs OnInitDialog once; OK takes the
// values out of the controls (DoDataExchange) and ends the dialog only when they pass.
class CZnrDialog : public QDialog
{
    Q_OBJECT

public:
    CZnrDialog(int dialogId, const char* caption, QWidget* parent);

    // Shows the dialog modally and returns IDOK, IDCANCEL or what EndDialog was given; a dialog
    // that ended while it opened returns at once.
    int DoModal();
    void EndDialog(int result);
    // Into the controls (false) or out of them, checked (true); false when a check failed.
    bool UpdateData(bool save = true);

    QWidget* GetDlgItem(int id) const;
    template <class T> T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    void EnableItem(int id, bool enable);

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    // True when the dialog still runs.
    virtual bool OnInitDialog();
    virtual bool DoDataExchange(DataExchange) { return true; }
    virtual void OnOK();
    virtual void OnCancel();

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Controls made with their identifiers; text is Windows-1252.
    QPushButton* MakeButton(int id, const char* text, bool isDefault = false);
    QLabel* MakeLabel(const char* text, int id = 0);
    QLineEdit* MakeEdit(int id, int maxLength = 0);
    QCheckBox* MakeCheck(int id, const char* text);
    // "OK" and "Cancel" side by side at the right, the first the default.
    QLayout* MakeOkCancel(const char* okText = "OK", const char* cancelText = "Cancel");

private:
    bool Initialise();

    bool m_initialised = false;
    bool m_ended = false;
};

// Data exchange of the usual controls: texts are Windows-1252 bytes, paths file-system bytes.
void DDX_Text(DataExchange exchange, QLineEdit* edit, std::string& value);
void DDX_Text(DataExchange exchange, QLabel* label, std::string& value);
void DDX_Path(DataExchange exchange, QLineEdit* edit, std::string& value);
void DDX_Check(DataExchange exchange, QAbstractButton* box, int& value);
