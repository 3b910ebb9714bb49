/*
 * Imports a directory of recorder data as a new VDB. OnOK is the main path: it checks the typed
 * places and name, asks the time index which minutes the source holds, insists on a copy where the
 * source is slow or cannot be unpacked in place, lets ChooseRange narrow the minutes and passes
 * the result to the VDB list. The members mirror the fields through UpdateData, so the browse,
 * copy and OK handlers read the fields first. EnableAfterSource looks at the check box itself and
 * therefore has to follow any UpdateData(false) that changes it.
 */
#include "dialogs/store/dlg_database_import.h"

#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/text_utils.h"
#include "dialogs/store/dir_dialog.h"
#include "dialogs/store/dlg_import_range_selection.h"
#include "dialogs/store/dlg_load_big.h"
#include "dialogs/typed_name.h"
#include "dialogs/typed_place.h"
#include "events/session_scan.h"
#include "events/time_index_table.h"
#include "platform/message_box.h"
#include "root/recorder_archives.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

constexpr int kCopyId = 1041;
constexpr int kSourceId = 1037;
constexpr int kDestinationId = 1038;
constexpr int kNameId = 1044;
constexpr int kDescriptionId = 1046;
constexpr int kInheritId = 1262;
constexpr int kSkipScanId = 1263;
constexpr int kBrowseSourceId = 1010;
constexpr int kBrowseDestinationId = 1011;
constexpr int kNameLabelId = 1387;
constexpr int kDestinationLabelId = 1388;
constexpr int kDescriptionLabelId = 1389;
constexpr int kPathLength = 220;
constexpr std::uint64_t kGigabyte = 1000000000;

const char* const kSourceLocation = "Import: source data location";
const char* const kUseCopy =
    "Cannot import data from the selected source drive.\n\nPlease use 'Copy source data files' option "
    "(recommended) and specify 'Destination data directory',\n or copy the source data manually to another "
    "drive.";
// Also marks a name nobody has changed: OnBrowseSource and OnOK put the source's folder name in
// its place.
const char* const kDefaultName = "New Database";
const char* const kDefaultDescription = "New Database Info";

} // namespace

bool CDlgDatabaseImport::IsSlowSource(DriveKind kind, bool spaceKnown, std::uint64_t totalBytes,
                                      std::uint64_t freeBytes)
{
    if (kind == DriveKind::Optical) {
        return true;
    }
    // Gigabytes are decimal here and both divisions drop the remainder, so 99,999,999,999 bytes
    // count as 99 and are slow, while 100,000,000,000 pass if at least 5,000,000,000 are free. A
    // removable drive whose space is unknown is not held to be slow.
    return kind == DriveKind::Removable && spaceKnown &&
           (totalBytes / kGigabyte < 100 || freeBytes / kGigabyte < 5);
}

std::string CDlgDatabaseImport::LastComponent(const std::string& source)
{
    std::string path = source;
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

CDlgDatabaseImport::CDlgDatabaseImport(QWidget* parent) : CZnrDialog(kDialogId, "Import", parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeLabel("Source directory:"), 0, 0, 1, 2);
    QLineEdit* source = MakeEdit(kSourceId, kPathLength);
    source->setMinimumWidth(340);
    layout->addWidget(source, 1, 0);
    QPushButton* browseSource = MakeButton(kBrowseSourceId, "Browse...");
    layout->addWidget(browseSource, 1, 1);
    layout->addWidget(MakeCheck(kCopyId, "Copy source data files"), 2, 0, 1, 2);
    layout->addWidget(MakeLabel("Destination data directory:", kDestinationLabelId), 3, 0, 1, 2);
    layout->addWidget(MakeEdit(kDestinationId, kPathLength), 4, 0);
    QPushButton* browseDestination = MakeButton(kBrowseDestinationId, "Browse...");
    layout->addWidget(browseDestination, 4, 1);
    layout->addWidget(MakeLabel("Database name:", kNameLabelId), 5, 0, 1, 2);
    layout->addWidget(MakeEdit(kNameId), 6, 0, 1, 2);
    layout->addWidget(MakeLabel("Description:", kDescriptionLabelId), 7, 0, 1, 2);
    layout->addWidget(MakeEdit(kDescriptionId), 8, 0, 1, 2);
    layout->addWidget(
        MakeCheck(kInheritId,
                  "search for earlier imported data from the same vessel - to inherit playback settings"),
        9, 0, 1, 2);
    layout->addWidget(
        MakeCheck(kSkipScanId, "skip scanning for sessions / time range selection (compatibility mode)"), 10,
        0, 1, 2);
    layout->addLayout(MakeOkCancel(), 11, 0, 1, 2);

    // textChanged also fires when code changes the text, so a source filled in by
    // UpdateData(false) enables the fields as well.
    connect(source, &QLineEdit::textChanged, this,
            [this](const QString& text) { EnableAfterSource(!text.isEmpty()); });
    // clicked does not fire when code ticks the box, so such code must call EnableAfterSource
    // itself, as CopyUnwritableSource does.
    connect(Item<QCheckBox>(kCopyId), &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        EnableAfterSource(true);
    });
    connect(browseSource, &QPushButton::clicked, this, [this] { OnBrowseSource(); });
    connect(browseDestination, &QPushButton::clicked, this, [this] { OnBrowseDestination(); });
}

// Overwrites the name, the description, the destination and the three check states, so values a
// caller gave them before opening do not last. m_source is left alone.
bool CDlgDatabaseImport::OnInitDialog()
{
    IZennorith* root = GetZennorith();
    if (IVdbList* vdbs = root ? root->GetVdbList() : nullptr) {
        vdbs->MakeVdbDirectoryName(m_vdbDirectory);
    }
    m_destination = m_vdbDirectory;
    m_name = kDefaultName;
    m_description = kDefaultDescription;
    m_copy = m_inherit = m_skipScan = 0;
    CZnrDialog::OnInitDialog();
    // Comes after the base class to have the last word, should filling the fields there set off
    // textChanged.
    EnableAfterSource(false);
    return true;
}

bool CDlgDatabaseImport::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, Item<QCheckBox>(kCopyId), m_copy);
    DDX_Path(exchange, Item<QLineEdit>(kSourceId), m_source);
    DDX_Path(exchange, Item<QLineEdit>(kDestinationId), m_destination);
    DDX_Text(exchange, Item<QLineEdit>(kNameId), m_name);
    DDX_Text(exchange, Item<QLineEdit>(kDescriptionId), m_description);
    DDX_Check(exchange, Item<QCheckBox>(kInheritId), m_inherit);
    DDX_Check(exchange, Item<QCheckBox>(kSkipScanId), m_skipScan);
    return true;
}

// The destination controls need both a source and a ticked copy box. The box is read directly, so
// a changed m_copy must be shown by UpdateData(false) before this call. The inherit and skip-scan
// boxes keep their state.
void CDlgDatabaseImport::EnableAfterSource(bool enable)
{
    for (const int id : {kCopyId, kNameId, kDescriptionId, kNameLabelId, kDescriptionLabelId}) {
        EnableItem(id, enable);
    }
    const bool copying = enable && Item<QCheckBox>(kCopyId)->isChecked();
    for (const int id : {kDestinationLabelId, kDestinationId, kBrowseDestinationId}) {
        EnableItem(id, copying);
    }
}

bool CDlgDatabaseImport::AskSelectAgain() const
{
    return ShowMessageBox({"This directory doesn't contain VDB data\nSelect again?", "Zennorith warning",
                           MessageIcon::Question, MessageButtons::YesNo}) == IDYES;
}

// Asks until a directory with recorder data is chosen or the user gives up. Declining to select
// again keeps the unsuitable directory in the field, where OnOK checks it anew; cancelling the
// chooser leaves the fields as they were.
void CDlgDatabaseImport::OnBrowseSource()
{
    UpdateData(true);
    for (;;) {
        CDirDialog chooser(this);
        chooser.m_initialSelection = m_source;
        chooser.m_title = "Select VDB source directory";
        if (!chooser.DoBrowse()) {
            return;
        }
        m_source = chooser.m_path;
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        // Serves only as a test for recorder data here; the two minute numbers are not used.
        if (CTimeIndexTable::FormatHourKey(m_source, first, last)) {
            const std::string component = LastComponent(m_source);
            // With an empty component the path would be the VDB directory itself, so the
            // destination then stays as it was.
            if (!component.empty()) {
                m_destination = m_vdbDirectory + "/" + component;
            }
            if (m_name == kDefaultName) {
                m_name = component;
            }
            break;
        }
        if (!AskSelectAgain()) {
            break;
        }
    }
    UpdateData(false);
    EnableAfterSource(true);
}

void CDlgDatabaseImport::OnBrowseDestination()
{
    UpdateData(true);
    CDirDialog chooser(this);
    chooser.m_initialSelection = m_destination;
    chooser.m_title = "Select VDB source directory";
    if (chooser.DoBrowse()) {
        m_destination = chooser.m_path;
        UpdateData(false);
    }
}

// Returns true at once, with m_copy still 0, when no unwritable folder is found. Otherwise it goes
// on only with an acceptable destination and the user's OK, and turns the import into a copying
// one.
bool CDlgDatabaseImport::CopyUnwritableSource(std::uint32_t first, std::uint32_t last)
{
    const std::optional<UnwritableFolder> unwritable = FindUnwritableUnpackFolder(m_source, first, last);
    if (!unwritable) {
        return true;
    }
    if (m_destination.size() < 3 || IsBlankText(m_destination)) {
        ShowMessageBox({kUseCopy, kSourceLocation, MessageIcon::Information, MessageButtons::Ok});
        return false;
    }
    // OnOK checks the destination only when copying was already chosen, so that check is made up
    // for here.
    if (!CheckTypedPlace(m_destination)) {
        return false;
    }
    const std::string text =
        StringFormat("The recorder data cannot be unpacked where it lies: \"%s\" cannot be written (%s).\n\n"
                     "It is copied into \"%s\" and imported from there.",
                     unwritable->folder.c_str(), unwritable->cause.c_str(), m_destination.c_str());
    if (ShowMessageBox({text, kSourceLocation, MessageIcon::Information, MessageButtons::OkCancel}) != IDOK) {
        return false;
    }
    // The box must show the tick before EnableAfterSource reads it. OnOK later hands m_copy to
    // ImportRecorderData.
    m_copy = 1;
    UpdateData(false);
    EnableAfterSource(true);
    return true;
}

// Without sessions the whole range is imported, and its scan names what it cannot read.
void CDlgDatabaseImport::ReportLeftOut(const std::vector<LeftOutMinute>& leftOut)
{
    if (leftOut.empty()) {
        return;
    }
    const int count = int(leftOut.size());
    std::string text =
        StringFormat("The time of %d minute%s cannot be read; %s left out of the sessions:", count,
                     count == 1 ? "" : "s", count == 1 ? "it is" : "they are");
    for (const LeftOutMinute& minute : leftOut) {
        text += "\n\n" + minute.file.string() + "\n" + minute.cause;
    }
    WarningBox(text);
}

bool CDlgDatabaseImport::ChooseRange(std::uint32_t& first, std::uint32_t& last, bool& rangeChanged)
{
    // With minutes 1000 to 300000 the difference is 299000, above the limit of 259200: keeping the
    // first part gives 1000 to 260200, keeping the last gives 40800 to 300000. The subtraction is
    // unsigned and relies on `first` not being greater than `last`.
    if (last - first > kMaxMinutes) {
        CDlgLoadBig big(
            "Recordings longer than 6 months are not supported.Only first or last 6 months will be "
            "available.",
            this);
        if (big.DoModal() == 0 || big.m_choice == CDlgLoadBig::kCancel) {
            return false;
        }
        if (big.m_choice == CDlgLoadBig::kFirst) {
            last = first + kMaxMinutes;
        } else {
            first = last - kMaxMinutes;
        }
    }
    if (m_skipScan) {
        return true;
    }
    IZennorith* root = GetZennorith();
    std::vector<LeftOutMinute> leftOut;
    const std::vector<VdrSessionData> sessions =
        ScanRecorderSessions(m_source, first, last, root ? root->GetUserInterface() : nullptr, &leftOut);
    if (sessions.empty()) {
        return true;
    }
    ReportLeftOut(leftOut);
    CDlgImportRangeSelection selection(this);
    // The selection dialog gets a pointer to the local vector, which must outlive DoModal.
    selection.m_sessions = &sessions;
    // Leaving the selection by anything but OK ends the import dialog as well, whereas a cancel in
    // the six-month question only returns to it.
    if (selection.DoModal() != kIdOk) {
        EndDialog(kIdCancel);
        return false;
    }
    // Compared with the range after any cut to six months, so such a cut alone does not count as a
    // change and adds nothing to the description.
    rangeChanged = selection.m_first != first || selection.m_last != last;
    first = selection.m_first;
    last = selection.m_last;
    return true;
}

void CDlgDatabaseImport::OnOK()
{
    UpdateData(true);
    // A relative source would be scanned in the program's working folder, and a name of blanks names no
    // VDB: both are refused before any scan.
    std::string typedName;
    if (!CheckTypedPlace(m_source) || (m_copy && !CheckTypedPlace(m_destination)) ||
        !TakeTypedName(Item<QLineEdit>(kNameId)->text(), "VDB Name", typedName)) {
        return;
    }
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    if (!CTimeIndexTable::FormatHourKey(m_source, first, last)) {
        if (!AskSelectAgain()) {
            EndDialog(kIdCancel);
        }
        return;
    }
    IZennorith* root = GetZennorith();
    std::uint64_t total = 0;
    std::uint64_t available = 0;
    std::uint64_t cluster = 0;
    const bool spaceKnown = root && root->GetCommon()->GetDiskFreeSpace(m_source, total, available, cluster);
    // A slow source is refused only while it would be read in place; copying to a destination of
    // at least three characters lifts this.
    if (IsSlowSource(GetDriveKind(m_source), spaceKnown, total, available) &&
        !(m_copy && m_destination.size() >= 3)) {
        ShowMessageBox({kUseCopy, kSourceLocation, MessageIcon::Information, MessageButtons::Ok});
        return;
    }
    // Looks at the source's whole range, before ChooseRange narrows it, and may switch m_copy on
    // for the import call below.
    if (!m_copy && !CopyUnwritableSource(first, last)) {
        return;
    }
    bool rangeChanged = false;
    if (!ChooseRange(first, last, rangeChanged)) {
        return;
    }
    // The dialog may stay open: what it shows stays as typed.
    std::string name = typedName == kDefaultName ? LastComponent(m_source) : typedName;
    // The description is what the field shows, the preset included.
    std::string description = m_description;
    if (rangeChanged) {
        description += StringFormat(" (minutes %08u-%08u)", first, last);
    }
    // Double quotes become single ones in both texts given to the list: Ship "A" turns into Ship
    // 'A'.
    std::replace(name.begin(), name.end(), '"', '\'');
    std::replace(description.begin(), description.end(), '"', '\'');
    IVdbList* vdbs = root ? root->GetVdbList() : nullptr;
    if (!vdbs || !vdbs->ImportRecorderData(name, description, m_source, m_destination, m_vdbDirectory, first,
                                           last, m_copy != 0, m_inherit != 0)) {
        // No to the disk-space question is the user's choice, and a list that told why said it all: the
        // dialog stays without a second box.
        if (!vdbs || !(vdbs->WasDeclined() || vdbs->WasReported())) {
            AppMessageBox("The recorder data of \"" + m_source + "\" could not be imported.");
        }
        return;
    }
    m_name = name;
    m_description = description;
    EndDialog(kIdOk);
}
