#pragma once

#include "dialogs/znr_dialog.h"

#include <QRect>

class QListWidget;

// A list without caption or frame at a given place of the screen, run modally; the toolbar's
// drop-down buttons open it.
class CListDialog : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 147;
    static constexpr int kListId = 1020;

    explicit CListDialog(QWidget* parent);

    // Runs the dialog at the screen rectangle.
    int DoModal(const QRect& rect);
    QListWidget* GetList() const { return m_list; }

    int m_selected = -1;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    QListWidget* m_list;
    QRect m_rect;
};
