#pragma once

#include "dialogs/znr_dialog.h"

#include <QRect>

// A one-line edit without caption or frame over a given rectangle, run modally.
class CDlgQuickEdit : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 159;
    static constexpr int kEditId = 1036;

    explicit CDlgQuickEdit(QWidget* parent);

    int DoModal(const QRect& rect);

    // The edited text after OK.
    std::string m_text;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    QRect m_rect;
};
