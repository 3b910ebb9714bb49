/*
 * Asks for one folder in an edit with a Select button. DoDataExchange carries m_databaseFolder to
 * and from the edit, and the caller reads it there after OK.
 */
#include "dialogs/store/znr_config_dlg.h"

#include "dialogs/store/folder_checks.h"
#include "dialogs/typed_place.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kDatabaseId = 1037;
constexpr int kSelectId = 1345;

} // namespace

CZnrConfigDlg::CZnrConfigDlg(QWidget* parent) : CZnrDialog(kDialogId, "Zennorith Configuration", parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeLabel("Zennorith databases folder:"), 0, 0, 1, 2);
    QLineEdit* edit = MakeEdit(kDatabaseId);
    edit->setMinimumWidth(300);
    layout->addWidget(edit, 1, 0);
    QPushButton* select = MakeButton(kSelectId, "Select");
    connect(select, &QPushButton::clicked, this, [this] {
        // Saves typed text first, so that BrowseFolder gets what the edit shows rather than an
        // older value.
        UpdateData(true);
        if (BrowseFolder(this, "Select database directory", m_databaseFolder)) {
            UpdateData(false);
        }
    });
    layout->addWidget(select, 1, 1);
    layout->addLayout(MakeOkCancel(), 2, 0, 1, 2);
}

bool CZnrConfigDlg::DoDataExchange(DataExchange exchange)
{
    DDX_Path(exchange, Item<QLineEdit>(kDatabaseId), m_databaseFolder);
    return true;
}

void CZnrConfigDlg::OnOK()
{
    // The text is saved before it is tested, as the check reads the member, not the edit.
    if (UpdateData(true) && CheckTypedPlace(m_databaseFolder)) {
        EndDialog(kIdOk);
    }
}
