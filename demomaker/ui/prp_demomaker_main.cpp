/*
 * Shows the session's VDBs with their ranges and configurations as a tree and measures how much
 * room the demo needs on the chosen medium. OnSetActive resets the size estimate, fills the tree,
 * then scales the gauge and computes the size for either a burner or a folder; Refresh runs the
 * same path after a change. Tree nodes carry a type, a VDB name and a record address, from which
 * UpdateButtons and the button handlers work. The wizard steps switch the page themselves and
 * return -1.
 */
#include "demomaker/ui/prp_demomaker_main.h"

#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/locale_time.h"
#include "core/text_utils.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/progress_st.h"
#include "demomaker/ui/prp_demo_maker_select_range.h"
#include "demomaker/ui/prp_select_media.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <set>

namespace {

// The type tells how the address may be read: it points to a CRangeInfo for kRangeNode, to a
// CConfigInfo for kConfigNode and is null for kDbNode.
constexpr int kTypeRole = Qt::UserRole;
constexpr int kDbRole = Qt::UserRole + 1;
constexpr int kPositionRole = Qt::UserRole + 2;

enum ButtonId : int
{
    kAddDb = 1333,
    kRemoveDb = 1334,
    kOpenDb = 1338,
    kAddRange = 1335,
    kRemoveRange = 1336,
    kAddConfig = 1351,
    kRemoveConfig = 1352
};

QTreeWidgetItem* Node(QTreeWidgetItem* parent, const QString& text, int type, const std::string& db,
                      const void* position = nullptr)
{
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, kTypeRole, type);
    item->setData(0, kDbRole, FromCp1252(db));
    item->setData(0, kPositionRole, QVariant::fromValue(quintptr(position)));
    return item;
}

QString RangeText(const CRangeInfo& range)
{
    return LocaleDateTime(range.from, false) + " ... " + LocaleDateTime(range.to, false) +
           FromCp1252(" (" + FixedText(double(range.size) / 1048576.0, 1) + " Mb)");
}

} // namespace

CPrpDemomakerMain::CPrpDemomakerMain(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Create demo", root, module), m_tree(new QTreeWidget), m_size(new QLineEdit),
      m_gauge(new CProgressST)
{
    m_tree->setObjectName("1337");
    m_tree->setHeaderHidden(true);
    m_size->setObjectName("1356");
    m_size->setReadOnly(true);
    KeepTextWhole(m_size);
    m_gauge->setObjectName("1314");
    auto* layout = new QGridLayout(this);
    // Each of the three groups takes a label row and a button row, rows 0 to 5; row 6 stretches
    // and the tree spans rows 0 to 6, which leaves row 7 to the gauge.
    layout->addWidget(m_tree, 0, 0, 7, 1);
    const std::pair<const char*, std::vector<std::pair<int, const char*>>> groups[] = {
        {"Databases:", {{kAddDb, "Add"}, {kRemoveDb, "Remove"}, {kOpenDb, "Open"}}},
        {"Ranges:", {{kAddRange, "Add"}, {kRemoveRange, "Remove"}}},
        {"Configurations:", {{kAddConfig, "Add"}, {kRemoveConfig, "Remove"}}}};
    int row = 0;
    for (const auto& [label, buttons] : groups) {
        layout->addWidget(new QLabel(label), row++, 1);
        auto* line = new QHBoxLayout;
        for (const auto& [id, text] : buttons) {
            auto* button = new QPushButton(text);
            button->setObjectName(QString::number(id));
            line->addWidget(button);
        }
        layout->addLayout(line, row++, 1);
    }
    layout->setRowStretch(row, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_gauge);
    bottom->addWidget(m_size);
    layout->addLayout(bottom, 7, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CPrpDemomakerMain::UpdateButtons);
    connect(Item<QPushButton>(kAddDb), &QPushButton::clicked, this, &CPrpDemomakerMain::OnAddDatabase);
    connect(Item<QPushButton>(kRemoveDb), &QPushButton::clicked, this, &CPrpDemomakerMain::OnRemoveDatabase);
    connect(Item<QPushButton>(kOpenDb), &QPushButton::clicked, this, &CPrpDemomakerMain::OnOpenDatabase);
    connect(Item<QPushButton>(kAddRange), &QPushButton::clicked, this, [this] {
        // The return page is set before the switch, so that Back on the range page leads here
        // once.
        if (auto* range = qobject_cast<CPrpDemoMakerSelectRange*>(Sheet()->GetPage(kPageSelectRange))) {
            range->SetReturnPage(kPageMain);
        }
        Sheet()->SetActivePage(kPageSelectRange);
    });
    connect(Item<QPushButton>(kRemoveRange), &QPushButton::clicked, this, &CPrpDemomakerMain::OnRemoveRange);
    connect(Item<QPushButton>(kAddConfig), &QPushButton::clicked, this,
            &CPrpDemomakerMain::OnAddConfiguration);
    connect(Item<QPushButton>(kRemoveConfig), &QPushButton::clicked, this,
            &CPrpDemomakerMain::OnRemoveConfiguration);
}

void CPrpDemomakerMain::OnSetActive()
{
    UpdateButtons();
    // Both size computations measure only while the estimate is 0, so it has to be cleared before
    // them.
    m_module->SetSizeEstimate(0);
    FillTree();
    if (m_module->GetMediaKind() == CPrpSelectMedia::kBurnerDriveType) {
        PrepareBurnerGauge();
        ComputeBurnerSize();
    } else {
        PrepareFolderGauge();
        ComputeFolderSize();
    }
    // FillTree changes the selection with the tree's signals blocked, so the buttons have to be
    // set again by hand.
    UpdateButtons();
}

void CPrpDemomakerMain::Refresh()
{
    OnSetActive();
}

void CPrpDemomakerMain::FillTree()
{
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    // The set gives one node per VDB, however many ranges it has, in the order of their names.
    std::set<std::string> dbs;
    for (const CRangeInfo* r = m_module->GetFirstRange(); r; r = m_module->GetNextRange(r)) {
        dbs.insert(r->db);
    }
    for (const std::string& db : dbs) {
        VdbPosition row = m_vdbList ? m_vdbList->FindByName(db) : nullptr;
        if (!row) {
            continue;
        }
        auto* node = Node(m_tree->invisibleRootItem(), FromCp1252(m_vdbList->GetName(row)), kDbNode, db);
        // The two group nodes have the VDB's own type and name, so selecting one offers the same
        // buttons as selecting the VDB.
        QTreeWidgetItem* ranges = Node(node, "Ranges", kDbNode, db);
        QTreeWidgetItem* configs = Node(node, "Configs", kDbNode, db);
        for (const CRangeInfo* r = m_module->GetFirstRange(); r; r = m_module->GetNextRange(r)) {
            if (r->db == db) {
                Select(Node(ranges, RangeText(*r), kRangeNode, db, r), r);
            }
        }
        for (const CConfigInfo* c = m_module->GetFirstSessionConfiguration(); c;
             c = m_module->GetNextSessionConfiguration(c)) {
            if (c->db == db) {
                Select(Node(configs, FromCp1252(c->name), kConfigNode, db, c), c);
            }
        }
    }
    m_tree->expandAll();
}

void CPrpDemomakerMain::Select(QTreeWidgetItem* item, const void* record)
{
    if (record == m_selectAfterFill) {
        m_tree->setCurrentItem(item);
    }
}

// Chooses between the CD and the DVD scale from the media type index: 0 goes by the free room of
// the inserted disk, 1 to 3 mean a CD and 4 a DVD. With 2048-byte blocks the limit of 400000 is
// 781.25 Mb, so a disk with 2000000 free blocks gets the DVD scale. Index -1 leaves the gauge
// untouched.
void CPrpDemomakerMain::PrepareBurnerGauge()
{
    BurnerKitFacade* kit = m_module->GetKit();
    bool dvd = false;
    switch (m_module->GetMediaTypeIndex()) {
    case -1:
        return;
    case 0:
        dvd = kit && kit->FreeBlocks() > kDvdFreeBlocks;
        break;
    case 1:
    case 2:
    case 3:
        break;
    case 4:
        dvd = true;
        break;
    default: {
        const char letter = m_module->GetMediaLetter();
        const bool writable =
            kit && letter >= '0' && letter <= '9' && kit->IsReady() && kit->IsBurner() && kit->IsWritable();
        if (!writable) {
            m_gauge->SetRange32(0, 0);
            return;
        }
        break;
    }
    }
    m_gauge->SetBkBitmap(dvd ? 332 : 329);
    m_gauge->SetBitmap(dvd ? 331 : 328);
    m_gauge->SetRange32(0, dvd ? kDvdBlocks : kCdBlocks);
    m_gauge->SetStep(1);
}

// Lays out an image of the demo in the kit and takes its length in blocks; for an inserted disk
// the blocks already used are added. With 350000 blocks in total, 250000 free and an image of
// 40000, the estimate is 140000 blocks, shown as 273.4 Mb because 512 blocks make a Mb. Without a
// kit, or with an estimate already there, the gauge and the text stay as they are.
void CPrpDemomakerMain::ComputeBurnerSize()
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (!kit || m_module->GetSizeEstimate() != 0) {
        return;
    }
    const std::uint32_t total = kit->TotalBlocks();
    const std::uint32_t free = kit->FreeBlocks();
    const bool inserted = m_module->GetMediaTypeIndex() == 0;
    kit->ClearImage();
    kit->LayOut();
    if (inserted) {
        kit->ImportSession(2, "\\");
        kit->LayOut();
    }
    m_module->BuildDemoTree(*kit);
    kit->LayOut();
    std::int64_t size = kit->ImageBlocks();
    if (inserted) {
        size += std::int64_t(total) - std::int64_t(free);
    }
    m_module->SetSizeEstimate(int(size));
    m_gauge->SetPos(m_module->GetSizeEstimate());
    m_size->setText(FromCp1252(FixedText(m_module->GetSizeEstimate() / 512.0, 1) + " Mb"));
}

// Gives 0 when there is no common object, the session has no path or the query fails, which leaves
// the folder gauge with an empty range.
std::uint64_t CPrpDemomakerMain::FreeBytesOfPath() const
{
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::uint64_t cluster = 0;
    IZnrCommon* common = m_root ? m_root->GetCommon() : nullptr;
    const std::string path = m_module->GetSessionPath();
    return common && !path.empty() && common->GetDiskFreeSpace(path, total, free, cluster) ? free : 0;
}

void CPrpDemomakerMain::PrepareFolderGauge()
{
    m_gauge->SetBkBitmap(333);
    m_gauge->SetBitmap(334);
    // One step is a tenth of a Mb, 104857.6 bytes, so 1 Gb free gives 10240 steps. The cap is
    // applied while the value is still a double, because converting one beyond the int range is
    // undefined.
    m_gauge->SetRange32(0, int(std::min<double>(double(FreeBytesOfPath()) / 104857.6, 2147483647.0)));
    m_gauge->SetStep(1);
}

void CPrpDemomakerMain::ComputeFolderSize()
{
    if (m_module->GetSizeEstimate() == 0) {
        m_module->ComputeDemoSize();
    }
    // The estimate is in tenths of a Mb here: 1234 is shown as 123.4, followed by the free room in
    // Mb.
    m_gauge->SetPos(m_module->GetSizeEstimate());
    m_size->setText(FromCp1252(FixedText(m_module->GetSizeEstimate() / 10.0, 1) + "/" +
                               FixedText(double(FreeBytesOfPath()) / 1048576.0, 1)));
}

QTreeWidgetItem* CPrpDemomakerMain::Selected() const
{
    const QList<QTreeWidgetItem*> items = m_tree->selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

std::string CPrpDemomakerMain::SelectedDb() const
{
    QTreeWidgetItem* item = Selected();
    return item ? ToCp1252(item->data(0, kDbRole).toString()) : std::string();
}

void CPrpDemomakerMain::UpdateButtons()
{
    Sheet()->SetWizardButtons(m_module->GetRangeCount() > 0 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
    QTreeWidgetItem* item = Selected();
    const int type = item ? item->data(0, kTypeRole).toInt() : kNoRecord;
    const auto enable = [this](int id, bool on) { GetDlgItem(id)->setEnabled(on); };
    // These four start disabled and are enabled below by their rules. Open and the range Add are
    // not in the list because the case without a selection and the case with a record each set
    // them.
    for (const int id : {kRemoveDb, kAddConfig, kRemoveConfig, kRemoveRange}) {
        enable(id, false);
    }
    if (!item) {
        enable(kOpenDb, false);
        enable(kAddRange, false);
        return;
    }
    if (type == kNoRecord) {
        return;
    }
    const std::string db = SelectedDb();
    enable(kRemoveDb, true);
    // The last range or configuration of a VDB cannot be removed by itself; the whole VDB has to
    // be removed instead.
    enable(kRemoveRange, type == kRangeNode && m_module->CountRangesOfVdb(db) > 1);
    enable(kRemoveConfig, type == kConfigNode && m_module->CountSessionConfigurationsOfVdb(db) > 1);
    enable(kAddConfig,
           m_module->CountSessionConfigurationsOfVdb(db) <= m_module->CountConfigurationsOfVdb(db));
    const bool open = m_module->IsOpenVdb(db);
    enable(kOpenDb, !open);
    enable(kAddRange, open);
}

void CPrpDemomakerMain::OnAddDatabase()
{
    std::string db = SelectedDb();
    if (db.empty()) {
        IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
        db = vdb ? vdb->GetText3() : std::string();
    }
    m_module->SetSelectedVdb(db);
    Sheet()->SetActivePage(kPageSelectDatabase);
}

void CPrpDemomakerMain::OnRemoveDatabase()
{
    m_module->RemoveVdbFromSession(SelectedDb());
    Refresh();
}

void CPrpDemomakerMain::OnOpenDatabase()
{
    const std::string db = SelectedDb();
    if (!db.empty() && !m_module->IsOpenVdb(db)) {
        m_root->SwitchVdb(db);
    }
    UpdateButtons();
}

void CPrpDemomakerMain::OnRemoveRange()
{
    // The type is checked before the cast, since only a range node holds the address of a
    // CRangeInfo. Refresh deletes the item, so nothing may use it afterwards.
    if (QTreeWidgetItem* item = Selected(); item && item->data(0, kTypeRole).toInt() == kRangeNode) {
        m_module->DeleteRange(
            reinterpret_cast<const CRangeInfo*>(item->data(0, kPositionRole).value<quintptr>()));
        Refresh();
    }
}

void CPrpDemomakerMain::OnAddConfiguration()
{
    m_module->SetSelectedVdb(SelectedDb());
    Sheet()->SetActivePage(kPageConfigs);
}

void CPrpDemomakerMain::OnRemoveConfiguration()
{
    if (QTreeWidgetItem* item = Selected(); item && item->data(0, kTypeRole).toInt() == kConfigNode) {
        m_module->RemoveSessionConfigurationAt(
            reinterpret_cast<const CConfigInfo*>(item->data(0, kPositionRole).value<quintptr>()));
        Refresh();
    }
}

int CPrpDemomakerMain::OnWizardNext()
{
    if (!m_module->EnsureSessionData()) {
        return -1;
    }
    if (m_module->GetMediaKind() == CPrpSelectMedia::kBurnerDriveType) {
        Sheet()->SetActivePage(kPageBurn);
    } else {
        // The finish page is made active before the writing starts, so it is the current page
        // while WriteDemoToFolder runs.
        Sheet()->SetActivePage(kPageFinish);
        m_module->WriteDemoToFolder();
    }
    return -1;
}

void CPrpDemomakerMain::OnModuleChange(CModuleDemoMaker::Change change)
{
    if (change != CModuleDemoMaker::Change::VdbList) {
        Refresh();
    }
}

int CPrpDemomakerMain::OnWizardBack()
{
    Sheet()->SetActivePage(kPageSelectMedia);
    return -1;
}
