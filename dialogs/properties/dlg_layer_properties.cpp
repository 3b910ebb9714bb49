/*
 * Lays out one row per layer, with a control id formed by adding the layer's index to a first id.
 * The exchange walks the same indices, so the layout and the members stay in step.
 */
#include "dialogs/properties/dlg_layer_properties.h"

#include "dialogs/control_exchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

std::string LayerName(int layer)
{
    // Layers 0 and 1 become "Layer A" and "Layer B"; numbering starts after them, so 2 gives
    // "Layer 1" and 10 gives "Layer 9".
    return layer < 2 ? std::string("Layer ") + char('A' + layer) : "Layer " + std::to_string(layer - 1);
}

} // namespace

CDlgLayerProperties::CDlgLayerProperties(QWidget* parent) : CZnrDialog(kDialogId, "Layer properties", parent)
{
    auto* layout = new QGridLayout(this);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        layout->addWidget(MakeLabel(LayerName(layer).c_str()), layer, 0);
        // Radio buttons with the same parent exclude each other in Qt, so choosing one row clears
        // the others without a button group.
        auto* xLabel = new QRadioButton(QStringLiteral("X  label"), this);
        xLabel->setObjectName(QString::number(kFirstXLabelId + layer));
        layout->addWidget(xLabel, layer, 1);
        layout->addWidget(MakeCheck(kFirstYLabelId + layer, "Y label"), layer, 2);
    }
    layout->addLayout(MakeOkCancel(), kLayerCount, 0, 1, 3);
}

bool CDlgLayerProperties::DoDataExchange(DataExchange exchange)
{
    std::vector<QAbstractButton*> xLabels;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        xLabels.push_back(Item<QRadioButton>(kFirstXLabelId + layer));
    }
    // The buttons are passed in layer order, so a button's place in the list is the layer number.
    DDX_Radio(exchange, xLabels, m_xLabelLayer);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        DDX_Check(exchange, Item<QCheckBox>(kFirstYLabelId + layer), m_yLabels[std::size_t(layer)]);
    }
    return true;
}
