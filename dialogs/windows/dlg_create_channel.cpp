/*
 * Collects what a new channel needs: ticked event sources, a channel type that suits them, and a
 * name. Ticks in the tree reach OnListChanged, which enables the type list and OK and, when the
 * set of sources has changed, has OfferTypes rebuild the types from their description. Changing
 * the order refills the same tree, while changing the event kind replaces the tree and drops the
 * ticks. The dialog creates no channel itself; after OK the opener finds the checked result in the
 * members.
 */
#include "dialogs/windows/dlg_create_channel.h"

#include "channels/channels_file.h"
#include "core/channel_types.h"
#include "core/izennorith.h"
#include "dialogs/checked_source_tree.h"
#include "dialogs/radio_exchange.h"
#include "dialogs/typed_name.h"
#include "dialogs/windows/channel_type_offers.h"
#include "events/dispatcher.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

std::uint32_t CDlgCreateChannel::TreeFlags(int eventKind)
{
    return SrcTreeCheckBoxes | SrcTreeNoSystem | SrcTreeNoInternal | SrcTreeNoAudioVideo |
           (eventKind == 0 ? SrcTreeTypeGeneric : SrcTreeTypeAnyValue);
}

CDlgCreateChannel::CDlgCreateChannel(QWidget* parent) : CZnrDialog(kDialogId, "Create channel", parent)
{
    m_layout = new QHBoxLayout(this);

    auto* right = new QVBoxLayout;
    auto* sources = new QGroupBox("Sources", this);
    auto* grid = new QGridLayout(sources);
    grid->addWidget(MakeRadio(*this, kBySourceId, "Sort by source"), 0, 0);
    grid->addWidget(MakeRadio(*this, kByTypeId, "Sort by type"), 1, 0);
    // Each pair of buttons is a group of its own.
    auto* kinds = new QWidget(sources);
    // The wrapping widget gives these two buttons a parent of their own, because Qt makes radio
    // buttons with the same parent exclusive.
    auto* kindColumn = new QVBoxLayout(kinds);
    kindColumn->setContentsMargins(0, 0, 0, 0);
    kindColumn->addWidget(MakeRadio(*this, kNmeaId, "NMEA events"));
    kindColumn->addWidget(MakeRadio(*this, kDataId, "Data events"));
    grid->addWidget(kinds, 0, 1, 2, 1);
    right->addWidget(sources);
    right->addWidget(MakeLabel("Channel type"));
    m_types = new QComboBox(this);
    m_types->setObjectName(QString::number(kTypeId));
    right->addWidget(m_types);
    right->addWidget(MakeLabel("Channel name"));
    right->addWidget(MakeEdit(kNameId, kStoredNameLength));
    right->addStretch();
    right->addLayout(MakeOkCancel());
    m_layout->addLayout(right);

    for (const int id : {kBySourceId, kByTypeId}) {
        connect(Item<QRadioButton>(id), &QRadioButton::clicked, this, [this] { OnOrder(); });
    }
    for (const int id : {kNmeaId, kDataId}) {
        connect(Item<QRadioButton>(id), &QRadioButton::clicked, this, [this] { OnEventKind(); });
    }
    NewTree();
}

void CDlgCreateChannel::NewTree()
{
    IZennorith* root = GetZennorith();
    // The filter flags go in through the tree's constructor, so a new event kind needs a new tree.
    // Deleting the old one also removes it from the layout and ends its connection; on the first
    // call the pointer is null and the delete does nothing.
    delete m_tree;
    m_tree = new CCheckedSourceTree(root ? root->GetDispatcher() : nullptr,
                                    root ? root->GetEventGroups() : nullptr, this, TreeFlags(m_eventKind));
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setMinimumSize(300, 340);
    // Index 0 keeps the tree to the left of the column with the other controls.
    m_layout->insertWidget(0, m_tree);
    connect(m_tree, &CCheckedSourceTree::ListChanged, this, [this](bool chosen) { OnListChanged(chosen); });
}

bool CDlgCreateChannel::OnInitDialog()
{
    const bool running = CZnrDialog::OnInitDialog();
    m_tree->SetList(m_events);
    ShowTree();
    EnableItem(kIdOk, false);
    m_types->setEnabled(false);
    return running;
}

bool CDlgCreateChannel::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(kNameId), m_name);
    DDX_Radio(exchange, *this, {kBySourceId, kByTypeId}, m_order);
    DDX_Radio(exchange, *this, {kNmeaId, kDataId}, m_eventKind);
    if (exchange == DataExchange::Save) {
        m_typeIndex = m_types->currentIndex();
    } else {
        m_types->setCurrentIndex(m_typeIndex);
    }
    return true;
}

void CDlgCreateChannel::ShowTree()
{
    m_tree->Fill(m_order == 1);
}

// Showing a tree keeps the offer; a tick that changes the list renews it.
void CDlgCreateChannel::OnListChanged(bool hasSelection)
{
    EnableItem(kIdOk, hasSelection);
    m_types->setEnabled(hasSelection);
    // m_events is the list the present offer was made for. Rebuilding only on a difference keeps
    // the user's choice of type when a signal brings the same sources.
    if (m_tree->Model().GetList() != m_events) {
        m_events = m_tree->Model().GetList();
        OfferTypes();
    }
}

void CDlgCreateChannel::OfferTypes()
{
    m_types->clear();
    IZennorith* root = GetZennorith();
    const IChannelTypes* channelTypes = root ? root->GetChannelTypes() : nullptr;
    IEventTypes* eventTypes = root ? root->GetEventTypes() : nullptr;
    if (!channelTypes || !eventTypes) {
        return;
    }
    for (const int type : OfferChannelTypes(DescribeSources(m_events, *eventTypes), *channelTypes)) {
        // The type number travels as item data, since the row depends on what was offered. Adding
        // the first item to the emptied list also makes it the current one.
        m_types->addItem(FromCp1252(channelTypes->GetDisplayName(type)), type);
    }
}

void CDlgCreateChannel::OnOrder()
{
    // The ticks are collected before the tree is filled again, and UpdateData must store the
    // clicked order before ShowTree reads m_order.
    m_events = m_tree->Collect();
    UpdateData(true);
    ShowTree();
}

void CDlgCreateChannel::OnEventKind()
{
    UpdateData(true);
    // With the list emptied, the first tick in the new tree differs from it, and so OnListChanged
    // renews the types left from the other event kind.
    m_events.clear();
    NewTree();
    ShowTree();
    EnableItem(kIdOk, false);
    m_types->setEnabled(false);
}

void CDlgCreateChannel::OnOK()
{
    m_events = m_tree->Collect();
    UpdateData(true);
    // An index of -1, as in an empty type list, becomes type 0 and is refused below.
    m_channelType = m_typeIndex >= 0 ? m_types->itemData(m_typeIndex).toInt() : 0;
    const char* refused = m_channelType <= 0                              ? "Channel type must be selected"
                          : IsBlankText(Item<QLineEdit>(kNameId)->text()) ? "Name must be specified"
                          : m_events.empty() ? "At least one event must be selected"
                                             : nullptr;
    if (refused) {
        AppMessageBox(refused, MessageIcon::Warning);
        return;
    }
    // UpdateData stored the name as typed; the trimmed form replaces it once the checks have
    // passed.
    m_name = TrimmedName(Item<QLineEdit>(kNameId)->text());
    EndDialog(kIdOk);
}
