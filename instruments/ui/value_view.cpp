/*
 * Chooses which sources of the channel get a readout and rebuilds the readouts when the user
 * changes that choice. The window's filter links the two: the dialog works on it through a
 * pointer, and BuildFields reads it.
 */
#include "instruments/ui/value_view.h"

#include "channels/ui/dlg_filter_messages.h"
#include "core/event_value_kinds.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "instruments/ui/indicators_digital.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/sys_command.h"

CValueView::CValueView(QWidget* frame) : CFieldView(frame) {}

CValueView::~CValueView() = default;

void CValueView::BuildFields(std::vector<Field>& fields)
{
    // A source stays when neither its event type nor the number of its parent index is ignored and
    // its kind lies from VALUE_INT to VALUE_TIM. The range test depends on the order of those
    // constants.
    AppendValueFields(fields, KeptSources([this](const CESrc& source) {
                          const int kind = ValueKindOf(source);
                          return !m_filter.ignoredEventTypes.contains(source.GetEventType()) &&
                                 !m_filter.ignoredIndexes.contains(source.GetParent()->GetNumber()) &&
                                 kind >= VALUE_INT && kind <= VALUE_TIM;
                      }));
}

void CValueView::ClearValues()
{
    ShowMasks();
}

void CValueView::OnSetupFilter()
{
    CDlgFilterMessages dialog(this);
    dialog.channel = GetChannel();
    dialog.filter = &m_filter;
    dialog.listMask = 3;
    dialog.valuesMode = true;
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The old readouts go first, as they were built under the former filter. The size returned by
    // the next call is not used here.
    DeleteReadouts();
    GetPreferredSize();
    // Hiding and showing the caption makes the frame fit itself to the new readouts twice.
    if (CChildWnd* frame = GetFrame()) {
        frame->OnSysCommand(kScCaption);
        frame->OnSysCommand(kScCaption);
    }
    // The former position belonged to the old list, so the new one starts at its top.
    GetScrollBar().SetPosition(0);
}
