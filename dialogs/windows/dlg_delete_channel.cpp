/*
 * Offers channels in a multiple-selection list and keeps m_channels equal to the selection at
 * every change, so the result is ready when OK is pressed. Nothing is deleted here; the opener
 * acts on the pointers, which the dialog does not own.
 */
#include "dialogs/windows/dlg_delete_channel.h"

#include "channels/channels_list.h"
#include "channels/ui/channel_list_fill.h"
#include "core/izennorith.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CDlgDeleteChannel::CDlgDeleteChannel(QWidget* parent) : CZnrDialog(kDialogId, "Delete channel", parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel("Channels to delete"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(260, 200);
    layout->addWidget(m_list);
    layout->addLayout(MakeOkCancel());
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
}

bool CDlgDeleteChannel::OnInitDialog()
{
    // Nothing is selected yet; OnSelectionChanged enables OK with the first selected line.
    EnableItem(kIdOk, false);
    IZennorith* root = GetZennorith();
    if (const auto* channels = root ? dynamic_cast<const CChannelsList*>(root->GetChannelsList()) : nullptr) {
        FillListBoxShown(*m_list, *channels, true);
    }
    return CZnrDialog::OnInitDialog();
}

void CDlgDeleteChannel::OnSelectionChanged()
{
    // Rebuilt by walking the rows, which gives list order however the lines were clicked.
    m_channels.clear();
    for (int line = 0; line < m_list->count(); ++line) {
        if (m_list->item(line)->isSelected()) {
            m_channels.push_back(ChannelOf(*m_list, line));
        }
    }
    EnableItem(kIdOk, !m_channels.empty());
}
