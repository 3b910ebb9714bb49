#pragma once

#include "dialogs/properties/event_type_selection.h"
#include "dialogs/znr_dialog.h"

class CExtListCtrl;
class IEventTypes;
class IndEventList;
class QTabBar;

// The event-type selector (135, "Selector of the events types"): the registered types by value kind
// and the ordered list of the types an indicator binds to, each with its index names.
class CEventTypeDlg : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 135;
    static constexpr int kChosenId = 1016;
    static constexpr int kTabsId = 1043;
    static constexpr int kRegisteredId = 1015;
    static constexpr int kAddId = 1017;
    static constexpr int kRemoveId = 1018;
    static constexpr int kUpId = 1022;
    static constexpr int kDownId = 1023;
    static constexpr int kEditIndexId = 1020;
    // The tab the selector opens on: "DBL".
    static constexpr int kFirstTab = 2;

    // The list is edited in place on OK; not owned.
    CEventTypeDlg(QWidget* parent, IndEventList* list, const IEventTypes& types);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    void ShowChosen(int selected);
    void ShowRegistered();
    void OnAdd();
    void OnRemove();
    void OnMove(bool up);
    void OnEditIndex();
    int ChosenRow() const;

    const IEventTypes& m_types;
    IndEventList* m_list;
    CEventTypeSelection m_selection;
    QTabBar* m_tabs;
    CExtListCtrl* m_registered;
    CExtListCtrl* m_chosen;
};
