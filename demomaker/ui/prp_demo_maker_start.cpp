/*
 * Shows the stored sessions and lets the user start a new one, open one or copy one. OnSetActive
 * puts the page in its neutral state, fills the list and closes the current session; a click on a
 * choice or a change of the selection then runs UpdateControls, which decides what is enabled and
 * whether Next is offered. List items carry the address of their session record, so the list is
 * filled anew after a deletion. OnWizardNext calls the module for the choice and returns 0 to go
 * on or -1 to stay.
 */
#include "demomaker/ui/prp_demo_maker_start.h"

#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/local_time_text.h"
#include "dialogs/typed_name.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPositionRole = Qt::UserRole;

template <class T> T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

CPrpDemoMakerStart::CPrpDemoMakerStart(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Demo disk maker", root, module), m_choices(new QButtonGroup(this)),
      m_list(Named(new QTreeWidget, 1316)), m_name(Named(new QLineEdit, 1317)),
      m_delete(Named(new QPushButton("Delete"), 1318))
{
    auto* layout = new QVBoxLayout(this);
    const std::pair<int, const char*> radios[] = {{1037, "Create new demo disk session"},
                                                  {1119, "Open existing demo session"},
                                                  {1120, "Create new session from existing one"}};
    // The buttons get the ids 0, 1 and 2 from Choice, and the same values index radios, so both
    // must keep the same order.
    for (int value = kNew; value <= kCopy; ++value) {
        auto* radio = Named(new QRadioButton(radios[value].second), radios[value].first);
        m_choices->addButton(radio, value);
        layout->addWidget(radio);
    }
    m_list->setHeaderLabels({"Date", "Label"});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEnabled(false);
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Session name"));
    row->addWidget(m_name, 1);
    row->addWidget(m_delete);
    layout->addLayout(row);
    m_name->setEnabled(false);
    m_delete->setEnabled(false);
    // The date takes a quarter of the list, the label the rest, whatever size the sheet gives it.
    m_list->viewport()->installEventFilter(this);
    connect(m_choices, &QButtonGroup::idClicked, this, &CPrpDemoMakerStart::UpdateControls);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CPrpDemoMakerStart::UpdateControls);
    connect(m_delete, &QPushButton::clicked, this, &CPrpDemoMakerStart::OnDelete);
}

void CPrpDemoMakerStart::OnSetActive()
{
    Sheet()->SetWizardButtons(0);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the choice is cleared; checkedId() is then -1, which equals kNone.
    m_choices->setExclusive(false);
    for (QAbstractButton* radio : m_choices->buttons()) {
        radio->setChecked(false);
    }
    m_choices->setExclusive(true);
    m_list->setEnabled(false);
    FillList();
    m_module->CloseSession();
}

void CPrpDemoMakerStart::FillList()
{
    m_list->clear();
    for (const CDiskSession* s = m_module->GetFirstSession(); s; s = m_module->GetNextSession(s)) {
        auto* item = new QTreeWidgetItem(m_list, {LocalTimeText(s->time), FromCp1252(s->name)});
        // The address is kept as an integer and stays usable only as long as the module keeps the
        // record where it is.
        item->setData(0, kPositionRole, QVariant::fromValue(quintptr(s)));
    }
    UpdateControls();
}

bool CPrpDemoMakerStart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize) {
        m_list->setColumnWidth(0, m_list->viewport()->width() / 4);
    }
    return CDemoMakerPage::eventFilter(watched, event);
}

// Next needs a choice, and for a stored session also a selected row: with kCopy and no selection
// the list and the name are enabled, while Delete and Next are off. With kNone the list, the name
// and the wizard buttons stay as they were.
void CPrpDemoMakerStart::UpdateControls()
{
    const int choice = m_choices->checkedId();
    const bool fromStored = choice == kOpen || choice == kCopy;
    const bool selected = Selected() != nullptr;
    if (choice != kNone) {
        m_list->setEnabled(fromStored);
        m_name->setEnabled(choice != kOpen);
    }
    m_delete->setEnabled(fromStored && selected);
    if (choice == kNew) {
        Sheet()->SetWizardButtons(PSWIZB_NEXT);
    } else if (fromStored) {
        Sheet()->SetWizardButtons(selected ? PSWIZB_NEXT : 0);
    }
}

const CDiskSession* CPrpDemoMakerStart::Selected() const
{
    const QList<QTreeWidgetItem*> items = m_list->selectedItems();
    return items.isEmpty() ? nullptr
                           : reinterpret_cast<const CDiskSession*>(
                                 items.front()->data(0, kPositionRole).value<quintptr>());
}

void CPrpDemoMakerStart::OnDelete()
{
    for (QTreeWidgetItem* item : m_list->selectedItems()) {
        m_module->RemoveStoredSessionAt(
            reinterpret_cast<const CDiskSession*>(item->data(0, kPositionRole).value<quintptr>()));
    }
    // The list is rebuilt after the loop, not inside it, because FillList deletes the items the
    // loop walks over.
    FillList();
}

int CPrpDemoMakerStart::OnWizardNext()
{
    const int choice = m_choices->checkedId();
    // A session of nothing or of blanks could not be told from another in the list of stored ones.
    std::string name = ToCp1252(m_name->text());
    if ((choice == kNew || choice == kCopy) && !TakeTypedName(m_name->text(), "session name", name)) {
        m_name->setFocus();
        return -1;
    }
    bool opened = false;
    switch (choice) {
    case kNew:
        return m_module->NewSession(name) ? 0 : -1;
    case kOpen:
        opened = m_module->OpenSession(Selected());
        break;
    case kCopy:
        opened = m_module->CopySession(Selected(), name);
        break;
    default:
        return -1;
    }
    if (!opened) {
        // A failed open or copy ends with the session closed, the same state OnSetActive leaves.
        m_module->CloseSession();
        return -1;
    }
    return AcceptMissingRanges() ? 0 : -1;
}

bool CPrpDemoMakerStart::AcceptMissingRanges()
{
    // The question is asked only when DropMissingRanges returns false; No closes the session that
    // was just opened and keeps the wizard on this page.
    if (m_module->DropMissingRanges() ||
        AppMessageBox("Not all databases used in session\nare still present in system.\nContinue?",
                      MessageIcon::Question, MessageButtons::YesNo) == IDYES) {
        return true;
    }
    m_module->CloseSession();
    return false;
}
