/*
 * Lets the user set four counts through drop-down lists in which the row index is the count
 * itself, so no text is parsed in either direction. The exchange copies between the count members
 * and the lists. Labels, limits, ids, lists and members are matched by position, so they must keep
 * the same order.
 */
#include "dialogs/windows/conning_select_dlg.h"

#include "platform/codepage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

constexpr const char* kLabels[] = {"Shafts Number:", "Rudders Number:", "Bow Thrusters:", "Stern Thrusters:"};
constexpr int kLargest[] = {5, 4, 4, 4};

} // namespace

CConningSelectDlg::CConningSelectDlg(int shafts, int rudders, int bowThrusters, int sternThrusters,
                                     QWidget* parent)
    : CZnrDialog(kDialogId, "Select Composite Windows", parent), m_shafts(shafts), m_rudders(rudders),
      m_bowThrusters(bowThrusters), m_sternThrusters(sternThrusters)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(kListIds[i]));
        // Has to be added first: it takes row 0, which puts count n at row n.
        list->addItem("Unknown");
        for (int count = 1; count <= kLargest[i]; ++count) {
            list->addItem(QString::number(count));
        }
        m_lists[i] = list;
        form->addRow(FromCp1252(kLabels[i]), list);
    }
    layout->addLayout(form);
    layout->addLayout(MakeOkCancel());
}

bool CConningSelectDlg::DoDataExchange(DataExchange exchange)
{
    int* counts[] = {&m_shafts, &m_rudders, &m_bowThrusters, &m_sternThrusters};
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        if (exchange == DataExchange::Save) {
            *counts[i] = m_lists[i]->currentIndex();
        } else {
            const int count = *counts[i];
            // A count without a row falls back to row 0: with a limit of 4, 3 selects row 3, but 7
            // or -1 shows "Unknown".
            m_lists[i]->setCurrentIndex(count >= 1 && count <= kLargest[i] ? count : 0);
        }
    }
    return true;
}
