/*
 * Edits a VDB's name and description and keeps names distinct. Saving takes the description first,
 * then accepts the name only after TakeTypedName and a walk over the VDB list. When an existing
 * VDB is renamed, m_renamed must be set beforehand, or its own unchanged name counts as taken.
 */
#include "dialogs/store/dlg_database_names.h"

#include "core/izennorith.h"
#include "dialogs/typed_name.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Compares Unicode text made from CP1252, so letters beyond ASCII, such as É and é, match in any
// case too.
bool SameName(const std::string& a, const std::string& b)
{
    return FromCp1252(a).compare(FromCp1252(b), Qt::CaseInsensitive) == 0;
}

// Whether a VDB other than `renamed` has the name.
bool NameTaken(const std::string& name, VdbPosition renamed)
{
    IZennorith* root = GetZennorith();
    const IVdbList* vdbs = root ? root->GetVdbList() : nullptr;
    // Without a list no name is taken; with `renamed` null no row is exempt.
    for (VdbPosition other = vdbs ? vdbs->GetHeadPosition() : nullptr; other; vdbs->GetNext(other)) {
        if (other != renamed && SameName(other->name, name)) {
            return true;
        }
    }
    return false;
}

} // namespace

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
    if (exchange == DataExchange::Load) {
        DDX_Text(exchange, name, m_name);
        return true;
    }
    std::string taken;
    // m_name changes only after both checks, while the description is already stored when the name
    // is refused.
    if (!TakeTypedName(name->text(), "VDB Name", taken)) {
        name->setFocus();
        return false;
    }
    if (NameTaken(taken, m_renamed)) {
        AppMessageBox("The database with this name already exists!", MessageIcon::Error);
        name->setFocus();
        return false;
    }
    m_name = taken;
    return true;
}
