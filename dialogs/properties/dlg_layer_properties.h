#pragma once

#include "dialogs/znr_dialog.h"

#include <array>

// A table of the eleven layers "Layer A", "Layer B", "Layer 1" to "Layer 9": the one layer that
// carries the X labels (-1 for none) and, per layer, whether it carries Y labels.
class CDlgLayerProperties : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 254;
    static constexpr int kLayerCount = 11;
    static constexpr int kFirstXLabelId = 1037;
    static constexpr int kFirstYLabelId = 1241;

    explicit CDlgLayerProperties(QWidget* parent = nullptr);

    int m_xLabelLayer = -1;
    std::array<int, kLayerCount> m_yLabels{};

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
