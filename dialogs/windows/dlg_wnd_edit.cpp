/*
 * Edits which channels belong to the active page by moving lines between two boxes. OnInitDialog
 * fills the page's box from its category bit and then the other box against it. The arrows and
 * Restore Defaults change the boxes alone; OnOK writes the outcome into the channels, so Cancel
 * leaves their category bits as they were.
 */
#include "dialogs/windows/dlg_wnd_edit.h"

#include "channels/channel.h"
#include "channels/channels_list.h"
#include "channels/ichannel_windows.h"
#include "channels/ui/channel_list_fill.h"
#include "core/izennorith.h"
#include "dialogs/windows/page_bits.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Gives 1 for an active right pane and 0 otherwise, also when there is no channel windows object
// to ask.
int ActivePane()
{
    const IChannelWindows* windows = GetChannelWindows();
    return windows && windows->IsRightPaneActive() ? 1 : 0;
}

} // namespace

CDlgWndEdit::CDlgWndEdit(QWidget* parent) : CZnrDialog(kDialogId, "Select channels for current page", parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_selected = MakeBox(kSelectedId);
    m_available = MakeBox(kAvailableId);
    auto* arrows = new QVBoxLayout;
    QPushButton* add = MakeButton(kAddId, ">>");
    QPushButton* remove = MakeButton(kRemoveId, "<<");
    arrows->addStretch();
    arrows->addWidget(add);
    arrows->addWidget(remove);
    arrows->addStretch();
    // ">>" moves towards the page, so the page's list stands on the right.
    grid->addWidget(MakeLabel("Available:"), 0, 0);
    grid->addWidget(MakeLabel("Selected for current page:"), 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(arrows, 1, 1);
    grid->addWidget(m_selected, 1, 2);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    QPushButton* defaults = MakeButton(kDefaultsId, "&Restore Defaults");
    buttons->addWidget(defaults);
    buttons->addLayout(MakeOkCancel());
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { Move(*m_available, *m_selected); });
    connect(remove, &QPushButton::clicked, this, [this] { Move(*m_selected, *m_available); });
    connect(defaults, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });
}

QListWidget* CDlgWndEdit::MakeBox(int id)
{
    auto* box = new QListWidget(this);
    box->setObjectName(QString::number(id));
    box->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A sorted box places a moved line by its text, so Move gives no position.
    box->setSortingEnabled(true);
    box->setMinimumSize(220, 240);
    return box;
}

bool CDlgWndEdit::OnInitDialog()
{
    IZennorith* root = GetZennorith();
    m_channels = root ? dynamic_cast<CChannelsList*>(root->GetChannelsList()) : nullptr;
    m_page = m_channels ? m_channels->GetActivePage(ActivePane()) : 0;
    if (m_channels) {
        FillListBox(*m_selected, *m_channels, PageCategoryMask(m_page));
        FillAvailable();
    }
    // The pages the user added have no default channels.
    EnableItem(kDefaultsId, m_channels && PageDefaultGroup(m_page).has_value());
    return CZnrDialog::OnInitDialog();
}

void CDlgWndEdit::FillAvailable()
{
    // The selected box is an input here, so it has to be filled first. Both callers do that, and
    // both have checked m_channels.
    FillListBoxFiltered(*m_available, *m_channels, 0, *m_selected);
}

void CDlgWndEdit::Move(QListWidget& from, QListWidget& to)
{
    std::vector<int> rows;
    for (const QListWidgetItem* line : from.selectedItems()) {
        rows.push_back(from.row(line));
    }
    // Sorting through reverse iterators puts the highest row first. Taking a row shifts those
    // below it: with rows 1 and 3 selected, taking 3 first leaves 1 valid, while taking 1 first
    // would turn 3 into the former row 4.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        // takeItem hands the item over and addItem gives it to the other box, so the same item
        // moves along with the data it holds.
        to.addItem(from.takeItem(row));
    }
}

void CDlgWndEdit::OnRestoreDefaults()
{
    const std::optional<int> group = PageDefaultGroup(m_page);
    if (!m_channels || !group) {
        return;
    }
    // Chooses by channel group and not by the page's present bits; the channels themselves change
    // only on OK.
    FillListBoxByType(*m_selected, *m_channels, *group);
    FillAvailable();
}

void CDlgWndEdit::OnOK()
{
    // One box sets the page's bit and the other clears it, so a channel moved either way ends up
    // right. Bits of other pages are outside this mask.
    const std::uint32_t mask = PageCategoryMask(m_page);
    for (int line = 0; m_channels && line < m_selected->count(); ++line) {
        if (CChannel* channel = ChannelOf(*m_selected, line)) {
            channel->SetCategoryBits(mask);
        }
    }
    for (int line = 0; m_channels && line < m_available->count(); ++line) {
        if (CChannel* channel = ChannelOf(*m_available, line)) {
            channel->ClearCategoryBits(mask);
        }
    }
    // Ends the dialog directly instead of through the base's OnOK, as this class has no values to
    // exchange.
    EndDialog(kIdOk);
}
