/*
 * Lets the user pair two free sources into a channel or delete an existing one, leaving the work
 * to CModuleAzipod. The combo entries carry plain pointers to sources and channels, which Selected
 * turns back into typed ones. Because creating or deleting changes what those pointers stand for,
 * both handlers end by rebuilding all three lists. Changes of a selection or of the name run
 * EnableButtons, and the handlers test the same conditions again before acting.
 */
#include "modules/azipod/ui/dlg_manage_azipod.h"

#include "channels/channel.h"
#include "channels/channels_file.h"
#include "dialogs/typed_name.h"
#include "events/src_event.h"
#include "modules/azipod/azipod_dialog_data.h"
#include "modules/azipod/module_azipod.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* MakeList(int id, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(id));
    return list;
}

// Items are added without choosing one, as a drop-down list of the window system fills.
void AddItem(QComboBox* list, const std::string& text, const void* data)
{
    // The pointer is stored as a quintptr, and Selected has to read it back as that same type.
    list->addItem(FromCp1252(text), QVariant::fromValue(quintptr(data)));
    // Qt selects the first entry added to an empty combo box; resetting the index makes the user
    // choose a source or channel deliberately.
    list->setCurrentIndex(-1);
}

} // namespace

CDlgManageAzipod::CDlgManageAzipod(CModuleAzipod* module, QWidget* parent)
    : CZnrDialog(kDlgManageAzipod, "Azipod channels", parent), m_module(module)
{
    m_sine = MakeList(kSineListId, this);
    m_cosine = MakeList(kCosineListId, this);
    m_channels = MakeList(kChannelListId, this);
    QPushButton* create = MakeButton(kIdOk, "Create", true);
    QPushButton* remove = MakeButton(kDeleteId, "Delete");
    QPushButton* close = MakeButton(kIdCancel, "Close");

    auto* createBox = new QGroupBox(FromCp1252(" Create Azipod channel"), this);
    auto* createFields = new QFormLayout(createBox);
    createFields->addRow(MakeLabel("Angle SIN data source"), m_sine);
    createFields->addRow(MakeLabel("Angle COS data source"), m_cosine);
    createFields->addRow(MakeLabel("New channel name"), MakeEdit(kNameId, kStoredNameLength));
    createFields->addRow(nullptr, create);
    auto* deleteBox = new QGroupBox(FromCp1252(" Delete  Azipod channel"), this);
    auto* deleteFields = new QFormLayout(deleteBox);
    deleteFields->addRow(MakeLabel("Select channel to delete"), m_channels);
    deleteFields->addRow(nullptr, remove);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createBox);
    layout->addWidget(deleteBox);
    layout->addLayout(buttons);

    connect(create, &QPushButton::clicked, this, &CZnrDialog::accept);
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(close, &QPushButton::clicked, this, &CZnrDialog::reject);
    // Filling and clearing the lists also changes their index, so the buttons follow those steps
    // as well as the user's choices.
    for (QComboBox* list : {m_sine, m_cosine, m_channels}) {
        connect(list, &QComboBox::currentIndexChanged, this, [this] { EnableButtons(); });
    }
    // The edit is looked up by its number, so this has to come after the MakeEdit call above.
    connect(Item<QLineEdit>(kNameId), &QLineEdit::textChanged, this, [this] { EnableButtons(); });
    // No signal has been sent yet at this point; this call gives the buttons their first state.
    EnableButtons();
}

bool CDlgManageAzipod::OnInitDialog()
{
    CZnrDialog::OnInitDialog();
    FillLists();
    return true;
}

bool CDlgManageAzipod::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(kNameId), m_name);
    return true;
}

template <class T> T* CDlgManageAzipod::Selected(const QComboBox* list) const
{
    // An index of -1 means that nothing is chosen and gives null. The cast is unchecked, so T must
    // be what FillLists stored: CESrc for the two source lists, CChannel for the channel list.
    return list->currentIndex() < 0 ? nullptr : reinterpret_cast<T*>(list->currentData().value<quintptr>());
}

void CDlgManageAzipod::OnOK()
{
    UpdateData(true);
    const CESrc* sine = Selected<CESrc>(m_sine);
    const CESrc* cosine = Selected<CESrc>(m_cosine);
    // Create is enabled only for a name that names something.
    if (!m_module || !sine || !cosine || IsBlankText(Item<QLineEdit>(kNameId)->text())) {
        return;
    }
    m_module->CreateAzipodChannel(*sine, *cosine, TrimmedName(Item<QLineEdit>(kNameId)->text()));
    // The two sources just used leave the free lists and the new channel appears in the third; the
    // name field is not touched.
    FillLists();
}

void CDlgManageAzipod::OnDelete()
{
    UpdateData(true);
    CChannel* channel = Selected<CChannel>(m_channels);
    if (!m_module || !channel) {
        return;
    }
    m_module->DeleteAzipodChannel(*channel);
    // Replaces the entry that still points to the deleted channel, and offers its sources again
    // once their filter records are gone.
    FillLists();
}

void CDlgManageAzipod::OnCancel()
{
    // Empties the lists before the base class ends the dialog, so no entry keeps a pointer.
    ClearLists();
    CZnrDialog::OnCancel();
}

void CDlgManageAzipod::FillLists()
{
    ClearLists();
    if (!m_module) {
        return;
    }
    // Each free source is offered in both lists, since nothing in an "XDRG" reading's type tells
    // sine from cosine.
    for (const SrcComboItem& item : m_module->GetFreeSources()) {
        AddItem(m_sine, item.text, item.source);
        AddItem(m_cosine, item.text, item.source);
    }
    for (const CChannel* channel : m_module->GetAzipodChannels()) {
        AddItem(m_channels, channel->GetName(), channel);
    }
}

void CDlgManageAzipod::EnableButtons()
{
    // With a sine source chosen, a name typed and the cosine list still at -1, "Create" stays
    // disabled.
    EnableItem(kIdOk, m_sine->currentIndex() >= 0 && m_cosine->currentIndex() >= 0 &&
                          !IsBlankText(Item<QLineEdit>(kNameId)->text()));
    EnableItem(kDeleteId, m_channels->currentIndex() >= 0);
}

void CDlgManageAzipod::ClearLists()
{
    m_sine->clear();
    m_cosine->clear();
    m_channels->clear();
}
