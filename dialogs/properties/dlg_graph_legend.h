#pragma once

#include "dialogs/znr_dialog.h"
#include "platform/colorref.h"

#include <string>

// The legend of a graph window: a captionless pop-up with the channel's name, the two axes and what
// the graph's colours mean. A press or release of a mouse button outside it closes it; inside it
// stays.
class CDlgGraphLegend : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 221;
    static constexpr int kYNameId = 1106;
    static constexpr int kYUnitId = 1107;
    static constexpr int kXNameId = 1108;
    static constexpr int kXUnitId = 1109;
    static constexpr int kTitleId = 1110;
    static constexpr int kDataId = 1111;
    static constexpr int kAbsentId = 1112;
    static constexpr int kAreaId = 1113;
    static constexpr int kEmptyId = 1114;
    static constexpr int kAreaTextId = 1115;

    explicit CDlgGraphLegend(QWidget* parent = nullptr);

    std::string m_title;
    std::string m_xName;
    std::string m_xUnit;
    std::string m_yName;
    std::string m_yUnit;
    COLORREF m_dataColor = 0;
    COLORREF m_absentColor = 0;
    COLORREF m_areaColor = 0;
    COLORREF m_emptyColor = 0;
    bool m_hatchAbsent = false;
    bool m_showAreaRow = false;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CloseOutside(const QMouseEvent* event);
};
