#include "dialogs/range_fields.h"

#include "platform/codepage.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QGridLayout>
#include <QLabel>

namespace {

CExtDateTimeCtrl* MakeField(QWidget* parent, int id, bool enabled)
{
    auto* field = new CExtDateTimeCtrl(parent);
    field->setObjectName(QString::number(id));
    field->setEnabled(enabled);
    return field;
}

} // namespace

CRangeFields::CRangeFields(QWidget* parent, const char* boundsLabel, const char* rangeLabel)
    : m_boundsStart(MakeField(parent, kBoundsStartId, false)),
      m_boundsEnd(MakeField(parent, kBoundsEndId, false)),
      m_rangeStart(MakeField(parent, kRangeStartId, true)), m_rangeEnd(MakeField(parent, kRangeEndId, true)),
      m_layout(new QGridLayout)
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
    DDX_DateTime(exchange, *m_boundsStart, dataStart);
    DDX_DateTime(exchange, *m_boundsEnd, dataEnd);
    DDX_DateTime(exchange, *m_rangeStart, start);
    if (!ValidateDateTimeRange(exchange, *m_rangeStart, dataStart, dataEnd, start)) {
        return false;
    }
    DDX_DateTime(exchange, *m_rangeEnd, end);
    return ValidateDateTimeRange(exchange, *m_rangeEnd, dataStart, dataEnd, end);
}
