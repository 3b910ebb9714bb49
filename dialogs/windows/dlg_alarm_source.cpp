/*
 * Shows the events of the channel set by the opener as text lines and hands back the row picked.
 * The rows follow the order of GetEvents(), so m_selected is also an index into that list while
 * the channel's events stay unchanged. Without a channel the list is empty.
 */
#include "dialogs/windows/dlg_alarm_source.h"

#include "channels/channel.h"
#include "core/text_utils.h"
#include "events/src_event.h"
#include "platform/codepage.h"

#include <QListWidget>
#include <QVBoxLayout>

CDlgAlarmSource::CDlgAlarmSource(QWidget* parent) : CZnrDialog(kDialogId, "Alarm graph source data", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->setMinimumSize(300, 200);
    layout->addWidget(m_list);
    layout->addLayout(MakeOkCancel());
}

bool CDlgAlarmSource::OnInitDialog()
{
    m_list->clear();
    if (m_channel) {
        for (const CESrc* source : m_channel->GetEvents()) {
            const CSourceAddress address = source->GetAddress();
            const std::string name = source->GetFullName(true, true, false, false, true, false);
            m_list->addItem(FromCp1252(
                StringFormat("(%d,%d) Alarm #%s", address.mainSource, address.subSource, name.c_str())));
        }
    }
    // The rows are added before the base initialisation, since setCurrentRow can select a line
    // only once it exists.
    return CZnrDialog::OnInitDialog();
}

bool CDlgAlarmSource::DoDataExchange(DataExchange exchange)
{
    if (exchange == DataExchange::Save) {
        // currentRow is -1 when no line is current, the same value m_selected starts with.
        m_selected = m_list->currentRow();
    } else {
        m_list->setCurrentRow(m_selected);
    }
    return true;
}
