/*
 * Builds a dialog with one field for each end of a Y axis and exchanges both as doubles.
 */
#include "dialogs/properties/dlg_y_axe_range.h"

#include "dialogs/control_exchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CDlgYAxeRange::CDlgYAxeRange(QWidget* parent) : CZnrDialog(kDialogId, "Y-axe range", parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeLabel("Low (small)"), 0, 0);
    layout->addWidget(MakeEdit(kLowId), 0, 1);
    layout->addWidget(MakeLabel("High (large)"), 1, 0);
    layout->addWidget(MakeEdit(kHighId), 1, 1);
    layout->addLayout(MakeOkCancel(), 2, 0, 1, 2);
}

bool CDlgYAxeRange::DoDataExchange(DataExchange exchange)
{
    // The chain stops at the first step that returns false: m_high is not exchanged when m_low
    // fails, and DDV_NumberOrder runs only after both exchanges succeed.
    return DDX_Double(exchange, Item<QLineEdit>(kLowId), m_low) &&
           DDX_Double(exchange, Item<QLineEdit>(kHighId), m_high) &&
           DDV_NumberOrder(exchange, Item<QLineEdit>(kLowId), m_low, m_high);
}
