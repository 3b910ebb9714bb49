/*
 * Lists the channels of one page and opens, closes or edits them from their rows. OnInitDialog
 * settles the channel list and the page's mask once, and the handlers work with these until the
 * dialog ends. A handler that changes one channel rewrites its row, while one that changes several
 * rebuilds the rows through Refill. Without a channel list the rows stay empty and the three
 * channel buttons are disabled.
 */
#include "dialogs/windows/dlg_windows.h"

#include "channels/channel.h"
#include "channels/channels_list.h"
#include "channels/ichannel_windows.h"
#include "channels/ui/channel_list_fill.h"
#include "core/izennorith.h"
#include "dialogs/windows/dlg_wnd_edit.h"
#include "dialogs/windows/page_bits.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CDlgWindows::CDlgWindows(QWidget* parent) : CZnrDialog(kDialogId, "Data windows", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new CExtListCtrl(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->setRootIsDecorated(false);
    m_list->setMinimumSize(560, 260);
    // With this policy Qt sends customContextMenuRequested instead of showing a menu, so a right
    // click leads straight to the channel's properties.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    QPushButton* hide = MakeButton(kHideAllId, "Hide All");
    QPushButton* show = MakeButton(kShowAllId, "Show All");
    QPushButton* channels = MakeButton(kChannelsId, "Channels...");
    QPushButton* close = MakeButton(kIdOk, "Close", true);
    buttons->addWidget(hide);
    buttons->addWidget(show);
    buttons->addWidget(channels);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(hide, &QPushButton::clicked, this, [this] { ShowAll(false); });
    connect(show, &QPushButton::clicked, this, [this] { ShowAll(true); });
    connect(channels, &QPushButton::clicked, this, [this] { OnChannels(); });
    connect(close, &QPushButton::clicked, this, &CZnrDialog::accept);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int column) { OnToggle(item, column); });
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { OnProperties(point); });
}

bool CDlgWindows::OnInitDialog()
{
    const IChannelWindows* windows = GetChannelWindows();
    m_pane = windows && windows->IsRightPaneActive() ? 1 : 0;
    if (m_pane == 1) {
        setWindowTitle("Data windows - Pane2");
    }
    IZennorith* root = GetZennorith();
    // Null when there is no root or its list is of another class; the mask is then 0 and the
    // handlers do nothing.
    m_channels = root ? dynamic_cast<CChannelsList*>(root->GetChannelsList()) : nullptr;
    m_mask = m_channels ? PageCategoryMask(m_channels->GetActivePage(m_pane)) : 0;
    for (const int id : {kHideAllId, kShowAllId, kChannelsId}) {
        EnableItem(id, m_channels != nullptr);
    }
    resize(sizeHint());
    layout()->activate();
    // The columns take parts of the viewport's width, which a hidden list has not had yet.
    m_list->viewport()->resize(m_list->contentsRect().size());
    // The columns are added on this first fill only: clear() in later refills removes the rows and
    // leaves the header standing.
    Refill(true, false);
    return CZnrDialog::OnInitDialog();
}

void CDlgWindows::Refill(bool addColumns, bool cycleWindows)
{
    m_list->clear();
    if (m_channels) {
        FillListCtrl(*m_list, *m_channels, m_mask, addColumns, cycleWindows);
    }
    m_list->KeepColumnProportions();
}

void CDlgWindows::OnToggle(QTreeWidgetItem* item, int column)
{
    const int row = m_list->indexOfTopLevelItem(item);
    CChannel* channel = ChannelOf(*m_list, row);
    // Only a double click in the first column toggles the window; the other columns are left
    // alone.
    if (column != 0 || !channel) {
        return;
    }
    channel->ShowWindow(!channel->HasWindow());
    FillListRow2(*m_list, row, *channel);
}

void CDlgWindows::OnProperties(QPoint point)
{
    const int row = m_list->HitTestEx(point);
    CChannel* channel = ChannelOf(*m_list, row);
    // The row is rewritten only when EditProperties reports true.
    if (channel && channel->EditProperties()) {
        FillListRow2(*m_list, row, *channel);
    }
}

void CDlgWindows::ShowAll(bool show)
{
    if (!m_channels) {
        return;
    }
    for (CChannel* channel : m_channels->GetListedChannels(m_mask)) {
        // A channel already in the wanted state is passed over, so ShowWindow is called for real
        // changes only.
        if (channel->HasWindow() != show) {
            channel->ShowWindow(show);
        }
    }
    Refill(false, false);
}

void CDlgWindows::OnChannels()
{
    CDlgWndEdit edit(this);
    if (!m_channels || edit.DoModal() != kIdOk) {
        return;
    }
    // The mask read at opening still fits: the edit dialog changes the category bits of channels,
    // not the bit of the page.
    Refill(false, true);
    // A channel that left the page loses its window; one that joined it is listed closed.
    std::vector<CChannel*> open;
    // The rows are read before any window closes, since column 0 tells which windows to open
    // again. The comparison relies on the text the row fill writes there, so the two must change
    // together.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        CChannel* channel = ChannelOf(*m_list, row);
        if (channel && m_list->topLevelItem(row)->text(0) == "Yes") {
            open.push_back(channel);
        }
    }
    // Asks with mask 0 instead of the page's mask: a channel that has just left the page no longer
    // carries its bit and would be missed.
    for (CChannel* channel : m_channels->GetListedChannels(0)) {
        if (channel->HasWindow()) {
            channel->ShowWindow(false);
        }
    }
    for (CChannel* channel : open) {
        channel->ShowWindow(true);
    }
}
