/*
 * Lets the user choose a time range, a name and a location, and copies the recorder data of that
 * range into a folder that must not exist yet. The constructor fills both pairs of time fields
 * from the same two times, so the export starts out covering the whole recording. OnOK then checks
 * location, name, target folder and range, asks for confirmation and calls the VDB list. Each
 * refusal returns with the dialog still open; m_target is set only after that call has succeeded.
 */
#include "dialogs/store/dlg_database_export.h"

#include "core/directory_text.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "dialogs/date_time_fields.h"
#include "dialogs/store/folder_checks.h"
#include "dialogs/store_writes.h"
#include "dialogs/typed_name.h"
#include "dialogs/typed_place.h"
#include "events/time_index_table.h"
#include "platform/message_box.h"
#include "platform/staged_folder.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace {

constexpr int kExportToId = 1080;
constexpr int kExportFromId = 1081;
constexpr int kDatabaseFromId = 1079;
constexpr int kDatabaseToId = 1078;
constexpr int kBrowseId = 1102;
constexpr int kNameId = 1101;
constexpr int kLocationId = 1037;
constexpr int kAdvancedId = 5;

// Writes the year first and drops the milliseconds, for example 2024.03.05 - 07:08:09.
std::string DayAndTime(CTimeValue t)
{
    return StringFormat("%02d.%02d.%02d - %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                        t.GetMinute(), t.GetSecond());
}

// `end` is the word From or To, put into the sentence as it stands.
std::string OutsideRecording(const char* end, CTimeValue time, CTimeValue recordingFrom,
                             CTimeValue recordingTo)
{
    return std::string("The export ") + end + " " + DayAndTime(time) +
           " lies outside the recording, which runs from " + DayAndTime(recordingFrom) + " to " +
           DayAndTime(recordingTo) + ".";
}

// The export makes its own folder: one that is there already is no place for it, and one the system
// will not make is refused before anything is asked. What is made to find out goes again at once.
bool MayMakeExportFolder(const std::string& target)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing. The error code keeps a failed query from throwing.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
        AppMessageBox("The folder \"" + target +
                      "\" already exists.\nAn export goes into a new folder: choose another VDB name or "
                      "location.");
        return false;
    }
    std::string cause;
    // The staged folder is a temporary that ends with this condition, so the trial is over before
    // the function returns. `cause` is declared outside because it is read after that.
    if (!CStagedFolder(target).Make(cause)) {
        AppMessageBox("Unable to create the folder \"" + target + "\": " + cause);
        return false;
    }
    return true;
}

} // namespace

// Moves both ends inwards by 1 ms, looks each up in the time index and returns the bounds of the
// minutes found. For 10:00:00.000 to 10:05:00.000 the times looked up are 10:00:00.001 and
// 10:04:59.999, so with one-minute entries the range runs from 10:00 to 10:05, without the minute
// that begins at 10:05. `range` is complete only on kRangeOk; the other results leave it partly
// filled.
CDlgDatabaseExport::RangeCheck CDlgDatabaseExport::CheckRange(CTimeValue databaseFrom, CTimeValue databaseTo,
                                                              CTimeValue from, CTimeValue to,
                                                              const CTimeIndexTable* table, Range& range)
{
    const CTimeValue ms = CTimeValue::FromMilliseconds(std::int64_t(1));
    range.first = from + ms;
    // Compares the moved start, so a From up to 1 ms before the database's still passes, while To
    // is compared as given.
    if (databaseFrom > range.first) {
        return kFromIncorrect;
    }
    if (databaseTo < to) {
        return kToIncorrect;
    }
    // A To on a minute's border ends the minute before it, and equal ends keep From's minute; a To
    // before From is left to the order check.
    range.last = to < from ? to : std::max(to - ms, range.first);
    std::uint32_t key = 0;
    CTimeValue begin;
    CTimeValue end;
    // A missing table is reported like a time that lies in no minute. Only the begin is kept from
    // this lookup and only the end from the next one.
    if (!table || !table->LocateIndex(range.first, key, range.from, end)) {
        return kFromOutside;
    }
    if (!table->LocateIndex(range.last, key, begin, range.to)) {
        return kToOutside;
    }
    return kRangeOk;
}

CDlgDatabaseExport::CDlgDatabaseExport(CTimeValue dataStart, CTimeValue dataEnd, QWidget* parent)
    : CZnrDialog(kDialogId, "Export", parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* exportGroup = new QGroupBox("Time range for Export Database", this);
    auto* exportGrid = new QGridLayout(exportGroup);
    m_exportFrom = MakeTime(kExportFromId);
    m_exportTo = MakeTime(kExportToId);
    exportGrid->addWidget(MakeLabel("From:"), 0, 0);
    exportGrid->addWidget(m_exportFrom, 0, 1);
    exportGrid->addWidget(MakeLabel("To:"), 1, 0);
    exportGrid->addWidget(m_exportTo, 1, 1);
    auto* databaseGroup = new QGroupBox("Database Time range", this);
    auto* databaseGrid = new QGridLayout(databaseGroup);
    m_databaseFrom = MakeTime(kDatabaseFromId);
    m_databaseTo = MakeTime(kDatabaseToId);
    // The user cannot change these two fields, yet OnOK reads the limits of the recording back
    // from them.
    m_databaseFrom->setEnabled(false);
    m_databaseTo->setEnabled(false);
    databaseGrid->addWidget(MakeLabel("From:"), 0, 0);
    databaseGrid->addWidget(m_databaseFrom, 0, 1);
    databaseGrid->addWidget(MakeLabel("To:"), 1, 0);
    databaseGrid->addWidget(m_databaseTo, 1, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(exportGroup);
    groups->addWidget(databaseGroup);
    layout->addLayout(groups);

    auto* names = new QGridLayout;
    names->addWidget(MakeLabel("VDB name:"), 0, 0);
    names->addWidget(MakeEdit(kNameId), 0, 1, 1, 2);
    names->addWidget(MakeLabel("Location:"), 1, 0);
    names->addWidget(MakeEdit(kLocationId), 1, 1);
    QPushButton* browse = MakeButton(kBrowseId, "Browse...");
    names->addWidget(browse, 1, 2);
    layout->addLayout(names);

    auto* buttons = new QHBoxLayout;
    QPushButton* advanced = MakeButton(kAdvancedId, "Advanced");
    advanced->setEnabled(false);
    buttons->addWidget(advanced);
    buttons->addLayout(MakeOkCancel("Export"));
    layout->addLayout(buttons);
    // Reads the fields before browsing, because UpdateData(false) writes the name back along with
    // the location and would otherwise undo a name just typed.
    connect(browse, &QPushButton::clicked, this, [this] {
        std::string folder;
        UpdateData(true);
        if (BrowseFolder(this, "Select directory for Export DB", folder)) {
            m_location = folder;
            UpdateData(false);
        }
    });

    m_databaseFrom->SetTime(dataStart);
    m_exportFrom->SetTime(dataStart);
    m_databaseTo->SetTime(dataEnd);
    m_exportTo->SetTime(dataEnd);
}

CExtDateTimeCtrl* CDlgDatabaseExport::MakeTime(int id)
{
    auto* control = new CExtDateTimeCtrl(this);
    control->setObjectName(QString::number(id));
    control->setMinimumWidth(150);
    return control;
}

bool CDlgDatabaseExport::OnInitDialog()
{
    for (CExtDateTimeCtrl* control : {m_exportTo, m_exportFrom, m_databaseFrom, m_databaseTo}) {
        control->UpdateText();
    }
    return CZnrDialog::OnInitDialog();
}

// Carries only the name and the location; the four time fields are outside the exchange, and OnOK
// reads them itself.
bool CDlgDatabaseExport::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(kNameId), m_name);
    DDX_Path(exchange, Item<QLineEdit>(kLocationId), m_location);
    return true;
}

void CDlgDatabaseExport::OnOK()
{
    if (!TakeExportLocation(*this, m_location)) {
        return;
    }
    // A name of blanks would name a folder no one can tell from the location.
    if (IsBlankText(Item<QLineEdit>(kNameId)->text())) {
        AppMessageBox("Bad VDB Name for export.");
        return;
    }
    const std::string target = WithTrailingSeparator(m_location) + m_name;
    // The trial folder is made only after MayWriteAt has agreed to the place.
    if (!MayWriteAt(target) || !MayMakeExportFolder(target)) {
        return;
    }
    // The times as shown.
    CTimeValue typedFrom;
    CTimeValue typedTo;
    CTimeValue databaseFrom;
    CTimeValue databaseTo;
    m_exportFrom->GetTime(&typedFrom);
    m_exportTo->GetTime(&typedTo);
    m_databaseFrom->GetTime(&databaseFrom);
    m_databaseTo->GetTime(&databaseTo);
    IZennorith* root = GetZennorith();
    Range range;
    // Without a root there is no time table, and a range within the limits then ends as
    // kFromOutside.
    switch (CheckRange(databaseFrom, databaseTo, typedFrom, typedTo, root ? root->GetTimeTable() : nullptr,
                       range)) {
    case kFromIncorrect:
        AppMessageBox("The Database Time range From is incorrect.");
        return;
    case kToIncorrect:
        AppMessageBox("The Database Time range To is incorrect.");
        return;
    case kFromOutside:
        AppMessageBox(OutsideRecording("From", typedFrom, databaseFrom, databaseTo));
        return;
    case kToOutside:
        AppMessageBox(OutsideRecording("To", typedTo, databaseFrom, databaseTo));
        return;
    case kRangeOk:
        break;
    }
    // CheckRange lets a To before From through when both lie in the index, so the order is tested
    // here, before the question could show a reversed range.
    if (!DDV_RangeOrder(DataExchange::Save, *m_exportFrom, typedFrom, typedTo)) {
        return;
    }
    // Shows the widened range, not the typed one: with one-minute entries, 10:00:30 to 10:05:30 is
    // asked about as 10:00:00 to 10:06:00.
    if (AppMessageBox("Real time range for Export Database\n\nFrom:\t" + DayAndTime(range.from) + "\nTo:\t" +
                          DayAndTime(range.to) + "\n\nContinue?",
                      MessageIcon::Information, MessageButtons::YesNo) != IDYES) {
        return;
    }
    const ExportSource source = FindExportSource();
    if (!source.row) {
        return;
    }
    // The copy is given times inside the first and the last minute asked about: their borders may
    // also be a neighbour's.
    if (!source.vdbs->CheckDiskSpace(source.row, source.vdb, range.first, range.last, target)) {
        // No to the disk-space question is the user's choice, not a failure; a failure the copy told
        // is not told twice.
        if (!source.vdbs->WasDeclined() && !source.vdbs->WasReported()) {
            AppMessageBox("The VDB data was not exported to \"" + target + "\".");
        }
        return;
    }
    m_target = target;
    EndDialog(kIdOk);
}
