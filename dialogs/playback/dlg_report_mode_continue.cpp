/*
 * Lets the user reorder and remove a report's columns and choose its mode. The list holds one row
 * for each entry of m_events in the same order, and Move and OnRemove change both together, so a
 * row number also indexes the vector. They edit m_events at the click; the mode goes through the
 * data exchange.
 */
#include "dialogs/playback/dlg_report_mode_continue.h"

#include "dialogs/radio_exchange.h"
#include "events/src_event.h"
#include "platform/codepage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

CDlgReportModeContinue::CDlgReportModeContinue(QWidget* parent)
    : CZnrDialog(kDialogId, "Report formatting", parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->setMinimumSize(320, 200);
    columns->addWidget(m_list);
    auto* buttons = new QVBoxLayout;
    QPushButton* up = MakeButton(kUpId, "Up");
    QPushButton* down = MakeButton(kDownId, "Down");
    QPushButton* remove = MakeButton(kRemoveId, "Remove");
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addWidget(remove);
    buttons->addStretch();
    columns->addLayout(buttons);
    layout->addLayout(columns);
    auto* mode = new QGroupBox("Mode", this);
    auto* modeRow = new QHBoxLayout(mode);
    modeRow->addWidget(MakeRadio(*this, kHumanId, "Human readable"));
    modeRow->addWidget(MakeRadio(*this, kMachineId, "Machine parsed"));
    layout->addWidget(mode);
    layout->addLayout(MakeOkCancel());
    connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
}

// m_events must hold its sources, none of them null, before the dialog opens, as each is asked for
// its name here.
bool CDlgReportModeContinue::OnInitDialog()
{
    for (const CESrc* source : m_events) {
        m_list->addItem(FromCp1252(source->GetFullName(true, true, true, true, true, true)));
    }
    return CZnrDialog::OnInitDialog();
}

bool CDlgReportModeContinue::DoDataExchange(DataExchange exchange)
{
    DDX_Radio(exchange, *this, {kHumanId, kMachineId}, m_mode);
    return true;
}

void CDlgReportModeContinue::Move(int step)
{
    const int row = m_list->currentRow();
    const int target = row + step;
    // With no selection row is -1, and a step of 1 would make target 0, so row needs its own test.
    if (row < 0 || target < 0 || target >= m_list->count()) {
        return;
    }
    std::swap(m_events[std::size_t(row)], m_events[std::size_t(target)]);
    // takeItem runs first, so target counts in the shortened list: moving row 1 of three down
    // inserts at 2, now the end.
    m_list->insertItem(target, m_list->takeItem(row));
    m_list->setCurrentRow(target);
}

void CDlgReportModeContinue::OnRemove()
{
    const int row = m_list->currentRow();
    if (row < 0) {
        return;
    }
    m_events.erase(m_events.begin() + row);
    // takeItem gives the item up to the caller, so it is deleted here; the CESrc is left alone.
    delete m_list->takeItem(row);
}
