/*
 * Turns each AIS message that passes the user's filter into one line of text. OnEvent finds the
 * record, tests its index and event type against m_filter, builds the line and only then hands the
 * event to HandleCommand. The filter dialog edits the same m_filter through a pointer, so a change
 * affects the lines added afterwards.
 */
#include "modules/ais/ui/ais_text_view.h"

#include "channels/channel.h"
#include "channels/ui/dlg_filter_messages.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "modules/ais/ais_message_data.h"
#include "shell/frame/menus.h"

#include <QMenu>

namespace {

// Both lists of the filter dialog: message types and ships.
constexpr int kFilterLists = 3;
// The description of the message by its type.
constexpr int kMessageLine = 2;

} // namespace

CAisTextView::CAisTextView(QWidget* frame) : CTextView(frame) {}

void CAisTextView::OnEvent(CEvent* event)
{
    // Goes to CBaseWnd directly, past CTextView, since the line is added below.
    CBaseWnd::OnEvent(event);
    const AIS_MESSAGE_DATA* record = m_types.RecordOf(*event);
    if (record && !m_filter.ignoredIndexes.contains(event->address.index) &&
        !m_filter.ignoredEventTypes.contains(event->address.eventType)) {
        std::string line = TimePrefix(event->time);
        const CChannel* channel = GetChannel();
        // A channel with a single event source needs no "[main,sub]" prefix, as it would be the
        // same on every line.
        if (channel && channel->GetEvents().size() > 1) {
            line += StringFormat("[%d,%d] ", event->address.mainSource, event->address.subSource);
        }
        // For UPDATE_NON_SHOW the last argument is true, the value CAisTextView2 passes to add
        // lines without drawing them.
        AddLine(line + record->FormatText(kMessageLine), event->time, event->command == UPDATE_NON_SHOW);
    }
    HandleCommand(event);
}

bool CAisTextView::BuildContextMenu(QMenu* menu, bool flag)
{
    const bool shown = CTextView::BuildContextMenu(menu, flag);
    for (QAction* action : menu->actions()) {
        // Found by command id, so the entry's place in the menu does not matter.
        if (GetCommandId(action) == kSetupFilter) {
            action->setEnabled(true);
        }
    }
    return shown;
}

bool CAisTextView::OnCommand(int id)
{
    if (id == kSetupFilter) {
        OnSetupFilter();
        return true;
    }
    return CTextView::OnCommand(id);
}

void CAisTextView::OnSetupFilter()
{
    CDlgFilterMessages dialog(this);
    dialog.channel = GetChannel();
    dialog.filter = &m_filter;
    dialog.listMask = kFilterLists;
    dialog.exec();
}
