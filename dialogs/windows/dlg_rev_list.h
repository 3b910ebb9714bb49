#pragma once

#include "dialogs/znr_dialog.h"

class QTreeWidget;

// Shows the reversed source tree with the static graph's sources ticked.
class CDlgRevList : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 263;
    static constexpr int kTreeId = 1070;

    explicit CDlgRevList(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    QTreeWidget* m_tree;
};
