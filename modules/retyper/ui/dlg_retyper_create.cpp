/*
 * Collects an event source, a description and a unit from the user and hands them back as one
 * record. Signals from the tree, the unit box and the edit each lead to a handler that stores the
 * new state and then lets IsComplete decide whether OK is enabled. The unit goes into m_choice as
 * soon as it changes, whereas the source address and the trimmed description are written only in
 * OnOK.
 */
#include "modules/retyper/ui/dlg_retyper_create.h"

#include "core/event_types.h"
#include "core/event_units.h"
#include "core/izennorith.h"
#include "dialogs/source_tree_view.h"
#include "dialogs/typed_name.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "platform/codepage.h"
#include "shell/dialog_units.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Event sources whose type has no unit yet, as the values of a transducer have.
constexpr std::uint32_t kTreeFlags = 0x400009;

} // namespace

CDlgRetyperCreate::CDlgRetyperCreate(IZennorith* root, QWidget* parent)
    : CZnrDialog(kDlgRetyperCreate, "Change message type", parent), m_root(root)
{
    // The size is given in dialog units and mapped through the font's base units, so the window
    // grows with the font.
    setFixedSize(MapDialogRect(QRect(0, 0, 267, 224), DialogBaseUnits(font())).size());
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_description = MakeEdit(kDescriptionId, kDescriptionLength);
    m_units = new QComboBox(this);
    m_units->setObjectName(QString::number(kUnitListId));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel("New type"), m_description);
    fields->addRow(MakeLabel("Units"), m_units);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(fields);
    layout->addLayout(MakeOkCancel());

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](const QTreeWidgetItem* current) { OnTreeSelectionChanging(current); });
    connect(m_units, &QComboBox::currentIndexChanged, this, [this] { OnUnitChange(); });
    connect(m_description, &QLineEdit::textChanged, this,
            [this](const QString& text) { OnTextUpdate(text); });
}

bool CDlgRetyperCreate::OnInitDialog()
{
    const IEventTypes* types = m_root ? m_root->GetEventTypes() : nullptr;
    if (types) {
        // Qt makes the first item added to an empty combo box current; without the blocker that
        // would run OnUnitChange and choose a unit the user never picked.
        const QSignalBlocker quiet(m_units);
        for (int unit = types->NextUnit(0); unit > 0 && unit < CEventUnits::Count;
             unit = types->NextUnit(unit)) {
            const std::string text = std::string(types->GetUnitCode(unit)) + " " + types->GetUnitSymbol(unit);
            // The unit number travels as item data because a row's position in the list says
            // nothing about it.
            m_units->addItem(FromCp1252(text), unit);
        }
    }
    if (const CDispatcher* dispatcher = m_root ? m_root->GetDispatcher() : nullptr) {
        SrcItemTree tree;
        dispatcher->FillSourceTree(tree, nullptr, kTreeFlags);
        FillTreeWidget(*m_tree, tree);
    }
    CZnrDialog::OnInitDialog();
    UpdateOkButton();
    return true;
}

bool CDlgRetyperCreate::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, m_description, m_descriptionText);
    if (exchange == DataExchange::Save) {
        m_selection = m_units->currentIndex();
    } else {
        // An index of -1, the initial value, leaves the box without a selection.
        m_units->setCurrentIndex(m_selection);
    }
    return true;
}

void CDlgRetyperCreate::OnOK()
{
    UpdateData(true);
    // Tested again here because m_source is dereferenced just below.
    if (!IsComplete()) {
        return;
    }
    m_choice.source = m_source->GetAddress();
    m_choice.description = TrimmedName(m_description->text());
    EndDialog(kIdOk);
}

void CDlgRetyperCreate::OnTreeSelectionChanging(const QTreeWidgetItem* item)
{
    m_source = TreeItemSource(item);
    UpdateOkButton();
}

void CDlgRetyperCreate::OnUnitChange()
{
    UpdateData(true);
    // Without a selection the unit becomes 0, which IsComplete takes as "none chosen".
    m_choice.unit = m_selection >= 0 ? m_units->itemData(m_selection).toInt() : 0;
    UpdateOkButton();
}

void CDlgRetyperCreate::OnTextUpdate(const QString& text)
{
    // The file keeps the description between double quotes.
    if (text.contains(u'"')) {
        // setText moves the cursor to the end. One character replaces one character, so the old
        // position still fits: 5" with the cursor at 2 becomes 5' with the cursor at 2.
        const int cursor = m_description->cursorPosition();
        // This emits textChanged again; the nested call finds no double quote and does the update,
        // which is why the outer call just returns.
        m_description->setText(QString(text).replace(u'"', u'\''));
        m_description->setCursorPosition(cursor);
        return;
    }
    UpdateData(true);
    UpdateOkButton();
}

bool CDlgRetyperCreate::IsComplete() const
{
    // A type of blanks could not be told from another in the list of changed types.
    return m_source && m_choice.unit != 0 && !IsBlankText(m_description->text());
}

void CDlgRetyperCreate::UpdateOkButton()
{
    EnableItem(kIdOk, IsComplete());
}
