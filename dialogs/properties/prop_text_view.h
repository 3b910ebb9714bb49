#pragma once

#include "dialogs/properties/channel_prop_values.h"
#include "dialogs/properties/prop_color_pair_page.h"

// The text and message windows' page (188 "Text view"): buffer size (1057, 10 to 1000000 strings),
// font size (1068 with its spin 1069, 1 to 9), colours and face.
class CPropTextView : public CPropColorPairPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 188;

    explicit CPropTextView(QWidget* parent = nullptr);

    TextPageValues m_values;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
