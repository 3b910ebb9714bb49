/*
 * Lays out four date-time fields in two rows, the bounds above and the range below, and exchanges
 * them with a dialog's values. SetTimes must come before the first load, because loading only
 * shows the times the controls already hold and does not look at the arguments. Saving writes into
 * those arguments.
 */
#include "dialogs/range_fields.h"

#include "dialogs/date_time_fields.h"
#include "platform/codepage.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QGridLayout>
#include <QLabel>

// The layout is created without a parent, so the caller must add it to a widget's layout through
// Layout().
CRangeFields::CRangeFields(QWidget* parent, const char* boundsLabel, const char* rangeLabel)
    : m_boundsStart(MakeDateTimeField(parent, kBoundsStartId, false)),
      m_boundsEnd(MakeDateTimeField(parent, kBoundsEndId, false)),
      m_rangeStart(MakeDateTimeField(parent, kRangeStartId, true)),
      m_rangeEnd(MakeDateTimeField(parent, kRangeEndId, true)), m_layout(new QGridLayout)
{
    m_layout->addWidget(new QLabel(FromCp1252(boundsLabel), parent), 0, 0);
    m_layout->addWidget(m_boundsStart, 0, 1);
    m_layout->addWidget(m_boundsEnd, 0, 2);
    m_layout->addWidget(new QLabel(FromCp1252(rangeLabel), parent), 1, 0);
    m_layout->addWidget(m_rangeStart, 1, 1);
    m_layout->addWidget(m_rangeEnd, 1, 2);
}

void CRangeFields::SetTimes(const CTimeValue& dataStart, const CTimeValue& dataEnd, const CTimeValue& start,
                            const CTimeValue& end)
{
    m_boundsStart->SetTime(dataStart);
    m_boundsEnd->SetTime(dataEnd);
    m_rangeStart->SetTime(start);
    m_rangeEnd->SetTime(end);
}

bool CRangeFields::Exchange(DataExchange exchange, CTimeValue& dataStart, CTimeValue& dataEnd,
                            CTimeValue& start, CTimeValue& end)
{
    if (exchange == DataExchange::Load) {
        for (CExtDateTimeCtrl* field : {m_boundsStart, m_boundsEnd, m_rangeStart, m_rangeEnd}) {
            field->UpdateText();
        }
        return true;
    }
    // The bounds are read first because both range checks below compare against them.
    DDX_DateTime(exchange, *m_boundsStart, dataStart);
    DDX_DateTime(exchange, *m_boundsEnd, dataEnd);
    return DDX_DateTimeInRange(exchange, *m_rangeStart, start, dataStart, dataEnd) &&
           DDX_DateTimeInRange(exchange, *m_rangeEnd, end, dataStart, dataEnd) &&
           DDV_RangeOrder(exchange, *m_rangeStart, start, end);
}
