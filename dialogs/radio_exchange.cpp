#include "dialogs/radio_exchange.h"

#include "dialogs/znr_dialog.h"
#include "platform/codepage.h"

#include <QRadioButton>

QRadioButton* MakeRadio(CZnrDialog& dialog, int id, const char* text)
{
    auto* button = new QRadioButton(FromCp1252(text), &dialog);
    button->setObjectName(QString::number(id));
    return button;
}

void DDX_Radio(DataExchange exchange, const CZnrDialog& dialog, std::initializer_list<int> ids, int& value)
{
    int index = 0;
    if (exchange == DataExchange::Save) {
        value = -1;
    }
    for (const int id : ids) {
        auto* button = dialog.Item<QRadioButton>(id);
        if (exchange == DataExchange::Save && button && button->isChecked()) {
            value = index;
        } else if (exchange == DataExchange::Load && button) {
            // Unchecking needs the group's exclusivity lifted.
            button->setAutoExclusive(false);
            button->setChecked(index == value);
            button->setAutoExclusive(true);
        }
        ++index;
    }
}
