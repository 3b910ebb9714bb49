/*
 * Shows the index names of one event type as a list the user can extend, shorten and reorder. The
 * names live in m_selection and the list widget only mirrors them: the button handlers change
 * m_selection, then ShowRows rebuilds the widget and selects a row. The comma-separated text is
 * parsed when the dialog opens and rebuilt on a Save exchange, so SetIndexText has to be called
 * before the dialog is opened.
 */
#include "dialogs/properties/event_index_dlg.h"

#include "conning/ind_event.h"
#include "dialogs/properties/event_index_selection.h"
#include "dialogs/properties/selector_arrows.h"
#include "dialogs/typed_name.h"
#include "platform/codepage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CEventIndexDlg::CEventIndexDlg(QWidget* parent)
    : CZnrDialog(kDialogId, "Selector of the event indexes", parent), m_chosen(new QListWidget(this))
{
    auto* box = new QGroupBox(QStringLiteral("Event Indexes"), this);
    auto* predefined = new QListWidget(box);
    predefined->setObjectName(QString::number(kPredefinedId));
    predefined->setEnabled(false);
    m_chosen->setObjectName(QString::number(kChosenId));
    QPushButton* add = MakeButton(kAddId, "Add");
    QPushButton* remove = MakeButton(kRemoveId, "Remove");
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel("Predefined :"), 0, 0);
    grid->addWidget(predefined, 1, 0, 3, 1);
    grid->addWidget(MakeLabel("User :"), 0, 1);
    grid->addWidget(MakeEdit(kNameId, int(IndEvent::kMaxIndexName)), 1, 1);
    grid->addWidget(add, 2, 1);
    grid->addWidget(remove, 3, 1);
    auto* chosenBox = new QGroupBox(QStringLiteral("Selected event indexes"), box);
    auto* chosenLayout = new QHBoxLayout(chosenBox);
    chosenLayout->addWidget(m_chosen);
    chosenLayout->addLayout(MakeSelectorArrows(*this, kUpId, kDownId, [this](bool up) { OnMove(up); }));
    grid->addWidget(chosenBox, 4, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(MakeOkCancel());
    connect(add, &QPushButton::clicked, this, &CEventIndexDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CEventIndexDlg::OnRemove);
}

bool CEventIndexDlg::OnInitDialog()
{
    // The text arrives through SetIndexText, after the constructor has run, so parsing it has to
    // wait until here.
    m_selection = CEventIndexSelection(m_indexText);
    ShowRows(m_selection.InitialSelection());
    return true;
}

bool CEventIndexDlg::DoDataExchange(DataExchange exchange)
{
    // Until a Save, m_indexText keeps the text it was given, whatever the buttons have done to
    // m_selection.
    if (exchange == DataExchange::Save) {
        m_indexText = m_selection.GetText();
    }
    return true;
}

void CEventIndexDlg::ShowRows(int selected)
{
    // Clearing also loses the current row, so each rebuild sets it again; -1 leaves no row
    // current.
    m_chosen->clear();
    for (const std::string& name : m_selection.Names()) {
        m_chosen->addItem(FromCp1252(name));
    }
    m_chosen->setCurrentRow(selected);
}

void CEventIndexDlg::OnAdd()
{
    auto* name = Item<QLineEdit>(kNameId);
    std::string taken;
    // A refused name leaves the list as it was and puts the focus back in the field for another
    // try.
    if (!TakeTypedName(name->text(), "index name", taken)) {
        name->setFocus();
        return;
    }
    ShowRows(m_selection.Add(taken));
}

void CEventIndexDlg::OnRemove()
{
    // With no current row this passes -1, which Remove ignores. Nothing is selected afterwards, so
    // a repeated click removes nothing until a row is current again.
    m_selection.Remove(m_chosen->currentRow());
    ShowRows(-1);
}

void CEventIndexDlg::OnMove(bool up)
{
    const int row = m_chosen->currentRow();
    if (row >= 0) {
        ShowRows(up ? m_selection.MoveUp(row) : m_selection.MoveDown(row));
    }
}
