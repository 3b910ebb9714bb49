#include "dialogs/windows/dlg_page_new.h"

#include "dialogs/typed_name.h"
#include "platform/message_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgPageNew::CDlgPageNew(QWidget* parent) : CZnrDialog(kDialogId, "New page", parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel("New page title:"));
    layout->addWidget(MakeEdit(kTitleId, kMaxTitle));
    layout->addLayout(MakeOkCancel());
}

bool CDlgPageNew::DoDataExchange(DataExchange exchange)
{
    auto* edit = Item<QLineEdit>(kTitleId);
    DDX_Text(exchange, edit, m_title);
    if (exchange != DataExchange::Save) {
        return true;
    }
    if (m_title.size() > std::size_t(kMaxTitle)) {
        AppMessageBox("A page title takes at most 32 characters.", MessageIcon::Warning);
    } else if (CheckTypedName(edit->text(), "page title")) {
        return true;
    }
    edit->setFocus();
    return false;
}
