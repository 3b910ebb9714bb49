/*
 * Shows a check box and a menu item per audio source and turns playback events into calls on the
 * channel's player. Rebuild binds the bar to a channel and registers its controls with the player;
 * Clear undoes this and has to run before the controls go. A click on either control passes
 * through SetAudible, which keeps box, item, channel and player in step. The channel may die
 * first, so it is reached through a lifetime token that turns the calls into no-ops.
 */
#include "channels/ui/audio_bar_dlg.h"

#include "channels/audio_player2.h"
#include "channels/ch_audio.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <cstring>

namespace {

constexpr int kToolTipLength = 80;
constexpr int kBoxTop = 9;

} // namespace

// A source's check box and menu item; the streams reach the box from their threads through queued
// calls only.
struct CAudioBarDlg::SourceControl final : public IAudioCheckBox
{
    // Turns null when the widget is deleted, which the queued calls test before they touch it.
    QPointer<QCheckBox> box;
    // Owned by m_menu, which deletes it in Clear.
    QAction* item = nullptr;

    void SetEnabledState(bool enabled) override
    {
        QMetaObject::invokeMethod(
            box.data(),
            [target = box, enabled] {
                if (target) {
                    target->setEnabled(enabled);
                }
            },
            Qt::QueuedConnection);
    }
    void Uncheck() override
    {
        QMetaObject::invokeMethod(
            box.data(),
            [target = box] {
                if (target) {
                    target->setChecked(false);
                }
            },
            Qt::QueuedConnection);
    }
};

CAudioBarDlg::CAudioBarDlg(QWidget* parent)
    : QWidget(parent), m_label(new QLabel("Audio:", this)), m_listButton(new QPushButton("...", this))
{
    setObjectName("347");
    m_label->setObjectName("1368");
    // As large as its font needs, centred on the row of check boxes.
    const QSize label = m_label->sizeHint();
    m_label->setGeometry(10, kBoxTop + (kBoxSize - label.height()) / 2, label.width(), label.height());
    m_listButton->setObjectName(QString::number(kListButton));
    m_listButton->setToolTip("Audio channels list");
    m_listButton->resize(15, 16);
    connect(m_listButton, &QPushButton::clicked, this, [this] { OnListButton(); });
    // right() is the last pixel inside the label, so + 1 steps past it and 4 is the gap: a label
    // 40 wide at x 10 ends at 49 and the button starts at 54.
    PlaceListButton(m_label->geometry().right() + 1 + 4);
    m_listButton->setEnabled(false);
}

CAudioBarDlg::~CAudioBarDlg()
{
    // Takes the controls back from the player, which would otherwise keep pointers to freed
    // objects.
    Clear();
}

QSize CAudioBarDlg::sizeHint() const
{
    return {m_defaultWidth, QWidget::sizeHint().height()};
}

// m_channel is a plain pointer and may dangle; the expired token tells so without touching the
// channel.
CChAudio* CAudioBarDlg::Channel() const
{
    return m_channelLifetime.expired() ? nullptr : m_channel;
}

CAudioPlayer2* CAudioBarDlg::Player() const
{
    CChAudio* channel = Channel();
    return channel ? channel->GetPlayer() : nullptr;
}

int CAudioBarDlg::AllSources() const
{
    CChAudio* channel = Channel();
    return channel ? channel->GetSourceCount() : 0;
}

bool CAudioBarDlg::IsChecked(int index) const
{
    return index >= 0 && index < int(m_sources.size()) && m_sources[std::size_t(index)]->box &&
           m_sources[std::size_t(index)]->box->isChecked();
}

void CAudioBarDlg::PlaceListButton(int x)
{
    m_listButton->move(x, 10);
    m_defaultWidth = x + m_listButton->width() + 8;
    updateGeometry();
}

std::string CAudioBarDlg::LabelOf(int index) const
{
    // A source with no name, or an empty one, is shown by its numbers: main 3 and sub 7 give
    // "[3,7]".
    const char* name = m_channel ? m_channel->GetSourceName(index) : nullptr;
    if (name && *name) {
        return name;
    }
    return "[" + std::to_string(unsigned(m_channel->GetSourceMain(index))) + "," +
           std::to_string(unsigned(m_channel->GetSourceSub(index))) + "]";
}

void CAudioBarDlg::Rebuild(CChAudio* channel)
{
    // The old channel's player has to let go of the old controls before m_channel is replaced.
    Clear();
    CAudioPlayer2* player = channel ? channel->GetPlayer() : nullptr;
    if (!player) {
        return;
    }
    m_channel = channel;
    m_channelLifetime = channel->GetLifetime();
    m_menu = std::make_unique<QMenu>();
    int x = m_label->geometry().right() + 1 + 4;
    // Of 40 sources the first 32 get controls; the other 8 are still opened, paused and stopped by
    // the loops over AllSources, and IsChecked is false for them.
    for (int i = 0; i < std::min(AllSources(), kMaxSources); ++i) {
        auto control = std::make_unique<SourceControl>();
        const QString label = FromCp1252(LabelOf(i));
        control->box = new QCheckBox(this);
        control->box->setObjectName(QString::number(kFirstCheckBox + i));
        control->box->setGeometry(x, kBoxTop, kBoxSize, kBoxSize);
        control->box->setToolTip(label.left(kToolTipLength));
        control->box->show();
        connect(control->box, &QCheckBox::clicked, this, [this, i] { OnCheckBox(i); });
        control->item = m_menu->addAction(label);
        control->item->setObjectName(QString::number(kFirstMenuItem + i));
        control->item->setCheckable(true);
        connect(control->item, &QAction::triggered, this, [this, i] { OnMenuItem(i); });
        const bool enabled = channel->IsSourceEnabled(i);
        control->box->setChecked(enabled);
        control->item->setChecked(enabled);
        // The player gets a plain pointer. The control lives on the heap, so it stays in place
        // when m_sources grows or takes it over below.
        player->SetCheckBox(i, control.get());
        m_sources.push_back(std::move(control));
        x += kBoxSize;
    }
    PlaceListButton(x);
    m_listButton->setEnabled(!m_sources.empty());
}

void CAudioBarDlg::Clear()
{
    // Fetched first, since it depends on m_channel and its token, both reset further down.
    CAudioPlayer2* player = Player();
    for (int i = 0; i < int(m_sources.size()); ++i) {
        if (player) {
            if (m_playing) {
                player->StopSource(i, false);
            }
            // Unregistered before the box is deleted and the control freed, so that the player has
            // no pointer to either.
            player->SetCheckBox(i, nullptr);
        }
        // The box is a child of the bar and the QPointer does not own it; without this delete, old
        // boxes would stay on the bar after a Rebuild.
        delete m_sources[std::size_t(i)]->box.data();
    }
    if (player && m_playing) {
        // The sources beyond the last control have nothing to unregister but may be playing as
        // well.
        for (int i = int(m_sources.size()); i < AllSources(); ++i) {
            player->StopSource(i, false);
        }
    }
    m_sources.clear();
    m_menu.reset();
    m_playing = false;
    m_channel = nullptr;
    m_channelLifetime.reset();
    PlaceListButton(m_label->geometry().right() + 1 + 4);
    m_defaultWidth = m_listButton->x() + 8;
    m_listButton->setEnabled(false);
}

// Starts each source in the middle of its current file, as needed when playback begins at a point
// after the files' own start events.
void CAudioBarDlg::OpenAllSources(const CEvent* event, CAudioPlayer2& player)
{
    for (int i = 0; i < AllSources(); ++i) {
        const std::string& pending = m_channel->GetPendingFile(i);
        const CTimeValue pendingTime = m_channel->GetSourceTime(i);
        // A file read ahead but not delivered yet has no name to open.
        if (pending.empty() || pending == CChAudio::kReadAhead || !pendingTime.IsValid()) {
            continue;
        }
        // Seconds into the file: a file that began at 10.0 s, with the event at 12.5 s, is opened
        // at 2.5.
        const double offset = double((event->time - pendingTime).Milliseconds()) / 1000;
        player.OpenAndSeek(i, offset, pending, IsChecked(i), double(event->time.Milliseconds()));
    }
}

void CAudioBarDlg::OnEvent(const CEvent* event)
{
    IZennorith* root = GetZennorith();
    const IEventLoader* loader = root ? root->GetEventLoader() : nullptr;
    CAudioPlayer2* player = Player();
    // Sound follows normal playback only; jumps and the loader's other modes are ignored, as is an
    // event that comes when the channel has gone.
    if (!event || event->command == JUMP || !loader || loader->GetMode() != IEventLoader::kModeNormal ||
        !player) {
        return;
    }
    switch (event->command) {
    case PLAY_SOUND: {
        const int i = event->address.index;
        if (i >= 0 && i < AllSources()) {
            // The file is entered as far in as the loader's time is past the event: 400 ms past
            // gives 0.4.
            const double offset = double((loader->GetTimeB() - event->time).Milliseconds()) / 1000;
            player->OpenAndSeek(i, offset, event->GetValueText(), IsChecked(i),
                                double(event->time.Milliseconds()));
        }
        m_playing = true;
        return;
    }
    case SHOW:
        OpenAllSources(event, *player);
        m_playing = true;
        return;
    case PAUSE_SOUND:
    case RESUME_SOUND:
    case STOP_SOUND:
    case STOP_SOUND_END_DATA:
        // These commands act on the whole channel, so the event's own source index is not used.
        for (int i = 0; i < AllSources(); ++i) {
            if (event->command == PAUSE_SOUND) {
                player->PauseSource(i);
            } else if (event->command == RESUME_SOUND) {
                player->ResumeSource(i);
            } else {
                player->StopSource(i, event->command == STOP_SOUND_END_DATA);
            }
        }
        // Only a resume leaves the bar playing; a pause counts as not playing, just like a stop.
        m_playing = event->command == RESUME_SOUND;
        return;
    default:
        return;
    }
}

// The index must be that of an existing control; both callers check it.
void CAudioBarDlg::SetAudible(int index, bool audible)
{
    SourceControl& control = *m_sources[std::size_t(index)];
    // setChecked emits neither clicked nor triggered, the signals connected in Rebuild, so setting
    // both controls does not lead back here.
    control.box->setChecked(audible);
    control.item->setChecked(audible);
    if (CChAudio* channel = Channel()) {
        channel->SetSourceEnabled(index, audible);
    }
    if (CAudioPlayer2* player = Player()) {
        if (audible) {
            player->UnmuteSource(index);
        } else {
            player->MuteSource(index);
        }
    }
}

void CAudioBarDlg::OnCheckBox(int index)
{
    if (index >= 0 && index < int(m_sources.size())) {
        SetAudible(index, m_sources[std::size_t(index)]->box->isChecked());
    }
}

void CAudioBarDlg::OnMenuItem(int index)
{
    if (index >= 0 && index < int(m_sources.size())) {
        // The action has already toggled its own check.
        SetAudible(index, m_sources[std::size_t(index)]->item->isChecked());
    }
}

void CAudioBarDlg::OnListButton()
{
    // The click that closed the menu over the button would open it again at once; this call
    // swallows it and clears the flag.
    if (m_menuClosedByButton) {
        m_menuClosedByButton = false;
        return;
    }
    if (!m_menu) {
        return;
    }
    const QPoint corner = m_listButton->mapToGlobal(m_listButton->rect().bottomRight());
    // Lines up the menu's right edge with the button's and opens it just below; exec returns when
    // the menu has closed.
    m_menu->exec(QPoint(corner.x() - m_menu->sizeHint().width(), corner.y()));
    // With the pointer over the button at that moment, the closing click is taken to be one on the
    // button.
    m_menuClosedByButton = m_listButton->rect().contains(m_listButton->mapFromGlobal(QCursor::pos()));
}
