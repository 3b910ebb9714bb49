/*
 * Makes a dialog's radio buttons and exchanges a group of them as one index, looking the buttons
 * up by identifier. The order of the identifiers decides the value: with {10, 11, 12}, button 11
 * is 1.
 */
#include "dialogs/radio_exchange.h"

#include "dialogs/control_exchange.h"
#include "dialogs/znr_dialog.h"
#include "platform/codepage.h"

#include <QRadioButton>
#include <vector>

QRadioButton* MakeRadio(CZnrDialog& dialog, int id, const char* text)
{
    auto* button = new QRadioButton(FromCp1252(text), &dialog);
    button->setObjectName(QString::number(id));
    return button;
}

void DDX_Radio(DataExchange exchange, const CZnrDialog& dialog, std::initializer_list<int> ids, int& value)
{
    std::vector<QAbstractButton*> group;
    for (const int id : ids) {
        group.push_back(dialog.Item<QRadioButton>(id));
    }
    DDX_Radio(exchange, group, value);
}
