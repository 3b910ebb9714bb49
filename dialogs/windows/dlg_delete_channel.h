#pragma once

#include "dialogs/znr_dialog.h"

#include <vector>

class CChannel;
class QListWidget;

// "Delete channel": chooses among the channels made by hand those the application removes.
class CDlgDeleteChannel : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 306;
    static constexpr int kListId = 1295;

    explicit CDlgDeleteChannel(QWidget* parent = nullptr);

    // The selected channels, in list order.
    std::vector<CChannel*> m_channels;

protected:
    bool OnInitDialog() override;

private:
    void OnSelectionChanged();

    QListWidget* m_list;
};
