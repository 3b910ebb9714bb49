/*
 * Asks for a page title and stores it in m_title only once it has passed the name check and the
 * length limit.
 */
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
    if (exchange != DataExchange::Save) {
        DDX_Text(exchange, edit, m_title);
        return true;
    }
    std::string title;
    if (TakeTypedName(edit->text(), "page title", title)) {
        // The size is that of the converted string, in bytes: 32 is accepted, 33 is refused.
        if (title.size() <= std::size_t(kMaxTitle)) {
            m_title = title;
            return true;
        }
        AppMessageBox("A page title takes at most 32 characters.", MessageIcon::Warning);
    }
    // Both refusals end here, with m_title unchanged and the cursor back in the edit.
    edit->setFocus();
    return false;
}
