#pragma once

#include "shell/controls/ext_date_time_model.h"
#include "shell/data_exchange.h"

#include <QLineEdit>

// A line edit that shows one point in time as "YYYY.MM.DD - HH:MM:SS" and edits it field by field
// with the arrow and digit keys. It shows no caret; typing, pasting, mouse selection, double
// clicks and the right button do nothing, and a click selects the field under it.
class CExtDateTimeCtrl : public QLineEdit
{
    Q_OBJECT

public:
    explicit CExtDateTimeCtrl(QWidget* parent = nullptr);

    void SetTime(const CTimeValue& value);
    void GetTime(CTimeValue* out) const;
    // Shows the value; dialogs call it when they open.
    void UpdateText();
    const CExtDateTimeModel& Model() const { return m_model; }
    // Wide enough for the whole text, whose fields never change their widths.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int SelectionStart() const;
    void ShowField(int field);

    CExtDateTimeModel m_model;
};

// Loading shows `value` in the control; saving reads the control's value into it.
void DDX_DateTime(DataExchange exchange, CExtDateTimeCtrl& control, CTimeValue& value);
// True when low <= value <= high or while loading; otherwise ShowDateTimeRangeError.
bool ValidateDateTimeRange(DataExchange exchange, CExtDateTimeCtrl& control, const CTimeValue& low,
                           const CTimeValue& high, const CTimeValue& value);
// While saving: warns that the value lies outside low to high, gives the control the focus and
// answers false, so the dialog stays open. While loading it does nothing and answers true.
bool ShowDateTimeRangeError(DataExchange exchange, CExtDateTimeCtrl& control, const CTimeValue& low,
                            const CTimeValue& high, const CTimeValue& value);
