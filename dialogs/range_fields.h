#pragma once

#include "core/time_value.h"
#include "shell/data_exchange.h"

class CExtDateTimeCtrl;
class QGridLayout;
class QWidget;

// The date-time fields of a range chosen within bounds: the bounds (1079, 1078) shown disabled, the
// range (1077, 1080) typed and checked against the bounds on saving.
class CRangeFields
{
public:
    static constexpr int kBoundsStartId = 1079;
    static constexpr int kBoundsEndId = 1078;
    static constexpr int kRangeStartId = 1077;
    static constexpr int kRangeEndId = 1080;

    // The controls are the parent's, laid out on two rows under the labels given.
    CRangeFields(QWidget* parent, const char* boundsLabel, const char* rangeLabel);

    QGridLayout* Layout() const { return m_layout; }
    // Gives the controls their values (shown once the dialog opens).
    void SetTimes(const CTimeValue& dataStart, const CTimeValue& dataEnd, const CTimeValue& start,
                  const CTimeValue& end);
    // Loading shows the values; saving reads all four back and checks that the range lies within the
    // bounds and ends after it starts, warning once for the first fault.
    bool Exchange(DataExchange exchange, CTimeValue& dataStart, CTimeValue& dataEnd, CTimeValue& start,
                  CTimeValue& end);

private:
    CExtDateTimeCtrl* m_boundsStart;
    CExtDateTimeCtrl* m_boundsEnd;
    CExtDateTimeCtrl* m_rangeStart;
    CExtDateTimeCtrl* m_rangeEnd;
    QGridLayout* m_layout;
};
