/*
 * Lists the message filter's rules that lead to a retyped event type and returns the chosen one as
 * a pair of source and target addresses. Each list item carries the rule's position in the filter,
 * not a copy of the rule, so SelectedRule goes back to the filter both when the selection changes
 * and on OK. A change of selection runs in a fixed order: save the controls to get m_selection,
 * look up the rule, describe its source in the four strings, then load these into the edits.
 */
#include "modules/retyper/ui/dlg_retyper_delete.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/dispatcher.h"
#include "events/message_filter.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "modules/retyper/module_retyper.h"
#include "platform/codepage.h"
#include "shell/dialog_units.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Returns the edit it was given so that the call can stand inside addRow.
QLineEdit* ReadOnly(QLineEdit* edit)
{
    edit->setReadOnly(true);
    return edit;
}

} // namespace

CDlgRetyperDelete::CDlgRetyperDelete(CModuleRetyper* module, IZennorith* root, QWidget* parent)
    : CZnrDialog(kDlgRetyperDelete, "Undo change message type", parent), m_module(module), m_root(root)
{
    setFixedSize(MapDialogRect(QRect(0, 0, 187, 112), DialogBaseUnits(font())).size());
    m_rules = new QComboBox(this);
    m_rules->setObjectName(QString::number(kRuleListId));
    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel("Main"), ReadOnly(MakeEdit(kMainId)));
    fields->addRow(MakeLabel("Sub"), ReadOnly(MakeEdit(kSubId)));
    fields->addRow(MakeLabel("Index"), ReadOnly(MakeEdit(kIndexId)));
    fields->addRow(MakeLabel("Original"), ReadOnly(MakeEdit(kOriginalId)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rules);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(MakeOkCancel());
    connect(m_rules, &QComboBox::currentIndexChanged, this, [this] { OnRuleChange(); });
}

bool CDlgRetyperDelete::OnInitDialog()
{
    const CMessageFilter* filter = m_root ? m_root->GetMessageFilter() : nullptr;
    const IEventTypes* types = m_root ? m_root->GetEventTypes() : nullptr;
    if (filter && types && m_module) {
        // The first item added becomes current by itself, which would call OnRuleChange while the
        // list is still being filled.
        const QSignalBlocker quiet(m_rules);
        CMessageFilter::Position position = filter->GetHeadPosition();
        while (position) {
            // GetNext moves position on to the following rule, so the position of the rule being
            // read is copied first.
            const CMessageFilter::Position rule = position;
            CSourceAddress source;
            CSourceAddress target;
            filter->GetNext(position, source, target);
            // Rules whose target is not one of the module's retyped types are left out of the
            // list.
            if (m_module->IsRetypedType(target.eventType)) {
                const char* description = types->GetDescription(target.eventType);
                // A type without a description is still listed, with an empty text.
                m_rules->addItem(FromCp1252(description ? description : ""),
                                 QVariant::fromValue(quintptr(rule)));
            }
        }
    }
    {
        const QSignalBlocker quiet(m_rules);
        // Undoes the automatic selection of the first item, so the dialog opens with no rule
        // chosen, in step with m_selection at -1.
        m_rules->setCurrentIndex(-1);
    }
    CZnrDialog::OnInitDialog();
    EnableItem(kIdOk, false);
    return true;
}

bool CDlgRetyperDelete::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(kMainId), m_main);
    DDX_Text(exchange, Item<QLineEdit>(kSubId), m_sub);
    DDX_Text(exchange, Item<QLineEdit>(kIndexId), m_index);
    DDX_Text(exchange, Item<QLineEdit>(kOriginalId), m_original);
    // The selection is only read, never written back, so loading the edits in OnRuleChange leaves
    // the list as it is.
    if (exchange == DataExchange::Save) {
        m_selection = m_rules->currentIndex();
    }
    return true;
}

void CDlgRetyperDelete::OnOK()
{
    UpdateData(true);
    // Fills m_choice directly; when no rule is found the dialog stays open and m_choice is
    // unchanged.
    if (SelectedRule(m_choice)) {
        EndDialog(kIdOk);
    }
}

void CDlgRetyperDelete::OnRuleChange()
{
    // Has to come first, since SelectedRule works from m_selection and not from the combo box.
    UpdateData(true);
    DlgRetyperDeleteData rule;
    const bool selected = SelectedRule(rule);
    EnableItem(kIdOk, selected);
    if (selected) {
        DescribeSource(rule.source);
        UpdateData(false);
    }
}

bool CDlgRetyperDelete::SelectedRule(DlgRetyperDeleteData& rule) const
{
    const CMessageFilter* filter = m_root ? m_root->GetMessageFilter() : nullptr;
    if (!filter || m_selection < 0) {
        return false;
    }
    // An item without data converts to 0 and so to a null position, which is rejected below.
    const auto position =
        reinterpret_cast<CMessageFilter::Position>(m_rules->itemData(m_selection).value<quintptr>());
    if (!position) {
        return false;
    }
    filter->GetAt(position, rule.source, rule.target);
    return true;
}

// Relies on m_root being set, which holds because OnRuleChange calls it only after SelectedRule
// has succeeded. The strings are cleared before the lookup, so a source that is not found shows
// blanks and not the texts of the rule selected before.
void CDlgRetyperDelete::DescribeSource(const CSourceAddress& source)
{
    m_main.clear();
    m_sub.clear();
    m_index.clear();
    m_original.clear();
    const CDispatcher* dispatcher = m_root->GetDispatcher();
    const CESrc* element = dispatcher ? dispatcher->FindEventSource(source) : nullptr;
    CISrc* index = element ? element->GetParent() : nullptr;
    if (!index) {
        return;
    }
    // The element is looked up by the rule's source address, so this is the type before retyping.
    const char* description = m_root->GetEventTypes()->GetDescription(element->GetEventType());
    m_original = description ? description : "";
    m_index = index->GetFullName(true, true, false, false);
    m_sub = index->GetParent()->GetFullName(true, true, false);
    m_main = index->GetParent()->GetParent()->GetName(true, true);
}
