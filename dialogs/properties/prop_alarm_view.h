#pragma once

#include "dialogs/properties/prop_color_pair_page.h"

// The alarm window's page (220 "Alarm view"): colours, face, "Bold" (1048) and the titles shown
// (1103: "No titles", "Alarm descriptions", "Subchannel names"). No window of the program uses it.
class CPropAlarmView : public CPropColorPairPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 220;

    explicit CPropAlarmView(QWidget* parent = nullptr);

    COLORREF m_background = 0xFFFFFF;
    COLORREF m_text = 0;
    int m_fontIndex = 0;
    int m_bold = 0;
    int m_titles = -1; // nothing chosen

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
