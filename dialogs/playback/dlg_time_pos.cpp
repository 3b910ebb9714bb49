/*
 * Shows the start and end of the data in two disabled fields and takes a playback position between
 * them. The constructor settles the three times and puts them in the fields; DoDataExchange later
 * moves only the position.
 */
#include "dialogs/playback/dlg_time_pos.h"

#include "dialogs/date_time_fields.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "shell/ruler/ruler_model.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

// The lower limit for m_position is the adjusted m_dataStart, so this relies on the header
// declaring m_dataStart first: members are initialized in declaration order. A position before the
// first record, such as the range's opening 1 ms earlier, is raised to that record.
CDlgTimePos::CDlgTimePos(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue position, QWidget* parent)
    : CZnrDialog(kDialogId, "Set current playback time", parent),
      m_dataStart(CRulerModel::FirstRecordTime(dataStart)), m_dataEnd(dataEnd),
      m_position(std::max(position, m_dataStart)), m_startField(MakeDateTimeField(this, kStartId, false)),
      m_endField(MakeDateTimeField(this, kEndId, false)),
      m_positionField(MakeDateTimeField(this, kPositionId))
{
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Start time:"), 0, 0);
    grid->addWidget(m_startField, 0, 1);
    grid->addWidget(MakeLabel("End time:"), 1, 0);
    grid->addWidget(m_endField, 1, 1);
    grid->addWidget(MakeLabel("Position:"), 2, 0);
    grid->addWidget(m_positionField, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
    m_startField->SetTime(m_dataStart);
    m_endField->SetTime(m_dataEnd);
    m_positionField->SetTime(m_position);
}

bool CDlgTimePos::OnInitDialog()
{
    for (CExtDateTimeCtrl* field : {m_startField, m_endField, m_positionField}) {
        field->UpdateText();
    }
    return CZnrDialog::OnInitDialog();
}

// Start and end stay as constructed and serve as the limits here.
bool CDlgTimePos::DoDataExchange(DataExchange exchange)
{
    return DDX_DateTimeInRange(exchange, *m_positionField, m_position, m_dataStart, m_dataEnd);
}
