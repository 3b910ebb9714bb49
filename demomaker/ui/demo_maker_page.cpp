#include "demomaker/ui/demo_maker_page.h"

#include "core/izennorith.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "platform/codepage.h"

CDemoMakerPage::CDemoMakerPage(int dialogId, const char* caption, IZennorith* root, CModuleDemoMaker* module)
    : m_root(root), m_module(module), m_vdbList(root ? root->GetVdbList() : nullptr), m_dialogId(dialogId)
{
    setObjectName(QString::number(dialogId));
    setWindowTitle(FromCp1252(caption));
}

QWidget* CDemoMakerPage::GetDlgItem(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

CDemoMakerPrSheet* CDemoMakerPage::Sheet() const
{
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* sheet = qobject_cast<CDemoMakerPrSheet*>(parent)) {
            return sheet;
        }
    }
    return nullptr;
}
