#pragma once

#include "dialogs/znr_dialog.h"

#include <string>

// Asks for the title of a new page.
class CDlgPageNew : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 346;
    static constexpr int kTitleId = 1036;
    static constexpr int kMaxTitle = 32;

    explicit CDlgPageNew(QWidget* parent = nullptr);

    std::string m_title;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
