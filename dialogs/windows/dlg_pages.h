#pragma once

#include "dialogs/znr_dialog.h"

#include <functional>

class IVdbChannelsList;
class QListWidget;

// Lists the pages in use; adds pages up to ten and deletes those the user added.
class CDlgPages : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 345;
    static constexpr int kListId = 1020;
    static constexpr int kAddId = 1365;
    static constexpr int kDeleteId = 1331;
    // The first pages are the program's own and stay.
    static constexpr int kFirstDeletable = 4;

    explicit CDlgPages(QWidget* parent = nullptr);

    // Told each page that goes, before the channel list removes it, so that a pane showing it can
    // go back to page 0.
    std::function<void(int page)> m_resetPanes;

protected:
    bool OnInitDialog() override;

private:
    void AddLine(const std::string& caption, int page);
    void EnableAdd();
    void OnSelect();
    void OnAdd();
    void OnDelete();

    IVdbChannelsList* m_channels = nullptr;
    QListWidget* m_list;
};
