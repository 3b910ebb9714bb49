#pragma once

#include "dialogs/znr_dialog.h"

#include <cstdint>

class CChannelsList;
class QListWidget;

// "Select channels for current page": moves channels on and off the active page of the active pane.
class CDlgWndEdit : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 1381;
    static constexpr int kSelectedId = 1381;
    static constexpr int kAvailableId = 1380;
    static constexpr int kAddId = 1365;
    static constexpr int kRemoveId = 1366;
    static constexpr int kDefaultsId = 1367;

    explicit CDlgWndEdit(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QListWidget* MakeBox(int id);
    void FillAvailable();
    // Moves the selected lines of one box to the other, the last selected first.
    static void Move(QListWidget& from, QListWidget& to);
    void OnRestoreDefaults();

    CChannelsList* m_channels = nullptr;
    int m_page = 0;
    QListWidget* m_selected;
    QListWidget* m_available;
};
