#pragma once

#include "dialogs/znr_dialog.h"

class CChannel;
class QListWidget;

// Lists the alarm sources of a channel, one line each, and lets the user pick one.
class CDlgAlarmSource : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 230;
    static constexpr int kListId = 1020;

    explicit CDlgAlarmSource(QWidget* parent = nullptr);

    // The opener sets the channel and may set the line; after OK the line holds the choice.
    CChannel* m_channel = nullptr;
    int m_selected = -1;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    QListWidget* m_list;
};
