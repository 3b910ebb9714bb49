/*
 * Shows the ranges held by the module and routes the wizard by a radio choice. The list is a
 * snapshot: FillList stores the address of a module range in each row, OnDelete hands those
 * addresses back to the module and fills the list again. Next stays disabled until a radio button
 * is clicked, and OnWizardNext turns the checked id into a page, or leaves the step to the sheet.
 */
#include "demomaker/ui/prp_demo_maker_decision.h"

#include "core/ivdb_list.h"
#include "core/text_utils.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Role under which column 0 of a row carries the address of its CRangeInfo.
constexpr int kPositionRole = Qt::UserRole;

} // namespace

CPrpDemoMakerDecision::CPrpDemoMakerDecision(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Select Range", root, module), m_list(new QTreeWidget),
      m_database(new QLineEdit), m_choices(new QButtonGroup(this)), m_delete(new QPushButton("Delete"))
{
    m_list->setObjectName("1020");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({"Database", "From", "To", "Size, Mb"});
    m_list->headerItem()->setTextAlignment(3, Qt::AlignRight);
    m_database->setObjectName("1310");
    m_database->setReadOnly(true);
    m_delete->setObjectName("1312");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_delete);
    const std::pair<int, const char*> radios[] = {
        {1119, "Add new range from"}, {1120, "Add new database"}, {1038, "Copy data"}};
    // The Choice values index radios and also serve as button ids, so the table must keep the
    // order of the enum. checkedId() then yields a Choice, and its -1 for no checked button equals
    // kNone.
    for (int value = kAddRange; value <= kCopyData; ++value) {
        auto* radio = new QRadioButton(radios[value].second);
        radio->setObjectName(QString::number(radios[value].first));
        m_choices->addButton(radio, value);
        layout->addWidget(radio);
        if (value == kAddRange) {
            layout->addWidget(m_database);
        }
    }
    // idClicked comes from user clicks, not from setChecked, so clearing the radios in OnSetActive
    // does not run this.
    connect(m_choices, &QButtonGroup::idClicked, this,
            [this] { Sheet()->SetWizardButtons(m_choices->checkedId() != kNone ? PSWIZB_NEXT : 0); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_delete->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_delete, &QPushButton::clicked, this, &CPrpDemoMakerDecision::OnDelete);
}

std::string CPrpDemoMakerDecision::SizeText(const CRangeInfo& range)
{
    // 1572864 bytes give "1.5"; the unknown size is tested first, as -1 would otherwise be
    // formatted as a number.
    return range.size == -1 ? "???" : FixedText(double(range.size) / 1048576.0, 1);
}

void CPrpDemoMakerDecision::OnSetActive()
{
    Sheet()->SetWizardButtons(0);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // previous choice is cleared.
    m_choices->setExclusive(false);
    for (QAbstractButton* radio : m_choices->buttons()) {
        radio->setChecked(false);
    }
    m_choices->setExclusive(true);
    FillList();
}

void CPrpDemoMakerDecision::FillList()
{
    m_list->clear();
    const std::string selected = m_module->GetSelectedVdb();
    // Ranges refer to their VDB by identifier; the name shown comes from the VDB list and is empty
    // when the list or the row is absent.
    const auto nameOf = [this](const std::string& db) {
        const VdbPosition row = m_vdbList ? m_vdbList->FindByName(db) : nullptr;
        return row ? m_vdbList->GetName(row) : std::string();
    };
    m_database->setText(FromCp1252(selected.empty() ? std::string() : nameOf(selected)));
    m_choices->button(kAddRange)->setEnabled(!selected.empty());
    const int mode = CTimeValue::kDate | CTimeValue::kHm;
    for (const CRangeInfo* r = m_module->GetFirstRange(); r; r = m_module->GetNextRange(r)) {
        auto* item = new QTreeWidgetItem(m_list, {FromCp1252(nameOf(r->db)), FromCp1252(r->from.Format(mode)),
                                                  FromCp1252(r->to.Format(mode)), FromCp1252(SizeText(*r))});
        item->setTextAlignment(3, Qt::AlignRight);
        // The address is valid as long as the module keeps the range, so the list must be filled
        // again after a removal.
        item->setData(0, kPositionRole, QVariant::fromValue(quintptr(r)));
    }
    // The new rows start unselected; itemSelectionChanged enables the button again.
    m_delete->setEnabled(false);
}

void CPrpDemoMakerDecision::OnDelete()
{
    // selectedItems() returns a list of its own and the rows stay in place during the loop, so
    // each stored address is read before FillList clears them.
    for (const QTreeWidgetItem* item : m_list->selectedItems()) {
        m_module->RemoveRangeAt(
            reinterpret_cast<const CRangeInfo*>(item->data(0, kPositionRole).value<quintptr>()));
    }
    FillList();
}

int CPrpDemoMakerDecision::OnWizardNext()
{
    switch (m_choices->checkedId()) {
    case kAddRange:
        Sheet()->SetActivePage(kPageSelectRange);
        return -1;
    case kAddDatabase:
        Sheet()->SetActivePage(kPageSelectDatabase);
        return -1;
    case kCopyData:
        // 0 leaves the step to the sheet's own page order; the -1 cases have chosen a page or stay
        // here.
        return 0;
    default:
        return -1;
    }
}
