/*
 * Offers six independent check boxes and copies them to and from integer members. The order on
 * screen differs from the order of the ids, so each box is tied to its member by id and not by
 * position.
 */
#include "dialogs/properties/dlg_layer.h"

#include <QCheckBox>
#include <QVBoxLayout>

CDlgLayer::CDlgLayer(QWidget* parent) : CZnrDialog(kDialogId, "Layer properties", parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeCheck(kBorderId, "Border"));
    layout->addWidget(MakeCheck(kXLabelsId, "X-axis labels"));
    layout->addWidget(MakeCheck(kLeftLabelsId, "Left Y-axis labels"));
    layout->addWidget(MakeCheck(kRightLabelsId, "Right Y-axis labels"));
    layout->addWidget(MakeCheck(kXGridId, "X-grid lines"));
    layout->addWidget(MakeCheck(kYGridId, "Y-grid lines"));
    layout->addLayout(MakeOkCancel());
}

bool CDlgLayer::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, Item<QCheckBox>(kBorderId), m_border);
    DDX_Check(exchange, Item<QCheckBox>(kXLabelsId), m_xLabels);
    DDX_Check(exchange, Item<QCheckBox>(kLeftLabelsId), m_leftLabels);
    DDX_Check(exchange, Item<QCheckBox>(kRightLabelsId), m_rightLabels);
    DDX_Check(exchange, Item<QCheckBox>(kXGridId), m_xGrid);
    DDX_Check(exchange, Item<QCheckBox>(kYGridId), m_yGrid);
    // A check box has no invalid state, so the exchange has nothing to refuse and reports success
    // each time.
    return true;
}
