#include "dialogs/store/dlg_database_names.h"

#include "dialogs/typed_name.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CDlgDatabaseNames::CDlgDatabaseNames(const char* caption, QWidget* parent)
    : CZnrDialog(kDialogId, caption, parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeLabel("Database name:"), 0, 0);
    QLineEdit* name = MakeEdit(kNameId);
    name->setMinimumWidth(280);
    layout->addWidget(name, 0, 1);
    layout->addWidget(MakeLabel("Description:"), 1, 0);
    layout->addWidget(MakeEdit(kDescriptionId), 1, 1);
    layout->addLayout(MakeOkCancel("Save"), 2, 0, 1, 2);
}

bool CDlgDatabaseNames::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(kDescriptionId), m_description);
    auto* name = Item<QLineEdit>(kNameId);
    DDX_Text(exchange, name, m_name);
    if (exchange == DataExchange::Save && !CheckTypedName(name->text(), "VDB Name")) {
        name->setFocus();
        return false;
    }
    return true;
}
