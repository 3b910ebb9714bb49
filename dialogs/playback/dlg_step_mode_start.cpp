/*
 * Asks how step mode advances: by a fixed number of seconds, or from event to event of one source
 * picked in a tree. The mode decides which half of the controls is enabled. The tree is built from
 * the dispatcher, or from the event groups when reversed, so m_reverse must match the tree on
 * screen whenever an item is turned back into a source. Audio sources cannot be picked.
 */
#include "dialogs/playback/dlg_step_mode_start.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "dialogs/control_exchange.h"
#include "dialogs/source_tree_view.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/src_event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <string>

namespace {

// Each text must be a plain number, since OnOK turns it back into seconds. SecondsItemOf takes the
// first match, so "1" has to stand before "10" and "15", and "2" before "20".
constexpr std::array<const char*, 7> kSecondsItems = {"1", "2", "3", "5", "10", "15", "20"};
// After the reverse toggle only sources whose base type is of the generic messages are offered.
constexpr std::uint32_t kGenericSources = 0x300000;

} // namespace

// Finds the first item that begins with the number's digits: 5 gives item 3, 15 gives item 5. A
// number not offered, such as 4, gives -1, which leaves the box without a selection.
int CDlgStepModeStart::SecondsItemOf(int seconds)
{
    const std::string text = std::to_string(seconds);
    for (std::size_t item = 0; item < kSecondsItems.size(); ++item) {
        if (std::string_view(kSecondsItems[item]).starts_with(text)) {
            return int(item);
        }
    }
    return -1;
}

CDlgStepModeStart::CDlgStepModeStart(QWidget* parent)
    : CZnrDialog(kDialogId, "Step mode", parent), m_timeBased(new QRadioButton("Time-based, with", this)),
      m_sourceBased(new QRadioButton("data source based, with active source as selected:", this)),
      m_seconds(new QComboBox(this)), m_tree(new QTreeWidget(this)),
      m_reverseBox(MakeCheck(kReverseId, "Reverse source tree"))
{
    if (IZennorith* root = GetZennorith(); root && root->GetEventTypes()) {
        // IsAudio reads 0 as no such type, and then no source counts as audio.
        m_audioType = root->GetEventTypes()->FindByName("AUDIO");
    }
    m_timeBased->setObjectName(QString::number(kTimeBasedId));
    m_sourceBased->setObjectName(QString::number(kSourceBasedId));
    m_seconds->setObjectName(QString::number(kSecondsId));
    for (const char* item : kSecondsItems) {
        m_seconds->addItem(item);
    }
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    QPushButton* help = MakeButton(kHelpId, "Help");
    help->hide();

    auto* time = new QHBoxLayout;
    time->addWidget(m_timeBased);
    time->addWidget(m_seconds);
    time->addWidget(MakeLabel("-seconds interval"));
    time->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(time);
    layout->addWidget(m_sourceBased);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_reverseBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addLayout(MakeOkCancel());
    layout->addLayout(buttons);

    for (QRadioButton* radio : {m_timeBased, m_sourceBased}) {
        connect(radio, &QRadioButton::clicked, this, [this] {
            UpdateData(true);
            EnableForMode();
        });
    }
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                OnSelectionChanging(current, previous);
            });
    connect(m_reverseBox, &QCheckBox::clicked, this, [this] { OnReverse(); });
}

bool CDlgStepModeStart::OnInitDialog()
{
    // An audio source could not be picked by hand, so a preset one is dropped before FillTree
    // passes m_source on.
    if (m_source && IsAudio(m_source)) {
        m_source = nullptr;
    }
    CZnrDialog::OnInitDialog();
    m_seconds->setCurrentIndex(SecondsItemOf(m_stepSeconds));
    EnableForMode();
    FillTree(0);
    return true;
}

bool CDlgStepModeStart::DoDataExchange(DataExchange exchange)
{
    // The order of the buttons sets the values: 0 is time-based, 1 source-based.
    DDX_Radio(exchange, {m_timeBased, m_sourceBased}, m_mode);
    DDX_Check(exchange, m_reverseBox, m_reverse);
    return true;
}

void CDlgStepModeStart::EnableForMode()
{
    m_seconds->setEnabled(m_mode != 1);
    m_tree->setEnabled(m_mode == 1);
    m_reverseBox->setEnabled(m_mode == 1);
}

// Builds the tree for the current m_reverse and hands m_source to whichever provider fills it.
// Without a provider the widget is filled from an empty tree.
void CDlgStepModeStart::FillTree(std::uint32_t flags)
{
    IZennorith* root = GetZennorith();
    SrcItemTree tree;
    if (m_reverse && root && root->GetEventGroups()) {
        root->GetEventGroups()->FillTreeItems(tree, m_source, flags);
    } else if (!m_reverse && root && root->GetDispatcher()) {
        root->GetDispatcher()->FillSourceTree(tree, m_source, flags);
    }
    // Refilling can change the current item, which must not be treated as the user's choice.
    const QSignalBlocker quiet(m_tree);
    FillTreeWidget(*m_tree, tree);
}

bool CDlgStepModeStart::IsAudio(const CESrc* source) const
{
    return m_audioType != 0 && source->GetEventType() == m_audioType;
}

// Only an event source that is not audio may be selected; any other choice keeps the one before.
void CDlgStepModeStart::OnSelectionChanging(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    const CESrc* source = TreeItemSource(current, m_reverse != 0);
    if (!current || (source && !IsAudio(source))) {
        return;
    }
    // Restoring the earlier item would otherwise call this handler again.
    const QSignalBlocker quiet(m_tree);
    m_tree->setCurrentItem(previous);
}

void CDlgStepModeStart::OnReverse()
{
    // The items on screen still belong to the old tree, while UpdateData already sets m_reverse to
    // the new one. On ticking the box, leaving is false, so the current item is read as one of the
    // normal tree, and its source is then passed to the reversed tree.
    const bool leaving = m_reverse != 0;
    UpdateData(true);
    m_source = TreeItemSource(m_tree->currentItem(), leaving);
    FillTree(kGenericSources);
}

void CDlgStepModeStart::OnOK()
{
    UpdateData(true);
    const QString text = m_seconds->currentText();
    // With no item chosen the old step stays: 4 seconds, which the list does not offer, remains 4
    // unless the user picks another.
    if (m_seconds->currentIndex() >= 0) {
        m_stepSeconds = text.toInt();
    }
    const QTreeWidgetItem* current = m_tree->currentItem();
    if (!current) {
        // Time-based stepping needs no source; source-based stepping cannot start without one, so
        // OK then ends as Cancel.
        EndDialog(m_mode == 1 ? kIdCancel : kIdOk);
        return;
    }
    CESrc* source = TreeItemSource(current, m_reverse != 0);
    // A selected item without a source ends as Cancel in either mode and leaves m_source as it
    // was.
    if (!source) {
        EndDialog(kIdCancel);
        return;
    }
    m_source = source;
    EndDialog(kIdOk);
}
