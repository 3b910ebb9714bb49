/*
 * Adds a string size field above the digit page's controls and exchanges it after that page's own
 * values.
 */
#include "dialogs/properties/prop_string_view_ex.h"

#include "dialogs/control_exchange.h"
#include "shell/controls/spin_button_ctrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPropStringViewEx::CPropStringViewEx(QWidget* parent) : CPropDigitView(kPageId, "String View", parent)
{
    auto* row = new QHBoxLayout;
    QLineEdit* size = MakeEdit(1267);
    row->addWidget(MakeLabel("Max string size"));
    row->addWidget(size);
    row->addWidget(MakeSpin(1038, size, 5, 100));
    row->addStretch();
    // The cast relies on the base constructor having installed a QVBoxLayout; index 0 puts the row
    // on top.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, row);
}

bool CPropStringViewEx::DoDataExchange(DataExchange exchange)
{
    return CPropDigitView::DoDataExchange(exchange) &&
           DDX_Int(exchange, Item<QLineEdit>(1267), m_maxStringSize, 5, 100);
}
