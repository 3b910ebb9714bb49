#pragma once

#include "dialogs/properties/event_index_selection.h"
#include "dialogs/znr_dialog.h"

#include <string>

class QListWidget;

// The event-index selector (335, "Selector of the event indexes"): edits the index names of one
// chosen event type as an ordered list.
class CEventIndexDlg : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 335;
    static constexpr int kPredefinedId = 1019;
    static constexpr int kNameId = 1066;
    static constexpr int kChosenId = 1067;
    static constexpr int kAddId = 1017;
    static constexpr int kRemoveId = 1018;
    static constexpr int kUpId = 1022;
    static constexpr int kDownId = 1023;

    explicit CEventIndexDlg(QWidget* parent);

    // The comma-separated names, before opening and after OK.
    void SetIndexText(const std::string& text) { m_indexText = text; }
    const std::string& GetIndexText() const { return m_indexText; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    void ShowRows(int selected);
    void OnAdd();
    void OnRemove();
    void OnMove(bool up);

    QListWidget* m_chosen;
    CEventIndexSelection m_selection;
    std::string m_indexText;
};
