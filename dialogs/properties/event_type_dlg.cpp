/*
 * Lets the user build an ordered list of event types from the registered ones, browsed by tab, and
 * edit the index names of each. The changes go to m_selection, a working copy, and ShowChosen then
 * redraws the right-hand report from it. The caller's IndEventList is read once in OnInitDialog
 * and rewritten on a Save exchange; it may be null, and then the selector starts empty and stores
 * nothing. Index names are edited in a nested CEventIndexDlg.
 */
#include "dialogs/properties/event_type_dlg.h"

#include "conning/ind_event.h"
#include "core/event_types.h"
#include "dialogs/properties/event_index_dlg.h"
#include "dialogs/properties/selector_arrows.h"
#include "platform/codepage.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Makes a two-column report whose first column is measured from a sample text, so its width
// follows the font. The minimum width is twice that, which leaves the second column about as much
// room. The parent owns the report.
CExtListCtrl* MakeReport(QWidget* parent, int id, const char* second)
{
    auto* list = new CExtListCtrl(parent);
    list->setObjectName(QString::number(id));
    list->setRootIsDecorated(false);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Event Type"), FromCp1252(second)});
    list->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    list->setColumnWidth(0, list->fontMetrics().horizontalAdvance(QStringLiteral("XDRH_NORCONTROL XXXXXX")));
    list->setMinimumWidth(list->columnWidth(0) * 2);
    return list;
}

// Passing the list as parent inserts the row at the end and gives the list ownership of it, so the
// pointer need not be kept.
void AddRow(CExtListCtrl& list, const std::string& first, const std::string& second)
{
    auto* row = new QTreeWidgetItem(&list, {FromCp1252(first), FromCp1252(second)});
    row->setTextAlignment(0, Qt::AlignCenter);
}

// The first row whose name is the name; -1 for none.
int RowNamed(const CExtListCtrl& list, const QString& name)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        if (list.topLevelItem(i)->text(0) == name) {
            return i;
        }
    }
    return -1;
}

// Makes the row current and scrolls to it. A row of -1 or past the end leaves the current item
// alone; right after a clear that means nothing is selected.
void SelectRow(CExtListCtrl& list, int row)
{
    if (QTreeWidgetItem* item = row >= 0 ? list.topLevelItem(row) : nullptr) {
        list.setCurrentItem(item);
        list.scrollToItem(item);
    }
}

} // namespace

// The registry is kept by reference and the list by pointer, so both have to outlive the dialog.
CEventTypeDlg::CEventTypeDlg(QWidget* parent, IndEventList* list, const IEventTypes& types)
    : CZnrDialog(kDialogId, "Selector of the events types", parent), m_types(types), m_list(list),
      m_selection(types), m_tabs(new QTabBar(this)),
      m_registered(MakeReport(this, kRegisteredId, "Description")),
      m_chosen(MakeReport(this, kChosenId, "Event Index"))
{
    m_tabs->setObjectName(QString::number(kTabsId));
    auto* all = new QGroupBox(QStringLiteral("All Event types"), this);
    auto* allLayout = new QVBoxLayout(all);
    allLayout->addWidget(m_tabs);
    allLayout->addWidget(m_registered);
    QPushButton* add = MakeButton(kAddId, "Add");
    QPushButton* remove = MakeButton(kRemoveId, "Remove");
    QPushButton* editIndex = MakeButton(kEditIndexId, "Edit Index");
    auto* chosen = new QGroupBox(QStringLiteral("Selected event types"), this);
    auto* chosenLayout = new QGridLayout(chosen);
    chosenLayout->addWidget(m_chosen, 0, 0);
    chosenLayout->addLayout(MakeSelectorArrows(*this, kUpId, kDownId, [this](bool up) { OnMove(up); }), 0, 1);
    chosenLayout->addWidget(editIndex, 1, 0, Qt::AlignLeft);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(all);
    lists->addLayout(buttons);
    lists->addWidget(chosen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(MakeOkCancel());
    connect(add, &QPushButton::clicked, this, &CEventTypeDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CEventTypeDlg::OnRemove);
    connect(editIndex, &QPushButton::clicked, this, &CEventTypeDlg::OnEditIndex);
}

bool CEventTypeDlg::OnInitDialog()
{
    if (m_list) {
        m_selection.Load(*m_list);
    }
    const auto& rows = m_selection.Rows();
    // The report has to be filled before RowNamed can search it. The search takes the first match,
    // so if several rows have the empty name of an unknown type, the first of them is selected and
    // not the last.
    ShowChosen(-1);
    if (!rows.empty()) {
        SelectRow(*m_chosen, RowNamed(*m_chosen, FromCp1252(rows.back().name)));
    }
    for (int tab = 0; tab < m_selection.GetTabCount(); ++tab) {
        m_tabs->addTab(FromCp1252(m_selection.GetTabText(tab)));
    }
    // The tab is set before the signal is connected, because QTabBar also reports a change when
    // its first tab is added and when the current one is set. Connecting earlier would fill the
    // report several times; instead ShowRegistered is called once by hand.
    m_tabs->setCurrentIndex(kFirstTab);
    ShowRegistered();
    connect(m_tabs, &QTabBar::currentChanged, this, &CEventTypeDlg::ShowRegistered);
    return true;
}

bool CEventTypeDlg::DoDataExchange(DataExchange exchange)
{
    // This is the one place that writes to the caller's list, so without a Save it stays as it
    // was.
    if (exchange == DataExchange::Save && m_list) {
        m_selection.Store(*m_list);
    }
    return true;
}

void CEventTypeDlg::ShowChosen(int selected)
{
    // Clearing deletes the row items, so no item pointer may be kept across a redraw; the handlers
    // pass row numbers instead.
    m_chosen->clear();
    for (const ChosenEventType& row : m_selection.Rows()) {
        AddRow(*m_chosen, row.name, row.indexText);
    }
    m_chosen->KeepColumnProportions();
    SelectRow(*m_chosen, selected);
}

void CEventTypeDlg::ShowRegistered()
{
    m_registered->clear();
    for (const int type : m_selection.TypesOfTab(m_tabs->currentIndex())) {
        // TypesOfTab returns only types that have a name, so the name needs no check here. The
        // description may be null, and a std::string cannot be built from null.
        const char* description = m_types.GetDescription(type);
        AddRow(*m_registered, m_types.GetName(type), description ? description : "");
    }
    m_registered->KeepColumnProportions();
    const auto& rows = m_selection.Rows();
    // The type chosen last is preselected if this tab lists it. Otherwise RowNamed gives -1,
    // nothing is current, and Add does nothing until a row is.
    if (!rows.empty()) {
        SelectRow(*m_registered, RowNamed(*m_registered, FromCp1252(rows.back().name)));
    }
}

int CEventTypeDlg::ChosenRow() const
{
    QTreeWidgetItem* item = m_chosen->currentItem();
    // Maps the current item to its place in the report, which equals its index in
    // m_selection.Rows() because ShowChosen adds the rows in that order.
    return item ? m_chosen->indexOfTopLevelItem(item) : -1;
}

void CEventTypeDlg::OnAdd()
{
    const QTreeWidgetItem* item = m_registered->currentItem();
    if (!item) {
        return;
    }
    // The type is identified by the text of its first column. Add gives -1 for a type already
    // chosen, and then the report is left as it is, selection included.
    if (const int row = m_selection.Add(ToCp1252(item->text(0))); row >= 0) {
        ShowChosen(row);
    }
}

void CEventTypeDlg::OnRemove()
{
    if (const int row = ChosenRow(); row >= 0) {
        m_selection.Remove(row);
        // No row is selected after a removal, so a repeated click does not remove the next one.
        ShowChosen(-1);
    }
}

void CEventTypeDlg::OnMove(bool up)
{
    if (const int row = ChosenRow(); row >= 0) {
        // At either end the move returns the same row, so the redraw just selects it again.
        ShowChosen(up ? m_selection.MoveUp(row) : m_selection.MoveDown(row));
    }
}

void CEventTypeDlg::OnEditIndex()
{
    const int row = ChosenRow();
    if (row < 0) {
        return;
    }
    CEventIndexDlg dialog(this);
    // The nested dialog edits its own copy of the text, so the row changes only when it ends with
    // OK. The row number still holds then, as that dialog does not touch the rows here.
    dialog.SetIndexText(m_selection.Rows()[std::size_t(row)].indexText);
    if (dialog.DoModal() == kIdOk) {
        m_selection.SetIndexText(row, dialog.GetIndexText());
        ShowChosen(row);
    }
}
