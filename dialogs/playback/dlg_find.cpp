/*
 * Searches the recording for the next event of a chosen source whose value meets a condition.
 * Picking a source in the tree decides which condition controls are visible and whether Search is
 * enabled. UpdateData moves the controls into m_condition, m_direction and m_reverse, and OnOK
 * passes the condition to the event loader. The dialog stays open after a search, and closing it
 * only hides it.
 */
#include "dialogs/playback/dlg_find.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "dialogs/control_exchange.h"
#include "dialogs/source_tree_view.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "platform/codepage.h"
#include "platform/user_interface.h"
#include "shell/controls/ext_date_time_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Only sources of integer, float or logic values can be searched.
constexpr std::uint32_t kValueSources = 0x100000;
// "< A or > B" and "> A and < B" need the second bound.
constexpr int kFirstTwoBoundRelation = 5;

// Where a search starts: at the playback time, within the recording.
CTimeValue SearchStart(IZennorith& root, const IEventLoader& loader)
{
    const CTimeIndexTable* table = root.GetTimeTable();
    const CTimeValue now = loader.GetTimeB();
    // Without a time table, or with an empty one, the playback time is returned as it is. The
    // clamp needs a start time no later than the end time.
    return table && table->GetCount() > 0 ? std::clamp(now, table->GetStartTime(), table->GetEndTime()) : now;
}

int ValueKindOf(const CESrc* source)
{
    IZennorith* root = GetZennorith();
    const IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    // Without a source or the event types the kind is VALUE_UND, which counts as not searchable.
    return source && types ? types->GetRecordIntB(source->GetEventType()) : VALUE_UND;
}

} // namespace

// The real and the integer list must hold the same relations in the same order, because one
// constant marks the first that needs B: "< A or > B" at index 5.
CDlgFind::CDlgFind(QWidget* parent)
    : CZnrDialog(kDialogId, "Find", parent), m_tree(new QTreeWidget(this)),
      m_forward(new QRadioButton("Forward", this)), m_backward(new QRadioButton("Backward", this)),
      m_reverseBox(MakeCheck(kReverseId, "Reverse source tree")),
      m_realList(MakeList(kRealListId, {"= A", "< A", "> A", "<= A", ">= A", "< A or > B", "> A and < B"})),
      m_integerList(
          MakeList(kIntegerListId, {"= A", "< A", "> A", "<= A", ">= A", "< A or > B", "> A and < B"})),
      m_logicList(MakeList(kLogicListId, {"ON (TRUE)", "OFF (FALSE)", "SWITCH"})),
      m_search(MakeButton(kIdOk, "Search", true))
{
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_forward->setObjectName(QString::number(kForwardId));
    m_backward->setObjectName(QString::number(kBackwardId));
    QPushButton* close = MakeButton(kIdCancel, "Close");

    auto* condition = new QGridLayout;
    // The three lists share one grid cell, as do the real and integer edits for A and for B.
    // ShowConditionControls keeps at most one of each visible.
    condition->addWidget(m_realList, 0, 0, 1, 2);
    condition->addWidget(m_integerList, 0, 0, 1, 2);
    condition->addWidget(m_logicList, 0, 0, 1, 2);
    condition->addWidget(MakeLabel("A ", kALabelId), 1, 0);
    condition->addWidget(MakeEdit(kRealAId), 1, 1);
    condition->addWidget(MakeEdit(kIntegerAId), 1, 1);
    condition->addWidget(MakeLabel("B ", kBLabelId), 2, 0);
    condition->addWidget(MakeEdit(kRealBId), 2, 1);
    condition->addWidget(MakeEdit(kIntegerBId), 2, 1);
    auto* direction = new QHBoxLayout;
    direction->addWidget(m_forward);
    direction->addWidget(m_backward);
    auto* side = new QVBoxLayout;
    side->addLayout(condition);
    side->addLayout(direction);
    side->addStretch();
    side->addWidget(m_search);
    side->addWidget(close);
    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_reverseBox);

    connect(m_search, &QPushButton::clicked, this, &CZnrDialog::accept);
    connect(close, &QPushButton::clicked, this, &CZnrDialog::reject);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnSelectionChanged(current); });
    for (QComboBox* list : {m_realList, m_integerList}) {
        // activated comes only from the user's choice, not from setting the index in code, so
        // loading the controls does not run OnRelationChanged.
        connect(list, &QComboBox::activated, this, [this] { OnRelationChanged(); });
    }
    connect(m_reverseBox, &QCheckBox::clicked, this, [this] { OnReverse(); });
}

QComboBox* CDlgFind::MakeList(int id, std::initializer_list<const char*> texts)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QString::number(id));
    for (const char* text : texts) {
        list->addItem(FromCp1252(text));
    }
    return list;
}

bool CDlgFind::OnInitDialog()
{
    FillTree();
    CZnrDialog::OnInitDialog();
    // No source has been picked in the tree yet, so every condition control is hidden and Search
    // is disabled.
    ShowConditionControls(VALUE_UND);
    m_search->setEnabled(false);
    return true;
}

bool CDlgFind::DoDataExchange(DataExchange exchange)
{
    DDX_Radio(exchange, {m_forward, m_backward}, m_direction);
    DDX_Check(exchange, m_reverseBox, m_reverse);
    DDX_CBIndex(exchange, m_realList, m_condition.realRelation);
    DDX_CBIndex(exchange, m_integerList, m_condition.intRelation);
    DDX_CBIndex(exchange, m_logicList, m_condition.logicRelation);
    // The edits come last and stop at the first failure. By then the direction, the tree order and
    // the relations are already stored, even if a number is refused. All four edits take part,
    // whichever are visible.
    return DDX_Double(exchange, Item<QLineEdit>(kRealAId), m_condition.realA) &&
           DDX_Double(exchange, Item<QLineEdit>(kRealBId), m_condition.realB) &&
           DDX_Int(exchange, Item<QLineEdit>(kIntegerAId), m_condition.intA) &&
           DDX_Int(exchange, Item<QLineEdit>(kIntegerBId), m_condition.intB);
}

void CDlgFind::FillTree()
{
    IZennorith* root = GetZennorith();
    SrcItemTree tree;
    // m_reverse selects who builds the tree, the event groups or the dispatcher. If that object is
    // absent, the tree is shown empty.
    if (m_reverse && root && root->GetEventGroups()) {
        root->GetEventGroups()->FillTreeItems(tree, m_condition.source, kValueSources);
    } else if (!m_reverse && root && root->GetDispatcher()) {
        root->GetDispatcher()->FillSourceTree(tree, m_condition.source, kValueSources);
    }
    // Refilling changes the current item, which would otherwise run OnSelectionChanged in the
    // middle of the rebuild.
    const QSignalBlocker quiet(m_tree);
    FillTreeWidget(*m_tree, tree);
}

void CDlgFind::OnSelectionChanged(QTreeWidgetItem* current)
{
    // m_reverse must describe the tree as it was last filled, since it tells how to read the item.
    CESrc* source = TreeItemSource(current, m_reverse != 0);
    // An item without a source disables the search but leaves m_condition.source at the last
    // source picked.
    if (!source) {
        ShowConditionControls(VALUE_UND);
        m_search->setEnabled(false);
        return;
    }
    m_condition.source = source;
    const int kind = ValueKindOf(source);
    const bool searchable = kind == VALUE_INT || kind == VALUE_DBL || kind == VALUE_LOG;
    ShowConditionControls(searchable ? kind : VALUE_UND);
    m_search->setEnabled(searchable);
    UpdateData(true);
}

void CDlgFind::OnRelationChanged()
{
    UpdateData(true);
    // The kind is unchanged; only B's label and edit can appear or vanish with the relation.
    ShowConditionControls(m_shownKind);
}

void CDlgFind::ShowConditionControls(int valueKind)
{
    m_shownKind = valueKind;
    const bool real = valueKind == VALUE_DBL;
    const bool integer = valueKind == VALUE_INT;
    // Read from the list itself rather than from m_condition, so the visibility follows what is on
    // the screen. For a logic source the index is read too, but twoBounds stays false.
    const int relation = real ? m_realList->currentIndex() : m_integerList->currentIndex();
    const bool twoBounds = (real || integer) && relation >= kFirstTwoBoundRelation;
    m_realList->setVisible(real);
    GetDlgItem(kRealAId)->setVisible(real);
    GetDlgItem(kRealBId)->setVisible(real && twoBounds);
    m_integerList->setVisible(integer);
    GetDlgItem(kIntegerAId)->setVisible(integer);
    GetDlgItem(kIntegerBId)->setVisible(integer && twoBounds);
    m_logicList->setVisible(valueKind == VALUE_LOG);
    GetDlgItem(kALabelId)->setVisible(real || integer);
    GetDlgItem(kBLabelId)->setVisible(twoBounds);
}

void CDlgFind::OnReverse()
{
    // Saving first brings the check box into m_reverse, which FillTree reads. The condition
    // controls keep their state, because the refill sends no selection signal.
    UpdateData(true);
    FillTree();
    UpdateData(false);
}

void CDlgFind::OnOK()
{
    IZennorith* root = GetZennorith();
    IEventLoader* loader = root ? root->GetEventLoader() : nullptr;
    // A refused number, a missing loader or no source ends the attempt before the wait cursor is
    // set, so each BeginWaitCursor below has its EndWaitCursor.
    if (!UpdateData(true) || !loader || !m_condition.source) {
        return;
    }
    IZnrUserInterface* ui = root->GetUserInterface();
    if (ui) {
        ui->BeginWaitCursor();
    }
    // m_direction is the index in the radio list of DoDataExchange: 0 forward, 1 backward.
    const bool backward = m_direction == 1;
    // Taken before Find so that the message names the time before the search. It serves only that
    // message and is not passed to Find.
    const CTimeValue from = SearchStart(*root, *loader);
    // Only an answer of 1 counts as found. The search runs without a user interface too; then just
    // the cursor and the status text are left out.
    const bool found = loader->Find(m_condition, backward) == 1;
    if (ui) {
        ui->EndWaitCursor();
        // A search that moved nothing says so, or the user cannot tell it from one not made.
        ui->SetStatusText(found ? std::string()
                                : StringFormat("No event meets the condition, searching %s from %s.",
                                               backward ? "backward" : "forward",
                                               from.Format(CExtDateTimeModel::kTextMode).c_str()));
    }
}

void CDlgFind::OnCancel()
{
    // The result is ignored, so a refused number warns but does not keep the dialog open. Hiding
    // leaves the object and its fields in place for the next time it is shown.
    UpdateData(true);
    hide();
}
