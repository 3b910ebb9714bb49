/*
 * Asks for one whole number, which the exchange checks against kLowest and kHighest before it
 * reaches m_size.
 */
#include "dialogs/properties/dlg_buff_size.h"

#include "dialogs/control_exchange.h"
#include "platform/codepage.h"

#include <QLineEdit>
#include <QVBoxLayout>

CDlgBuffSize::CDlgBuffSize(std::string title, QWidget* parent)
    : CZnrDialog(kDialogId, "Strings buffer size", parent), m_title(std::move(title))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeEdit(kSizeId));
    layout->addLayout(MakeOkCancel());
}

bool CDlgBuffSize::OnInitDialog()
{
    CZnrDialog::OnInitDialog();
    // An empty title keeps the caption given to the constructor; any other is converted from code
    // page 1252.
    if (!m_title.empty()) {
        setWindowTitle(FromCp1252(m_title));
    }
    return true;
}

bool CDlgBuffSize::DoDataExchange(DataExchange exchange)
{
    return DDX_Int(exchange, Item<QLineEdit>(kSizeId), m_size, kLowest, kHighest);
}
