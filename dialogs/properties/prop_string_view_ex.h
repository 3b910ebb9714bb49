#pragma once

#include "dialogs/properties/prop_digit_view.h"

// The strings window's page (261 "String View"): the digit page's fields and the maximum string size
// (1267 with its spin 1038, 5 to 100), which a text-file channel keeps.
class CPropStringViewEx : public CPropDigitView
{
    Q_OBJECT

public:
    static constexpr int kPageId = 261;

    explicit CPropStringViewEx(QWidget* parent = nullptr);

    int m_maxStringSize = 0;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
