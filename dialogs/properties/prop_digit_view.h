#pragma once

#include "dialogs/properties/channel_prop_values.h"
#include "dialogs/properties/prop_color_pair_page.h"

// The instrument windows' page (219 "Digit views"): colours, face and "Bold" (1047).
class CPropDigitView : public CPropColorPairPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 219;

    explicit CPropDigitView(QWidget* parent = nullptr);

    DigitPageValues m_values;

protected:
    CPropDigitView(int pageId, const char* caption, QWidget* parent);

    bool DoDataExchange(DataExchange exchange) override;
};
