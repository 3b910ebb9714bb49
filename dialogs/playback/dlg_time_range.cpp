/*
 * Asks for the visible interval, with the data's bounds in two disabled fields above the two that
 * can be edited. The bounds are used as they are passed in, and the result stays in m_visibleStart
 * and m_visibleEnd for the caller to read after OK.
 */
#include "dialogs/playback/dlg_time_range.h"

#include "dialogs/date_time_fields.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

CDlgTimeRange::CDlgTimeRange(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                             CTimeValue visibleEnd, QWidget* parent)
    : CZnrDialog(kDialogId, "Set visible time interval", parent), m_dataStart(dataStart), m_dataEnd(dataEnd),
      m_visibleStart(visibleStart), m_visibleEnd(visibleEnd),
      m_minBoundField(MakeDateTimeField(this, kMinBoundId, false)),
      m_maxBoundField(MakeDateTimeField(this, kMaxBoundId, false)),
      m_minField(MakeDateTimeField(this, kMinId)), m_maxField(MakeDateTimeField(this, kMaxId))
{
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Min Bound:"), 0, 0);
    grid->addWidget(m_minBoundField, 0, 1);
    grid->addWidget(MakeLabel("Max Bound:"), 1, 0);
    grid->addWidget(m_maxBoundField, 1, 1);
    grid->addWidget(MakeLabel("Min:"), 2, 0);
    grid->addWidget(m_minField, 2, 1);
    grid->addWidget(MakeLabel("Max:"), 3, 0);
    grid->addWidget(m_maxField, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
    m_minBoundField->SetTime(m_dataStart);
    m_maxBoundField->SetTime(m_dataEnd);
    m_minField->SetTime(m_visibleStart);
    m_maxField->SetTime(m_visibleEnd);
}

bool CDlgTimeRange::OnInitDialog()
{
    for (CExtDateTimeCtrl* field : {m_minBoundField, m_maxBoundField, m_minField, m_maxField}) {
        field->UpdateText();
    }
    return CZnrDialog::OnInitDialog();
}

// The chain stops at the first failure, so the two ends are compared only after each has passed
// its own check against the data. With data from 10:00 to 11:00, a Min of 10:50 and a Max of 10:20
// both pass alone and are left for DDV_RangeOrder to judge.
bool CDlgTimeRange::DoDataExchange(DataExchange exchange)
{
    return DDX_DateTimeInRange(exchange, *m_minField, m_visibleStart, m_dataStart, m_dataEnd) &&
           DDX_DateTimeInRange(exchange, *m_maxField, m_visibleEnd, m_dataStart, m_dataEnd) &&
           DDV_RangeOrder(exchange, *m_minField, m_visibleStart, m_visibleEnd);
}
