/*
 * Drives the CPT module and its channels against a fake COM simulator and compares the frames it
 * collects with what was played or sent. Recorded HDT lines run from the playback world through
 * watched channels to the one link that these channels share through the module. A simulator has
 * to exist before the link can open, and a recording has to be made before it is played. Frames
 * are awaited before they are compared. The page tests count live objects instead of frames.
 */
#include "channels/ichannel_properties.h"
#include "core/channel_types.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "modules/cpt/ch_cpt.h"
#include "modules/cpt/module_cpt.h"
#include "support/fake_com_simulator.h"
#include "support/fake_root.h"
#include "support/playback_world.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Source 3/1 is fixed in the text because the tests watch that address: Hdt(1000, 10.0) gives
// "13,1000,3,1,HEHDT,10.0,T".
std::string Hdt(int offset, double heading)
{
    return StringFormat("13,%d,3,1,HEHDT,%.1f,T", offset, heading);
}

// The sent frames' texts, in the order the simulator got them.
Strings SentTexts(const FakeComSimulator& simulator)
{
    Strings texts;
    for (const FakeComSimulator::Frame& frame : simulator.Frames()) {
        // Opening and closing the link also leave frames, with codes 1 and 2, so only code 3
        // counts as sent text.
        if (frame.code == 3) {
            texts.emplace_back(frame.bytes.begin(), frame.bytes.end());
        }
    }
    return texts;
}

// A page that says when it goes.
struct CountedPage : IChannelPropertyPage
{
    // The counter belongs to the maker and is held by reference, so it has to outlive the page.
    explicit CountedPage(int& alive) : alive(alive) { ++alive; }
    ~CountedPage() override { --alive; }
    int& alive;
};

// Channel properties that make counted pages for CPT channels, and have no sheet.
class PageMaker : public IChannelProperties
{
public:
    // Registration is global and undone in the destructor. In a test the maker is a local, gone
    // before the fixture's world, so no channel may still hold a counted page when the test ends.
    PageMaker() { SetChannelProperties(this); }
    ~PageMaker() { SetChannelProperties(nullptr); }
    bool CanEdit() const override { return false; }
    int Edit(CChannel&) override { return IDCANCEL; }
    std::unique_ptr<IChannelPropertyPage> CreatePage(CChannel& channel) override
    {
        // Counts each request, even one answered with null for a channel of another type.
        ++made;
        return channel.GetTypeName() == "CPT" ? std::make_unique<CountedPage>(alive) : nullptr;
    }
    int made = 0;
    int alive = 0;
};

// The CPT module on the playback world with the NMEA module; HDT sentences of source 3/1 once a second.
class CptModule : public testing::Test
{
protected:
    CptModule()
    {
        // The module registers its channel type here, so this comes before the registry is
        // finalised.
        module.Init(&world.root);
        world.root.channelTypes.Finalise();
    }
    void Record()
    {
        FixtureMinute minute;
        minute.begin = PlaybackWorld::Begin();
        for (int second = 1; second <= 5; ++second) {
            minute.lines.push_back(Hdt(second * 1000, second * 10.0));
        }
        world.Record({minute});
    }
    void Play()
    {
        world.loader->Play(0);
        // A fatal assertion leaves only this helper, which is why the caller wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(world.TickUntilStopped(), 0);
    }

    // Declared before the module, so the root that the module was initialised with is destroyed
    // after it.
    PlaybackWorld world{true};
    CModuleCpt module;
};

TEST_F(CptModule, RegistersItsChannelTypeWithItsClass)
{
    EXPECT_EQ(world.root.FindModule("CPT"), &module);
    EXPECT_STREQ(module.GetName(), "CPT");
    EXPECT_EQ(module.GetConfigFiles(), "");
    IChannelTypes& types = world.root.channelTypes;
    const int type = types.FindType("CPT");
    // 0 is the answer for an unknown type, and the checks below need a real one.
    ASSERT_NE(type, 0);
    EXPECT_STREQ(types.GetDisplayName(type), "CPT");
    EXPECT_EQ(types.GetKind(type), 2);
    EXPECT_EQ(types.GetGroupsText(type), "8,6,");
    EXPECT_EQ(types.GetViewCount(type), 3);
    const IViewClasses& views = world.root.viewClasses;
    EXPECT_EQ(types.GetDefaultView(type), views.FindByKey("DIGITEX"));
    EXPECT_TRUE(types.SupportsView(type, views.FindByKey("VALUES")));
    EXPECT_TRUE(types.SupportsView(type, views.FindByKey("TEXT")));
    EXPECT_EQ(types.LookupNamedValue("CPT"), type);
    const std::unique_ptr<CChannel> channel(types.CreateChannelObject(type));
    EXPECT_NE(dynamic_cast<CChCpt*>(channel.get()), nullptr);
}

TEST_F(CptModule, AFreshModuleIsClosedAndSendsNothing)
{
    FakeComSimulator simulator;
    EXPECT_FALSE(module.IsLinkOpen());
    const std::string text = "$HEHDT,1.0,T";
    // Sending on a closed link reports success and drops the bytes; closing a closed link succeeds
    // too. The simulator is there so that its zero connections prove nothing was opened.
    EXPECT_TRUE(module.Send(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    EXPECT_TRUE(module.CloseLink());
    const CPT_LINK_SETTINGS& settings = *module.GetSettings();
    EXPECT_EQ(settings.portNumber, 5);
    EXPECT_EQ(settings.mode, 3);
    EXPECT_EQ(settings.baudRate, 115200u);
    EXPECT_EQ(settings.dataBits, 8);
    EXPECT_EQ(settings.stopBitsCode, 1);
    EXPECT_EQ(settings.parityCode, 0);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(settings.sizes, (std::array<std::uint32_t, 2>{4096, 4096}));
    EXPECT_EQ(simulator.ConnectionCount(), 0);
    EXPECT_TRUE(simulator.Bytes().empty());
}

TEST_F(CptModule, TheLinkOpensOnceWithTheModulesSettingsAndCloses)
{
    {
        // Lives only in this block, so the failed attempt is over before the working simulator is
        // created.
        FakeComSimulator absent(7, false);
        EXPECT_FALSE(module.OpenLink());
        EXPECT_FALSE(module.IsLinkOpen());
        EXPECT_EQ(module.GetLink().TakeLastError(), CComPort::kNoSimulator);
    }
    FakeComSimulator simulator;
    module.GetSettings()->portNumber = 3;
    ASSERT_TRUE(module.OpenLink());
    EXPECT_TRUE(module.IsLinkOpen());
    // Opening an open link succeeds without a new frame: the two frames awaited below are one open
    // and one close.
    EXPECT_TRUE(module.OpenLink());
    EXPECT_EQ(module.GetLink().GetClassName(), "Zennorith");
    EXPECT_TRUE(module.CloseLink());
    EXPECT_FALSE(module.IsLinkOpen());
    ASSERT_TRUE(WaitUntil([&] { return simulator.Frames().size() == 2; }));
    const std::vector<FakeComSimulator::Frame> frames = simulator.Frames();
    EXPECT_EQ(frames[0].code, 1u);
    // The port number follows the first four bytes as a 32-bit value, lowest byte first, so 3
    // reads 3, 0, 0, 0.
    EXPECT_EQ(std::vector<std::uint8_t>(frames[0].bytes.begin() + 4, frames[0].bytes.end()),
              (std::vector<std::uint8_t>{3, 0, 0, 0}));
    EXPECT_EQ(frames[1].code, 2u);
}

TEST_F(CptModule, EveryPlayedLineOfAnEnabledChannelGoesToThePortInOrder)
{
    Record();
    FakeComSimulator simulator;
    // The sentences themselves, and the headings derived from them, which read their parent's line.
    auto* lines = dynamic_cast<CChCpt*>(world.Watch("CPT", {world.Address(3, 1, 0, "HDT")}));
    auto* headings = dynamic_cast<CChCpt*>(world.Watch("CPT", {world.Address(3, 1, 0, "HDT_TH")}));
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(headings, nullptr);
    // Both channels get every line, but only the enabled one forwards it, so each sentence is
    // expected once. The disabled one still reports the link open, as the link is the module's.
    lines->SetEnabled(false);
    ASSERT_TRUE(headings->OpenLink());
    EXPECT_TRUE(lines->IsLinkOpen());
    ASSERT_NO_FATAL_FAILURE(Play());
    Strings expected;
    for (int second = 1; second <= 5; ++second) {
        expected.push_back(Hdt(second * 1000, second * 10.0));
    }
    // Waits for at least the expected number, so a surplus frame also ends the wait and shows up
    // in the comparison.
    ASSERT_TRUE(WaitUntil([&] { return SentTexts(simulator).size() >= expected.size(); }));
    EXPECT_EQ(SentTexts(simulator), expected);
    // Both channels showed what they got.
    EXPECT_FALSE(world.Log(lines).empty());
    EXPECT_FALSE(world.Log(headings).empty());

    // An event without text, or with an empty one, sends nothing; nor does a closed link.
    CEvent empty("");
    headings->ProcessEvent(&empty);
    const std::unique_ptr<CEvent> command(CEvent::CEventCommand(PlaybackWorld::Begin(), RESET));
    headings->ProcessEvent(command.get());
    CEvent line("13,0,3,1,HEHDT,1.0,T");
    headings->ProcessEvent(&line);
    ASSERT_TRUE(headings->CloseLink());
    // The same line as before, now after the close, so only one copy is added to the expected
    // texts.
    headings->ProcessEvent(&line);
    ASSERT_TRUE(WaitUntil([&] { return simulator.ConnectionCount() == 0; }));
    expected.push_back(line.GetRawText());
    EXPECT_EQ(SentTexts(simulator), expected);
}

TEST_F(CptModule, ThePageLivesWhileItHasUsersAndDiesWithTheChannel)
{
    PageMaker pages;
    auto* channel = dynamic_cast<CChCpt*>(world.Watch("CPT", {world.Address(3, 1, 0, "HDT")}));
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(channel->TestPropertyPage(nullptr, false));
    // The channel counts users: two calls give one page, the first release leaves it alive and
    // returns false, the second destroys it and returns true. A further release, with no page
    // left, also returns true.
    IChannelPropertyPage* page = channel->GetPropertyPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(channel->GetPropertyPage(), page);
    EXPECT_EQ(pages.made, 1);
    EXPECT_FALSE(channel->ReleasePropertyPage());
    EXPECT_EQ(pages.alive, 1);
    EXPECT_TRUE(channel->ReleasePropertyPage());
    EXPECT_EQ(pages.alive, 0);
    EXPECT_TRUE(channel->ReleasePropertyPage());

    ASSERT_NE(channel->GetPropertyPage(), nullptr);
    EXPECT_EQ(pages.made, 2);
    // Removing the channel destroys the page although its user never released it. The channel
    // pointer is not used after this.
    world.list->RemoveChannel(channel);
    EXPECT_EQ(pages.alive, 0);

    // Other channels have no page; the sheet shows nothing while the program has none.
    CChannel* plain = world.Watch("HDT", {world.Address(3, 1, 0, "HDT")});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetPropertyPage(), nullptr);
    // Unlike a CPT channel whose page is gone, a channel that never had one answers false.
    EXPECT_FALSE(plain->ReleasePropertyPage());
    EXPECT_FALSE(plain->CanEditProperties());
    EXPECT_FALSE(plain->EditProperties());
}

TEST_F(CptModule, AChannelWithoutTheModuleHasNoLink)
{
    // The channel type stays registered, so the channel can still be made, but it finds no module.
    // Send then fails, whereas a present module with a closed link reports success.
    world.root.modules.erase("CPT");
    auto* channel = dynamic_cast<CChCpt*>(world.Watch("CPT", {world.Address(3, 1, 0, "HDT")}));
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(channel->OpenLink());
    EXPECT_FALSE(channel->CloseLink());
    EXPECT_FALSE(channel->IsLinkOpen());
    EXPECT_EQ(channel->GetSettings(), nullptr);
    const std::uint8_t byte = 'x';
    EXPECT_FALSE(channel->Send(&byte, 1));
    CEvent line("13,0,3,1,HEHDT,1.0,T");
    // Without a link the event is still accepted, and the channel is not disabled by it.
    channel->ProcessEvent(&line);
    EXPECT_TRUE(channel->IsEnabled());
}

} // namespace
