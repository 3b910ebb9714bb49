#pragma once

#include "dialogs/windows/dlg_export_base.h"

class CCheckedSourceTree;
class QPushButton;
class QTreeWidgetItem;

// Chooses any number of recorded-sentence sources by their ticks, a range and the text options for
// exporting events as text.
class CDlgExportNmea2 : public CDlgExportBase
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 262;
    static constexpr int kDateTimeId = 1075;
    static constexpr int kDollarId = 1269;
    static constexpr int kChecksumId = 1270;
    static constexpr int kTimeOffsetId = 1271;
    static constexpr int kClearId = 1275;

    CDlgExportNmea2(const CTimeValue& dataStart, const CTimeValue& dataEnd, const CTimeValue& visibleStart,
                    const CTimeValue& visibleEnd, QWidget* parent = nullptr);

    // The separator matters only with a column besides the sentence: date/time, main/sub or time
    // offset; commas are replaced only then and only when they do not separate the fields.
    struct Enabling
    {
        bool separator;
        bool replaceCommas;
    };
    static Enabling OptionsEnabling(int dateTime, int channelColumns, int timeOffset, int separator);

    int m_dateTime = 0;
    int m_dollar = 0;
    int m_checksum = 0;
    int m_timeOffset = 0;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void ApplyRules();
    void OnListChanged(bool hasSelection);

    CCheckedSourceTree* m_sources;
    QCheckBox* m_dateTimeBox;
    QCheckBox* m_dollarBox;
    QCheckBox* m_checksumBox;
    QCheckBox* m_timeOffsetBox;
    QPushButton* m_clear;
    // The tick a pressed row had, to tell a click on the box from one elsewhere on the row.
    QTreeWidgetItem* m_pressed = nullptr;
    Qt::CheckState m_pressedState = Qt::Unchecked;
};
