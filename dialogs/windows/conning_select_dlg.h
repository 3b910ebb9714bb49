#pragma once

#include "dialogs/znr_dialog.h"

#include <array>

class QComboBox;

// The composite display's counts of shafts, rudders, bow and stern thrusters; 0 is "Unknown".
class CConningSelectDlg : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 336;
    // The lists of the four counts, in the order of the counts.
    static constexpr std::array<int, 4> kListIds = {1369, 1050, 1051, 1052};

    CConningSelectDlg(int shafts, int rudders, int bowThrusters, int sternThrusters,
                      QWidget* parent = nullptr);

    // After OK each holds its list's choice.
    int m_shafts;
    int m_rudders;
    int m_bowThrusters;
    int m_sternThrusters;

protected:
    bool DoDataExchange(DataExchange exchange) override;

private:
    std::array<QComboBox*, 4> m_lists{};
};
