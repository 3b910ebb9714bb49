#pragma once

#include "dialogs/znr_dialog.h"

#include <vector>

class CESrc;
class QListWidget;

// "Report formatting": the report's columns in order, and its mode.
class CDlgReportModeContinue : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 243;
    static constexpr int kListId = 1035;
    static constexpr int kUpId = 1182;
    static constexpr int kDownId = 1218;
    static constexpr int kRemoveId = 1011;
    static constexpr int kHumanId = 1119;
    static constexpr int kMachineId = 1037;

    explicit CDlgReportModeContinue(QWidget* parent = nullptr);

    std::vector<CESrc*> m_events;
    // 0 "Human readable", 1 "Machine parsed", -1 neither.
    int m_mode = -1;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    // Moves the selected column one place (-1 towards the head, 1 towards the tail).
    void Move(int step);
    void OnRemove();

    QListWidget* m_list;
};
