#pragma once

#include "dialogs/properties/prop_view_page.h"

// A picture window's page (189 "Picture view"): the picture size, width (1060) and height (1061),
// each 32 to 4096. No window of the program uses it, so the size is stored nowhere.
class CPropPictureView : public CPropViewPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 189;

    explicit CPropPictureView(QWidget* parent = nullptr);

    int m_width = 0;
    int m_height = 0;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
