#pragma once

#include "core/time_value.h"
#include "dialogs/znr_dialog.h"

class CExtDateTimeCtrl;
class CTimeIndexTable;

// Exports the recorder data of a time range of the open VDB into a new folder.
class CDlgDatabaseExport : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 222;

    // What the range check found.
    enum RangeCheck : int
    {
        kRangeOk,
        kFromIncorrect, // the export starts before the database
        kToIncorrect,   // the export ends after the database
        kFromOutside,   // the export's start lies in no minute of the time index
        kToOutside,     // the export's end lies in no minute of the time index
    };
    // A checked range: widened to whole minutes of the time index, and a time inside its first and its
    // last minute.
    struct Range
    {
        CTimeValue from; // the first minute's begin
        CTimeValue to;   // the last minute's end
        CTimeValue first;
        CTimeValue last;
    };
    // Checks the export range against the database's and finds its minutes: the export's start counts
    // 1 ms later and its end 1 ms earlier, so that an end on a minute's border takes no further minute.
    static RangeCheck CheckRange(CTimeValue databaseFrom, CTimeValue databaseTo, CTimeValue from,
                                 CTimeValue to, const CTimeIndexTable* table, Range& range);

    CDlgDatabaseExport(CTimeValue dataStart, CTimeValue dataEnd, QWidget* parent = nullptr);

    std::string m_name;     // 1101
    std::string m_location; // 1037
    // After OK: the folder the data went to.
    std::string m_target;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    CExtDateTimeCtrl* MakeTime(int id);

    CExtDateTimeCtrl* m_exportTo;
    CExtDateTimeCtrl* m_exportFrom;
    CExtDateTimeCtrl* m_databaseFrom;
    CExtDateTimeCtrl* m_databaseTo;
};
