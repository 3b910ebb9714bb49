/*
 * Declares a dialog that takes its channel list, mask and pane when it initialises; its button and
 * mouse handlers then act on the rows of m_list.
 */
#pragma once

#include "dialogs/znr_dialog.h"

#include <cstdint>

class CChannelsList;
class CExtListCtrl;
class QTreeWidgetItem;

// "Data windows": the channels of the active page, whose windows it shows and hides.
class CDlgWindows : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 1380;
    static constexpr int kListId = 1035;
    static constexpr int kHideAllId = 1063;
    static constexpr int kShowAllId = 1064;
    static constexpr int kChannelsId = 1066;

    explicit CDlgWindows(QWidget* parent = nullptr);

    CExtListCtrl* GetList() const { return m_list; }

protected:
    bool OnInitDialog() override;

private:
    void Refill(bool addColumns, bool cycleWindows);
    void OnToggle(QTreeWidgetItem* item, int column);
    void OnProperties(QPoint point);
    void ShowAll(bool show);
    void OnChannels();

    CChannelsList* m_channels = nullptr;
    // Category bit of the page active at opening; 0 without a channel list or for a number that
    // names no page.
    std::uint32_t m_mask = 0;
    // 1 when the right pane was active at opening, otherwise 0.
    int m_pane = 0;
    CExtListCtrl* m_list;
};
