#pragma once

#include "dialogs/znr_dialog.h"

// The axis and grid options of one layer of a multi-trace graph, each 0 or 1.
class CDlgLayer : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 255;
    static constexpr int kBorderId = 1242;
    static constexpr int kYGridId = 1243;
    static constexpr int kXGridId = 1244;
    static constexpr int kLeftLabelsId = 1245;
    static constexpr int kRightLabelsId = 1246;
    static constexpr int kXLabelsId = 1247;

    explicit CDlgLayer(QWidget* parent = nullptr);

    int m_border = 0;
    int m_xLabels = 0;
    int m_leftLabels = 0;
    int m_rightLabels = 0;
    int m_xGrid = 0;
    int m_yGrid = 0;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
