#include "channels/audio_player2.h"
#include "channels/ch_audio.h"
#include "channels/channel.h"
#include "channels/ui/picture_view.h"
#include "channels/ui/pxovq_text_view.h"
#include "core/ivdb_channels_list.h"
#include "core/view_classes.h"
#include "modules/ais/ui/map_view.h"
#include "root/zennorith.h"
#include "shell/app_test_support.h"
#include "shell/bridge_sample.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "shell/program_road.h"
#include "support/fake_audio_device.h"

#include <QCoreApplication>
#include <QTabBar>
#include <algorithm>
#include <set>

namespace {

constexpr int kImportCommand = 32788;
constexpr int kPlayCommand = 32776;
constexpr int kCompositePage = 3;

// The dialogs with an import dialog that imports the bridge sample, as a user fills it in.
class BridgeImportDialogs final : public FakeDialogs
{
public:
    explicit BridgeImportDialogs(std::function<bool(DlgDatabaseImportData&)> import)
        : m_import(std::move(import))
    {}
    int DatabaseImport(DlgDatabaseImportData& data) override { return m_import(data) ? IDOK : IDCANCEL; }

private:
    std::function<bool(DlgDatabaseImportData&)> m_import;
};

// What one picture window showed while playing: each picture once, and the texts over them.
struct PicturesSeen
{
    std::set<std::size_t> pictures;
    std::set<std::string> texts;

    void Note(CPictureView& view)
    {
        const QImage image = view.grab().toImage();
        pictures.insert(qHashBits(image.constBits(), std::size_t(image.sizeInBytes())));
        texts.insert(view.GetShownText());
    }
};

// The program's road for the bridge sample: the sample's conning layout copied into the conning
// directory, the recording imported with File > Import, then played on the Video page with the AIS
// table and plan and the fire central's alarm texts beside the pictures, and on the Composite page.
class BridgeSampleRoad : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(&dialogs);
    }

    // The channel's window of that kind on the page shown, as "Data windows..." and the window's kind
    // menu give it.
    template <typename View> View* Show(const std::string& channelName, const char* kind)
    {
        IVdbChannelsList* channels = root->GetChannelsList();
        ChannelPosition position = channels->GetHeadPosition();
        while (CChannel* channel = channels->GetNext(position)) {
            if (channel->GetName().starts_with(channelName) && channel->GetPane() == 0) {
                channel->GetPageState().viewKind = root->GetViewClasses()->FindByKey(kind);
                return channel->ShowWindow(true)
                           ? dynamic_cast<View*>(static_cast<CChildWnd*>(channel->GetFrame())->GetView())
                           : nullptr;
            }
        }
        return nullptr;
    }

    CChAudio* AudioChannel() const
    {
        IVdbChannelsList* channels = root->GetChannelsList();
        ChannelPosition position = channels->GetHeadPosition();
        while (CChannel* channel = channels->GetNext(position)) {
            if (auto* audio = dynamic_cast<CChAudio*>(channel)) {
                return audio;
            }
        }
        return nullptr;
    }

    std::vector<CPictureView*> PictureWindows() const
    {
        std::vector<CPictureView*> views;
        for (CChildWnd* window : frame->GetPaneView(0)->DataWindows()) {
            if (auto* view = dynamic_cast<CPictureView*>(window->GetView())) {
                // At the pictures' own size, as the system menu's zoom gives it.
                for (int level = 1; level < 5; ++level) {
                    window->SendZoomUp();
                }
                views.push_back(view);
            }
        }
        return views;
    }

    // A second of playback: the loader's clock and the sound device move on together.
    void PlaySecond()
    {
        Tick(10);
        audio.Device()->Advance(1000);
        Settle();
    }

    BridgeImportDialogs dialogs{
        [this](DlgDatabaseImportData& data) { return ImportBridgeSample(*root, data); }};
    FakeClock steady;
    ScopedFakeAudioDevice audio{&steady};
};

TEST_F(BridgeSampleRoad, SeventyFiveSecondsOfVideoFillThePicturesAisAudioAndAlarmsThenTheConningDisplayMoves)
{
    frame->OnCommand(kImportCommand);
    ASSERT_TRUE(IsOpen());
    EXPECT_TRUE(boxes.boxes.empty());
    const std::vector<CPictureView*> pictures = PictureWindows();
    ASSERT_EQ(pictures.size(), 2u);
    auto* plan = Show<CMapView>("AIS messages", "AISMT");
    auto* alarms = Show<CPxovqTextView>("Proprietary PXOVQ message", "PXOVQ");
    ASSERT_TRUE(plan && alarms);
    // Laid out as a user drags them: the pictures side by side, the plan to their right, the alarm
    // texts below.
    pictures[0]->parentWidget()->setGeometry(0, 0, 330, 190);
    pictures[1]->parentWidget()->setGeometry(330, 0, 250, 250);
    plan->parentWidget()->setGeometry(580, 0, 440, 400);
    alarms->parentWidget()->setGeometry(0, 250, 580, 150);
    CChAudio* audioChannel = AudioChannel();
    ASSERT_NE(audioChannel, nullptr);
    ASSERT_EQ(audioChannel->GetSourceCount(), 2);

    frame->OnCommand(kPlayCommand);
    std::vector<PicturesSeen> seen(pictures.size());
    std::set<int> sourcesPlayed;
    for (int second = 0; second < 75; ++second) {
        PlaySecond();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            seen[i].Note(*pictures[i]);
        }
        for (int source = 0; source < 2; ++source) {
            if (audioChannel->GetPlayer() && audioChannel->GetPlayer()->IsSourcePlaying(source)) {
                sourcesPlayed.insert(source);
            }
        }
    }
    frame->grab().save(QCoreApplication::applicationDirPath() + "/bridge-sample.png");

    // The own vessel and its six targets, each in the table and placed on the plan.
    plan->grab();
    EXPECT_TRUE(plan->GetPlan().hasOwnVessel);
    EXPECT_GE(plan->GetPlan().targets.size(), 6u);
    EXPECT_GE(plan->GetPlan().rows.size(), 7u);
    // Four radar and four camera pictures, one of which is cut short and shows its error.
    for (const PicturesSeen& window : seen) {
        EXPECT_GE(window.pictures.size(), 4u);
    }
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const PicturesSeen& window) {
        return std::any_of(window.texts.begin(), window.texts.end(), [](const std::string& text) {
            return !text.empty() && text != CPictureView::kNotAvailable;
        });
    }));
    EXPECT_EQ(sourcesPlayed, (std::set<int>{0, 1}));
    const std::vector<std::uint8_t> played =
        audio.Device()->Last() ? audio.Device()->Last()->Played() : std::vector<std::uint8_t>{};
    EXPECT_TRUE(
        std::any_of(played.begin(), played.end(), [](std::uint8_t b) { return b != 0 && b != 0x80; }));
    std::vector<std::string> alarmLines;
    alarms->GetLineBuffer().ExportLines(alarmLines);
    EXPECT_EQ(alarmLines, (std::vector<std::string>{
                              "<09:00:30.600> Status Information : Off : Acknowledged [7AC903070701]",
                              "<09:00:50.600> Status Information : Off : Acknowledged [7AA0030700E8D2]"}));

    frame->GetPane(0)->GetTabStrip()->setCurrentIndex(frame->GetPageTab(kCompositePage));
    Settle();
    ASSERT_EQ(frame->GetPaneView(0)->DataWindows().size(), 1u);
    CChildWnd* composite = frame->GetPaneView(0)->DataWindows().front();
    PlaySecond();
    const QImage before = composite->grab().toImage();
    for (int second = 0; second < 10; ++second) {
        PlaySecond();
    }
    EXPECT_NE(composite->grab().toImage(), before);
}

} // namespace
