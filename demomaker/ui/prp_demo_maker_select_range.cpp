/*
 * Adds a time range of the selected VDB to the session. Activation shows the bounds of the
 * recorded data and the ranges already taken. Next reads the wanted times, lets PlanMerge fuse
 * them with overlapping ranges, has CopyRangeData make the data available, and only then changes
 * the session in AddToSession. This order matters: a refusal or failure in the earlier steps
 * leaves the session's ranges as they were.
 */
#include "demomaker/ui/prp_demo_maker_select_range.h"

#include "core/itime_controller.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/text_utils.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/temp_vdb.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/prp_demo_maker_decision.h"
#include "demomaker/ui/prp_demomaker_main.h"
#include "demomaker/ui/prp_select_media.h"
#include "dialogs/date_time_fields.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/save_failures.h"
#include "platform/user_interface.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr std::size_t kSafeNameLength = 259;

CExtDateTimeCtrl* TimeField(int id, bool readOnly)
{
    auto* field = new CExtDateTimeCtrl;
    field->setObjectName(QString::number(id));
    field->setEnabled(!readOnly);
    return field;
}

} // namespace

// Grows the wanted range over the stored ranges it meets and lists those it replaces; nullopt
// means that one stored range already covers it. With 10-12 and 14-16 stored, a request for 11-15
// first becomes 10-15, then 10-16, and replaces both. One pass suffices as long as the stored
// ranges neither overlap nor touch, since growth only adds time of a range already absorbed.
std::optional<CPrpDemoMakerSelectRange::Merge>
CPrpDemoMakerSelectRange::PlanMerge(const std::vector<const CRangeInfo*>& ranges, CTimeValue from,
                                    CTimeValue to)
{
    Merge merge{from, to, {}};
    for (const CRangeInfo* range : ranges) {
        const CTimeValue f = range->from;
        const CTimeValue t = range->to;
        // The ends count as part of a range, so touching ranges merge: 10-12 stored and 12-14
        // wanted give 10-14.
        if (merge.from > t || merge.to < f) {
            continue;
        }
        if (f <= merge.from && t >= merge.to) {
            return std::nullopt;
        }
        // The wanted range encloses this one, so its ends stay and the old range is absorbed.
        if (merge.from <= f && merge.to >= t) {
            merge.replaced.push_back(range);
        } else if (merge.from < f && merge.to >= f && merge.to <= t) {
            // This range begins inside the wanted one and ends later, so the end moves out to its
            // end.
            merge.to = t;
            merge.replaced.push_back(range);
        } else if (merge.to > t && merge.from >= f && merge.from <= t) {
            // The mirror case: this range begins earlier, so the start moves back to its start.
            merge.from = f;
            merge.replaced.push_back(range);
        }
    }
    return merge;
}

CPrpDemoMakerSelectRange::CPrpDemoMakerSelectRange(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Select Range", root, module), m_list(new QTreeWidget),
      m_boundFrom(TimeField(1040, true)), m_boundTo(TimeField(1311, true)), m_from(TimeField(1041, false)),
      m_to(TimeField(1312, false)), m_database(new QLineEdit), m_useCurrent(new QCheckBox("use current"))
{
    m_list->setObjectName("1035");
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({"From", "To", "Size, Mb"});
    m_list->headerItem()->setTextAlignment(2, Qt::AlignRight);
    m_database->setObjectName("1310");
    m_database->setReadOnly(true);
    m_useCurrent->setObjectName("1342");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Database:"), 0, 0);
    layout->addWidget(m_database, 0, 1, 1, 2);
    layout->addWidget(new QLabel("Data bounds:"), 1, 0);
    layout->addWidget(m_boundFrom, 1, 1);
    layout->addWidget(m_boundTo, 1, 2);
    layout->addWidget(new QLabel("Range"), 2, 0);
    layout->addWidget(m_from, 2, 1);
    layout->addWidget(m_to, 2, 2);
    layout->addWidget(m_useCurrent, 3, 1);
    layout->addWidget(m_list, 4, 0, 1, 3);
    layout->setRowStretch(4, 1);
    connect(m_useCurrent, &QCheckBox::clicked, this, &CPrpDemoMakerSelectRange::EnableRange);
}

void CPrpDemoMakerSelectRange::OnSetActive()
{
    const VdbPosition row = m_vdbList ? m_vdbList->FindByName(m_module->GetSelectedVdb()) : nullptr;
    CTimeValue start;
    CTimeValue end;
    if (row) {
        // The VDB is opened temporarily just to read its time table, whether or not it is the one
        // open in the program. Without a row or a table both times keep their default value.
        const CTempVdb vdb(*m_root, *m_vdbList, row);
        if (const CTimeIndexTable* table = vdb.Table()) {
            start = table->GetStartTime();
            end = table->GetEndTime();
        }
    }
    Sheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // The editable fields start with the same times as the bounds, so an untouched page asks for
    // the whole recording.
    for (CExtDateTimeCtrl* field : {m_boundFrom, m_from}) {
        field->SetTime(start);
    }
    for (CExtDateTimeCtrl* field : {m_boundTo, m_to}) {
        field->SetTime(end);
    }
    m_database->setText(row ? FromCp1252(m_vdbList->GetName(row)) : QString());
    m_useCurrent->setChecked(false);
    FillList();
    UpdateUseCurrent();
}

void CPrpDemoMakerSelectRange::FillList()
{
    m_list->clear();
    const int mode = CTimeValue::kDate | CTimeValue::kHm;
    const std::string& db = m_module->GetSelectedVdb();
    for (const CRangeInfo* r = m_module->GetFirstRange(); r; r = m_module->GetNextRange(r)) {
        // The session may hold ranges of several VDBs; those of the selected one are listed.
        if (r->db == db) {
            auto* item =
                new QTreeWidgetItem(m_list, {FromCp1252(r->from.Format(mode)), FromCp1252(r->to.Format(mode)),
                                             FromCp1252(CPrpDemoMakerDecision::SizeText(*r))});
            item->setTextAlignment(2, Qt::AlignRight);
        }
    }
}

void CPrpDemoMakerSelectRange::UpdateUseCurrent()
{
    const bool open = m_module->IsOpenVdb(m_module->GetSelectedVdb());
    if (!open) {
        // OnWizardNext looks at the check mark, not at the enabled state, so the mark must go when
        // the selected VDB is not the open one. Otherwise the ruler of another VDB would supply
        // the times.
        m_useCurrent->setChecked(false);
    }
    m_useCurrent->setEnabled(open);
    EnableRange();
}

void CPrpDemoMakerSelectRange::EnableRange()
{
    m_from->setEnabled(!m_useCurrent->isChecked());
    m_to->setEnabled(!m_useCurrent->isChecked());
}

int CPrpDemoMakerSelectRange::OnWizardNext()
{
    CTimeValue from;
    CTimeValue to;
    const ITimeController* ruler = m_root->GetTimeController();
    // Without a time controller the fields are read even when the box is checked.
    if (m_useCurrent->isChecked() && ruler) {
        from = ruler->GetRulerTimeA();
        to = ruler->GetRulerTimeB();
    } else {
        m_from->GetTime(&from);
        m_to->GetTime(&to);
    }
    // PlanMerge compares ends on the assumption that from is not later than to, so the order is
    // checked first.
    if (!DDV_RangeOrder(DataExchange::Save, *m_from, from, to)) {
        return -1;
    }
    std::vector<const CRangeInfo*> ranges;
    for (const CRangeInfo* r = m_module->GetFirstRange(); r; r = m_module->GetNextRange(r)) {
        // Ranges of other VDBs may cover the same hours and must not take part in the merge.
        if (r->db == m_module->GetSelectedVdb()) {
            ranges.push_back(r);
        }
    }
    const std::optional<Merge> merge = PlanMerge(ranges, from, to);
    if (!merge) {
        AppMessageBox("This rage is inside selected range", MessageIcon::Information);
        return -1;
    }
    // The data is taken for the merged span, not just the typed one, because the new range
    // replaces the absorbed ones and has a single path.
    const std::optional<Measure> measure = CopyRangeData(merge->from, merge->to);
    if (!measure) {
        return -1;
    }
    AddToSession(*merge, *measure);
    // The range is done, so a return page set for this visit must not steer a later Back.
    m_returnPage = -1;
    Sheet()->SetActivePage(kPageMain);
    return -1;
}

// Finds where the data of the range can be read and returns that place with its size and file
// count. Data on a fixed drive is used where it lies; other data is measured, checked against the
// free space and copied into the session's temporary folder. nullopt means the range must not be
// added.
std::optional<CPrpDemoMakerSelectRange::Measure> CPrpDemoMakerSelectRange::CopyRangeData(CTimeValue from,
                                                                                         CTimeValue to)
{
    const VdbPosition row = m_vdbList ? m_vdbList->FindByName(m_module->GetSelectedVdb()) : nullptr;
    IZnrCommon* common = m_root->GetCommon();
    if (!row || !common) {
        return std::nullopt;
    }
    const std::string& location = m_vdbList->GetDataDirectory(row);
    if (m_module->GetStorage().GetDriveKind(location) == DriveKind::Fixed) {
        // Nothing is scanned for data used in place, so size and count stay 0.
        return Measure{location, 0, 0};
    }
    // Retry tests the row again, which gives time to insert the medium; another answer gives up
    // the whole addition.
    while (!m_vdbList->GetRowText(row)) {
        const int answer = AppMessageBox(
            StringFormat("Unable to find directory \"%s\".\nEnsure that removable media containing database\n"
                         "\"%s\" is present.\nPress \"Retry\" button to try again\nor \"Cancel\" button to "
                         "cancel size calculation\n",
                         location.c_str(), m_vdbList->GetName(row).c_str()),
            MessageIcon::Warning, MessageButtons::RetryCancel);
        if (answer != IDRETRY) {
            return std::nullopt;
        }
    }
    std::string path = m_module->GetSessionTemp();
    std::string safe;
    // AddTrailingBackslash changes path itself, so the folder name written to safe can be appended
    // directly below.
    if (path.empty() || !common->AddTrailingBackslash(path) ||
        !m_vdbList->GetRowBytes(row, kSafeNameLength, safe)) {
        return std::nullopt;
    }
    path += safe;
    // Declared outside the blocks below because the scan and the copy both need it open.
    const CTempVdb vdb(*m_root, *m_vdbList, row);
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::uint64_t cluster = 0;
    std::uint64_t bytes = 0;
    std::uint64_t needed = 0;
    std::int64_t files = 0;
    // The order of the tests counts: GetDiskFreeSpace sets the cluster size that the scan then
    // uses to work out needed. A cluster of 0 is raised to 1.
    if (!vdb.Get() || !common->GetDiskFreeSpace(path, total, free, cluster) ||
        !vdb.Get()->ScanHourDirectories(from, to, bytes, files, std::max<std::uint64_t>(cluster, 1), needed,
                                        {}, {})) {
        AppMessageBox("The recorder data of \"" + m_vdbList->GetName(row) + "\" cannot be read");
        return std::nullopt;
    }
    // Exactly enough space passes: the copy is refused only when free is below needed.
    if (free < needed) {
        AppMessageBox("There are not enough free space");
        return std::nullopt;
    }
    IZnrUserInterface* ui = m_root->GetUserInterface();
    if (ui) {
        // The progress limit is an int while the scan counts in 64 bits, so larger counts are
        // capped at the int maximum.
        ui->BeginProgress(0, int(std::min<std::int64_t>(files, std::numeric_limits<int>::max())),
                          "Copying files", "Please wait");
    }
    // A place the store's holder keeps is named in the one message.
    CSaveFailures refused;
    const bool copied = m_vdbList->CopyHourDirectories(row, vdb.Table(), from, to, path,
                                                       ui ? ui->GetProgressCallback() : ProgressCallback());
    // Ended before the result is examined, so the progress display closes after a failed copy too.
    if (ui) {
        ui->EndProgress();
    }
    if (!copied) {
        const std::string why = refused.Take();
        AppMessageBox("The recorder data of \"" + m_vdbList->GetName(row) + "\" could not be copied" +
                      (why.empty() ? "" : "\n" + why));
        return std::nullopt;
    }
    return Measure{path, std::int64_t(bytes),
                   std::int32_t(std::min<std::int64_t>(files, std::numeric_limits<std::int32_t>::max()))};
}

// Replaces the absorbed ranges by the merged one and records its size. For a folder the measured
// bytes are used; for a burner the size is what the range adds to the laid-out image.
void CPrpDemoMakerSelectRange::AddToSession(const Merge& merge, const Measure& measure)
{
    const std::string db = m_module->GetSelectedVdb();
    // The pointers in merge.replaced refer to the module's own ranges and must not be used after
    // this loop.
    for (const CRangeInfo* old : merge.replaced) {
        m_module->DeleteRange(old);
    }
    // Counted after the deletions, so a VDB whose ranges were all absorbed gets its configurations
    // added here as well.
    if (m_module->CountRangesOfVdb(db) == 0) {
        m_module->AddVdbConfigurations(db);
    }
    BurnerKitFacade* kit = m_module->GetKit();
    auto* main = qobject_cast<CPrpDemomakerMain*>(Sheet()->GetPage(kPageMain));
    if (m_module->GetMediaKind() != CPrpSelectMedia::kBurnerDriveType || !kit) {
        const CRangeInfo* added =
            m_module->AddRange(db, merge.from, merge.to, measure.size, measure.count, measure.path);
        if (main) {
            main->SelectAfterFill(added);
        }
        return;
    }
    // Builds the image of the whole session from nothing and returns its length in blocks;
    // clearing first keeps an earlier layout from being counted.
    const auto layOut = [&] {
        kit->ClearImage();
        m_module->BuildDemoTree(*kit);
        kit->LayOut();
        return std::int64_t(kit->ImageBlocks());
    };
    // Taken after the configurations were added, so their blocks are not charged to the new range.
    const std::int64_t before = layOut();
    // The size is 0 for now, as it follows from the second layout, which needs the range in the
    // session.
    const CRangeInfo* added = m_module->AddRange(db, merge.from, merge.to, 0, measure.count, measure.path);
    const std::int64_t after = layOut();
    // The growth in blocks becomes bytes at 2048 per block: 1000 blocks before and 1500 after give
    // 1024000 bytes.
    m_module->SetRangeSize(added, (after - before) * 2048);
    // The estimate takes the blocks of the whole image, not the growth.
    m_module->SetSizeEstimate(int(after));
    if (main) {
        // The Main page is told before OnWizardNext activates it, so that it can select the new
        // range once its list is filled.
        main->SelectAfterFill(added);
    }
}

void CPrpDemoMakerSelectRange::OnModuleChange(CModuleDemoMaker::Change change)
{
    // Another VDB may be opened while this page is up, which decides whether the ruler times may
    // be used.
    if (change == CModuleDemoMaker::Change::Vdb) {
        UpdateUseCurrent();
    }
}

int CPrpDemoMakerSelectRange::OnWizardBack()
{
    if (m_returnPage < 0) {
        return 0;
    }
    // The exchange resets the return page before the other page is activated, so it applies to one
    // Back only.
    Sheet()->SetActivePage(std::exchange(m_returnPage, -1));
    return -1;
}
