#pragma once

#include "dialogs/znr_dialog.h"

#include <string>

// The buffer size of a text or graph window, 5 to 1000000 values. A title given replaces the
// caption.
class CDlgBuffSize : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 183;
    static constexpr int kSizeId = 1036;
    static constexpr int kLowest = 5;
    static constexpr int kHighest = 1000000;

    explicit CDlgBuffSize(std::string title, QWidget* parent = nullptr);

    int m_size = 100;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    std::string m_title;
};
