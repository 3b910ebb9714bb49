/*
 * Tests the audio bar together with the audio channel and player behind it, using a fake device,
 * clock and event loader. Rebuilding the bar for a channel creates a check box and a menu entry
 * per source, both tied to the channel's enabled flags. A file event delivered to the channel is
 * turned into a play command carrying the source's position, and the bar acts on that command
 * through the player. Most tests hand the command to the bar themselves; one uses a real main
 * frame for that path. The loader's time and mode determine the offset and whether a file is
 * played.
 */
#include "channels/audio_player2.h"
#include "channels/ch_audio.h"
#include "channels/ui/audio_bar_dlg.h"
#include "core/izennorith.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_sub.h"
#include "shell/frame/control_bar.h"
#include "shell/frame/main_frame.h"
#include "support/audio_fixtures.h"
#include "support/channel_world.h"
#include "support/fake_audio_device.h"
#include "support/fake_event_loader.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// In milliseconds. It is the loader's initial playback time and the usual time of the file events,
// so a file starts at offset zero unless a test moves one of them.
constexpr std::int64_t kFileTime = 100000;

class AudioBar : public testing::Test
{
protected:
    AudioBar()
    {
        world.root.eventLoader = &loader;
        // The root is global, so the destructor puts the previous one back for the tests that
        // follow.
        SetZennorith(&world.root);
        // The trailing slash is needed because file names are appended to this path by plain
        // concatenation.
        world.vdb.dataDirectoryPath = m_dir.path().toStdString() + "/";
        for (const auto& [main, sub] : {std::pair{3, 1}, {3, 2}, {4, 0}}) {
            world.root.dispatcher.GetOrCreateEventSource(world.Address(main, sub, 0, "AUDIO"));
        }
        // 70 s of MPEG-1 Layer III, and 2 s.
        WriteFileBytes(m_dir.filePath("long.mp3").toStdString(), MakeMpegFrames(true, 70 * 32000 / 1152 + 1));
        // A frame holds 1152 samples at 32000 per second: 2 * 32000 / 1152 gives 55 frames, or
        // 1.98 s. The long file's extra frame brings it to 1945 frames, just over 70 s.
        WriteFileBytes(m_dir.filePath("short.mp3").toStdString(), MakeMpegFrames(true, 2 * 32000 / 1152));
        loader.time = CTimeValue::FromMilliseconds(kFileTime);
    }
    ~AudioBar() override { SetZennorith(m_previousRoot); }

    // The extra bytes are the enabled flags in source order; a source without a byte is enabled.
    CChAudio* MakeChannel(std::vector<std::uint8_t> extra = {})
    {
        SOURCES sources;
        for (const auto& [main, sub] : {std::pair{3, 1}, {3, 2}, {4, 0}}) {
            sources.AddTail(world.Address(main, sub, 0, "AUDIO"));
        }
        return dynamic_cast<CChAudio*>(
            world.list->CreateChannel("AUDIO", sources, "sound", {}, extra, {}, nullptr, 0, -1));
    }

    // A file event of source i naming the recorded file, at the time.
    std::unique_ptr<CEvent> FileEvent(int main, int sub, const std::string& file, std::int64_t ms,
                                      int command)
    {
        auto event = std::make_unique<CEvent>("");
        event->address = world.Address(main, sub, 0, "AUDIO");
        event->time = CTimeValue::FromMilliseconds(ms);
        event->command = command;
        const std::string path = world.vdb.dataDirectoryPath + file;
        // The extra byte is the path's terminating zero, which is part of the value.
        event->SetValueBytes(path.c_str(), std::uint32_t(path.size() + 1));
        return event;
    }

    static std::unique_ptr<CEvent> Command(int code, std::int64_t ms)
    {
        return std::unique_ptr<CEvent>(CEvent::CEventCommand(CTimeValue::FromMilliseconds(ms), code));
    }

    // Check boxes are found by object name, counted from 502 in source order.
    QCheckBox* Box(QWidget& bar, int i) const { return bar.findChild<QCheckBox*>(QString::number(502 + i)); }

    FakeClock steady;
    // The order of these members matters: the device takes the clock's address, and because
    // members are destroyed in reverse order, it outlives the world and its channels.
    ScopedFakeAudioDevice fake{&steady};
    QTemporaryDir m_dir;
    ChannelWorld world;
    FakeEventLoader loader;
    // This initialiser runs before the constructor body installs the fixture's root, so it
    // captures the root to be restored.
    IZennorith* m_previousRoot = GetZennorith();
};

TEST_F(AudioBar, ShowsOneCheckBoxPerSource)
{
    // A named sub source is labelled with its name; the others fall back to their "[main,sub]"
    // numbers.
    world.root.dispatcher.FindSub(3, 2)->SetName("Bridge");
    CChAudio* channel = MakeChannel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(world.windows.rebuiltAudio, std::vector<CChAudio*>{channel});
    CAudioBarDlg bar;
    const QPushButton* list = bar.findChild<QPushButton*>("1367");
    EXPECT_FALSE(list->isEnabled());
    bar.Rebuild(channel);
    // QRect::right() is the last pixel inside the label, so adding 1 gives the first pixel after
    // it; the check boxes begin 4 pixels further on.
    const int x = bar.findChild<QLabel*>("1368")->geometry().right() + 1 + 4;
    const char* labels[] = {"[3,1]", "Bridge", "[4,0]"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Box(bar, i));
        EXPECT_EQ(Box(bar, i)->geometry(), QRect(x + 20 * i, 9, 20, 20));
        EXPECT_EQ(Box(bar, i)->toolTip(), labels[i]);
        EXPECT_TRUE(Box(bar, i)->isChecked());
        EXPECT_EQ(bar.GetMenu()->actions()[i]->text(), labels[i]);
        EXPECT_EQ(bar.GetMenu()->actions()[i]->objectName(), QString::number(534 + i));
    }
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->pos(), QPoint(x + 60, 10));
    EXPECT_EQ(list->toolTip(), "Audio channels list");
    // Three boxes of 20 pixels make the 60, followed by the list button and a margin of 8.
    EXPECT_EQ(bar.GetDefaultWidth(), x + 60 + list->width() + 8);

    // A rebuild starts from an empty bar.
    bar.Rebuild(channel);
    EXPECT_EQ(bar.findChildren<QCheckBox*>().size(), 3);
    bar.Clear();
    EXPECT_TRUE(bar.findChildren<QCheckBox*>().isEmpty());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->pos(), QPoint(x, 10));
}

// The dark pixels of the label's picture, which clipping can only lessen.
int InkOf(QWidget& widget)
{
    const QImage picture = widget.grab().toImage();
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ink += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

TEST_F(AudioBar, TheLabelShowsItsWholeTextBeforeTheCheckBoxes)
{
    CAudioBarDlg bar;
    bar.Rebuild(MakeChannel());
    auto* label = bar.findChild<QLabel*>("1368");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Audio:");
    // The same text with room to spare all round.
    QLabel roomy(label->text());
    roomy.setFont(label->font());
    roomy.resize(label->size() + QSize(100, 100));
    // The roomy label cannot clip its text, so equal ink means that the bar's label shows all of
    // it. The check for more than zero stops two blank pictures from passing as equal.
    const int whole = InkOf(roomy);
    EXPECT_GT(whole, 0);
    EXPECT_EQ(InkOf(*label), whole);
    EXPECT_LT(label->geometry().right(), Box(bar, 0)->geometry().left());
}

TEST_F(AudioBar, CheckBoxesAndMenuKeepTheEnabledFlags)
{
    // Two bytes for three sources: the first is on, the second off, and the third has none.
    CChAudio* channel = MakeChannel({1, 0});
    CAudioBarDlg bar;
    bar.Rebuild(channel);
    EXPECT_TRUE(Box(bar, 0)->isChecked());
    EXPECT_FALSE(Box(bar, 1)->isChecked());
    EXPECT_TRUE(Box(bar, 2)->isChecked()); // no byte: enabled

    // Clicking turns source 1 on and source 2 off, and the menu must follow. Storing then writes a
    // byte for the third source too, giving 1, 1, 0.
    Box(bar, 1)->click();
    Box(bar, 2)->click();
    EXPECT_TRUE(bar.GetMenu()->actions()[1]->isChecked());
    EXPECT_FALSE(bar.GetMenu()->actions()[2]->isChecked());
    channel->StoreSettings();
    EXPECT_EQ(channel->GetExtra(), (std::vector<std::uint8_t>{1, 1, 0}));

    // The same flags are now toggled from the menu, and the check boxes must follow, which gives
    // 1, 0, 1.
    bar.GetMenu()->actions()[2]->trigger();
    bar.GetMenu()->actions()[1]->trigger();
    EXPECT_TRUE(Box(bar, 2)->isChecked());
    EXPECT_FALSE(Box(bar, 1)->isChecked());
    channel->StoreSettings();
    EXPECT_EQ(channel->GetExtra(), (std::vector<std::uint8_t>{1, 0, 1}));
}

TEST_F(AudioBar, PlaysOnlyInNormalMode)
{
    CChAudio* channel = MakeChannel();
    CAudioBarDlg bar;
    bar.Rebuild(channel);
    CAudioPlayer2* player = channel->GetPlayer();
    ASSERT_TRUE(player);
    const auto event = FileEvent(3, 1, "short.mp3", kFileTime, PLAY_SOUND);
    // The bar finds the source by its position in the channel. It is set by hand here because the
    // event does not pass through the channel's delivery.
    event->address.index = 0;
    for (const int mode : {IEventLoader::kModeFastSlow, IEventLoader::kModeStep}) {
        loader.mode = mode;
        bar.OnEvent(event.get());
        EXPECT_FALSE(player->IsSourceOpen(0));
    }
    loader.mode = IEventLoader::kModeNormal;
    bar.OnEvent(event.get());
    EXPECT_TRUE(player->IsSourcePlaying(0));
    EXPECT_TRUE(bar.IsPlaying());
    // Pausing changes the bar's state but leaves the source open and playing in the player; the
    // stop command is what closes it.
    bar.OnEvent(Command(PAUSE_SOUND, kFileTime).get());
    EXPECT_FALSE(bar.IsPlaying());
    EXPECT_TRUE(player->IsSourcePlaying(0));
    bar.OnEvent(Command(STOP_SOUND, kFileTime).get());
    EXPECT_FALSE(player->IsSourceOpen(0));
}

TEST_F(AudioBar, OffsetsComeFromThePlaybackAndShowTimes)
{
    CChAudio* channel = MakeChannel();
    CAudioBarDlg bar;
    bar.Rebuild(channel);
    const std::string recorded = world.vdb.dataDirectoryPath + "long.mp3";

    // A file delivered 61 s before the playback time is sought 61 s in, past what MP3 seeks to.
    loader.time = CTimeValue::FromMilliseconds(kFileTime + 61000);
    // The fake main frame keeps the event the channel passes; the bar gets it here.
    const auto play = FileEvent(3, 1, "long.mp3", kFileTime, UPDATE);
    // Delivery rewrites the event in place: the update becomes a play command and the address
    // index becomes the source's position.
    channel->DeliverEvent(play.get());
    EXPECT_EQ(play->command, PLAY_SOUND);
    EXPECT_EQ(play->address.index, 0);
    bar.OnEvent(play.get());
    // The offset is 161000 - 100000 ms, or 61 s. The failed seek's message makes it visible; the
    // digit after "MP3" is the source's position.
    EXPECT_EQ(world.windows.audioErrors,
              std::vector<std::string>{"MP30: setPos(61.0000) error for " + recorded});

    // Marked files only record themselves; SHOW opens each at show time - file time, and skips a
    // source whose file was only read ahead.
    world.windows.audioErrors.clear();
    channel->DeliverEvent(FileEvent(3, 2, "long.mp3", kFileTime, UPDATE_NON_SHOW).get());
    channel->PreloadEvent(FileEvent(4, 0, "short.mp3", kFileTime, UPDATE).get());
    // A preload leaves "A" here instead of the file's path.
    EXPECT_EQ(channel->GetPendingFile(2), "A");
    EXPECT_TRUE(world.windows.audioErrors.empty());
    // 162500 - 100000 ms gives 62.5 s for both sources, taken from the command's time and not from
    // the loader's, which is still at 61 s.
    bar.OnEvent(Command(SHOW, kFileTime + 62500).get());
    EXPECT_EQ(world.windows.audioErrors,
              (std::vector<std::string>{"MP30: setPos(62.5000) error for " + recorded,
                                        "MP31: setPos(62.5000) error for " + recorded}));
    EXPECT_FALSE(channel->GetPlayer()->IsSourceOpen(2));
}

TEST_F(AudioBar, EventsReachTheBarThroughTheMainFrame)
{
    // The frame exists before the channel is made, and creating the channel fills the frame's bar
    // without a rebuild call in the test.
    CMainFrame frame;
    CChAudio* channel = MakeChannel();
    auto* bar = dynamic_cast<CAudioBarDlg*>(frame.GetAudioBar()->widget());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetSourceCount(), 3);
    // The source plays although the test never calls the bar's event handler, so the event must
    // have travelled through the frame.
    channel->DeliverEvent(FileEvent(4, 0, "short.mp3", kFileTime, UPDATE).get());
    EXPECT_TRUE(channel->GetPlayer()->IsSourcePlaying(2));
    frame.ClearAudioBar();
    EXPECT_EQ(bar->GetSourceCount(), 0);
    EXPECT_FALSE(channel->GetPlayer()->IsSourceOpen(2));
}

// The channel deleted while its bar shows it: the bar no longer reaches it, and is cleared later.
TEST_F(AudioBar, AChannelDeletedUnderItsBarIsNoLongerAsked)
{
    CChAudio* channel = MakeChannel();
    CAudioBarDlg bar;
    bar.Rebuild(channel);
    const auto event = FileEvent(3, 1, "short.mp3", kFileTime, PLAY_SOUND);
    event->address.index = 0;
    bar.OnEvent(event.get());
    ASSERT_TRUE(bar.IsPlaying());
    // The clicks and commands that follow still arrive at a bar whose channel is gone; they must
    // not touch it.
    world.list->RemoveChannel(channel);
    Box(bar, 1)->click();
    bar.GetMenu()->actions()[2]->trigger();
    bar.OnEvent(Command(SHOW, kFileTime).get());
    bar.OnEvent(Command(STOP_SOUND, kFileTime).get());
    // With the channel gone, the stop command has no effect and the bar still reports playing;
    // clearing the bar resets that.
    EXPECT_TRUE(bar.IsPlaying());
    bar.Clear();
    EXPECT_TRUE(bar.findChildren<QCheckBox*>().isEmpty());
    EXPECT_FALSE(bar.IsPlaying());
}

TEST_F(AudioBar, NoDeviceIsReportedOnceAndPlaybackGoesOnSilent)
{
    // Must be in place before the channel is made, because the channel already has no player and
    // has reported the error before any event arrives.
    const ScopedFakeAudioDevice none(nullptr, "No sound driver is available for use. (snd_pcm_open())");
    CChAudio* channel = MakeChannel();
    EXPECT_FALSE(channel->GetPlayer());
    EXPECT_EQ(world.windows.audioErrors,
              std::vector<std::string>{"No sound driver is available for use. (snd_pcm_open())"});
    EXPECT_TRUE(world.windows.rebuiltAudio.size() == 1);
    CAudioBarDlg bar;
    bar.Rebuild(channel);
    EXPECT_EQ(bar.GetSourceCount(), 0);
    channel->DeliverEvent(FileEvent(3, 1, "short.mp3", kFileTime, UPDATE).get());
    bar.OnEvent(Command(SHOW, kFileTime).get());
    // Neither the delivered file nor the show command adds a second message.
    EXPECT_EQ(world.windows.audioErrors.size(), 1u);
}

} // namespace
