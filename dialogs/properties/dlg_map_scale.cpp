/*
 * Builds a dialog that picks a map range from a fixed list and moves the chosen position, not its
 * text, between the combo box and m_index.
 */
#include "dialogs/properties/dlg_map_scale.h"

#include "dialogs/control_exchange.h"

#include <QComboBox>
#include <QVBoxLayout>

CDlgMapScale::CDlgMapScale(QWidget* parent) : CZnrDialog(kDialogId, "Range", parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* list = new QComboBox(this);
    list->setObjectName(QString::number(kListId));
    // "0.5 mile " keeps its trailing blank.
    list->addItems({"0.1 mile", "0.2 mile", "0.5 mile ", "1 mile", "2 miles", "5 miles", "10 miles",
                    "20 miles", "40 miles"});
    layout->addWidget(list);
    layout->addLayout(MakeOkCancel());
}

bool CDlgMapScale::DoDataExchange(DataExchange exchange)
{
    // The value is a position in the list built above, so 2 means "0.5 mile " and reordering the
    // items changes what a kept index means.
    DDX_CBIndex(exchange, Item<QComboBox>(kListId), m_index);
    return true;
}
