/*
 * Checks how a channel list creates its channels, feeds them with events and commands, spreads
 * them over pages and panes, and keeps their bindings right when sources change. Most tests make
 * channels through a ChannelWorld and open the windows that are to receive something. Events and
 * commands end in the delivery record of the fake windows, which Received turns into strings that
 * can be compared in order. Changes to pages are followed through the page records of the channels
 * and the recorded user interface calls. The last test builds a real root, dispatcher and list by
 * hand instead.
 */
#include "channels/channels_list.h"

#include "app/builtin_modules.h"
#include "channels/ch_exp_msg.h"
#include "channels/channel.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "support/channel_world.h"
#include "support/test_root.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The world is new for each test, so counts, recorded calls and sources never carry over from
// another test.
class ChannelsList : public testing::Test
{
protected:
    // The channels that received something, by name, with the command and text, in order.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> out;
        for (const auto& d : world.windows.deliveries) {
            // A delivery without a channel is listed as "audio". An empty text drops its colon
            // too, so a plain command reads "left:3" and an event "both:0:hello".
            out.push_back((d.channel ? d.channel->GetName() : "audio") + ":" + std::to_string(d.command) +
                          (d.text.empty() ? "" : ":" + d.text));
        }
        return out;
    }

    // Returns its argument so that it can wrap a call that makes a channel. The checks are EXPECT
    // and not ASSERT because ASSERT returns without a value, which a function with a result does
    // not allow. The channel must not be null.
    CChannel* Open(CChannel* channel)
    {
        EXPECT_TRUE(channel->ShowWindow(true));
        EXPECT_TRUE(channel->IsWindowOpen());
        return channel;
    }

    ChannelWorld world;
};

TEST_F(ChannelsList, NamesAndGroupBitsFollowTheArguments)
{
    struct Case
    {
        std::string name, defaultName;
        int groupBits;
        std::string wantName, wantDefault;
        std::uint32_t wantBits;
    };
    // GENERIC belongs to group 6 ("Other"), bit 32.
    const Case cases[] = {
        {"", "Gyro", -1, "Gyro", "Gyro", 32},
        {"Mine", "", 5, "Mine", "Mine", 5},
        {"Mine", "Gyro", 0, "Mine", "Gyro", 0},
    };
    for (const Case& c : cases) {
        SOURCES none;
        CChannel* channel = world.list->CreateChannel("GENERIC", none, c.name, c.defaultName, {}, {}, nullptr,
                                                      0, c.groupBits);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->GetName(), c.wantName);
        EXPECT_EQ(channel->GetDefaultName(), c.wantDefault);
        EXPECT_EQ(channel->GetGroupBits(), c.wantBits);
        EXPECT_EQ(channel->GetTypeName(), "GENERIC");
    }
    EXPECT_EQ(world.list->GetCount(), 3);
}

TEST_F(ChannelsList, TypesThatMakeNoChannelLeaveTheListAlone)
{
    for (const char* type : {"NULL", "NO SUCH TYPE"}) {
        // A new list is needed on each pass, because CreateChannel empties the one it is given,
        // even when it makes no channel.
        SOURCES sources;
        sources.AddTail(world.Address(1, 0, 0, "HDG_TH"));
        EXPECT_EQ(world.list->CreateChannel(type, sources, "x", {}, {}, {}, nullptr, 0, -1), nullptr) << type;
        EXPECT_TRUE(sources.IsEmpty());
    }
    EXPECT_EQ(world.list->GetCount(), 0);
    // The source exists, so this shows that a failed creation leaves no channel attached to it.
    EXPECT_TRUE(world.Source(1, 0, 0, "HDG_TH")->Channels().empty());
}

// A channel kind that refuses its settings.
class CRefusingChannel : public CChannel
{
public:
    // The object already exists when this is called, so refusing tests the clean-up of a half-made
    // channel and not just an early exit.
    bool Initialize() override { return false; }
};

TEST_F(ChannelsList, AChannelThatRefusesToInitialiseIsDroppedUnbound)
{
    // The cast gives the lambda the return type CChannel*, where it would otherwise return a
    // pointer to the derived class.
    const int type = world.root.channelTypes.Register(
        {6}, 2, {4}, "REFUSING", "", [] { return static_cast<CChannel*>(new CRefusingChannel); }, 0, 0);
    // Type number 0 means that no type was registered.
    ASSERT_NE(type, 0);
    EXPECT_EQ(world.Make("REFUSING", {world.Address(1, 0, 0, "HDG_TH")}), nullptr);
    EXPECT_EQ(world.list->GetCount(), 0);
    // A binding left behind here would make the source send events to a channel that is gone.
    EXPECT_TRUE(world.Source(1, 0, 0, "HDG_TH")->Channels().empty());
}

TEST_F(ChannelsList, TheFirstChannelOfEachSystemTypeIsRemembered)
{
    CChannel* firstError = world.Make("ERROR", {}, "e1");
    CChannel* secondError = world.Make("ERROR", {}, "e2");
    CChannel* log = world.Make("LOG", {}, "log");
    EXPECT_EQ(world.list->GetErrorChannel(), firstError);
    EXPECT_EQ(world.list->GetLogChannel(), log);
    // No channel of that type was made, so there is nothing to remember.
    EXPECT_EQ(world.list->GetStaticChannel(), nullptr);
    CChannel* unsupported = world.Make("EXPUNSUP", {}, "u");
    CChannel* nmea = world.Make("EXPNMEA", {}, "n");
    EXPECT_EQ(world.list->GetExpUnsupChannel(), unsupported);
    EXPECT_EQ(world.list->GetExpNmeaChannel(), nmea);
    // The first export channels start with their kind's options; later ones with none.
    const ExportOptions& unsupportedOptions = static_cast<CChExpMsg*>(unsupported)->GetOptions();
    EXPECT_TRUE(unsupportedOptions.dateTimeColumns);
    EXPECT_TRUE(unsupportedOptions.splitFields);
    EXPECT_TRUE(unsupportedOptions.headerLine);
    EXPECT_EQ(unsupportedOptions.separatorKind, 0);
    const ExportOptions& nmeaOptions = static_cast<CChExpMsg*>(nmea)->GetOptions();
    EXPECT_EQ(nmeaOptions.separatorKind, 2);
    EXPECT_FALSE(nmeaOptions.headerLine);
    EXPECT_FALSE(nmeaOptions.dateTimeColumns);
    EXPECT_FALSE(nmeaOptions.splitFields);
    // The first channel of this type still exists, so this one counts as a later one and starts
    // with every option off.
    const ExportOptions& later = static_cast<CChExpMsg*>(world.Make("EXPUNSUP", {}, "u2"))->GetOptions();
    EXPECT_FALSE(later.headerLine || later.splitFields || later.dateTimeColumns);
    // Once the first ones are removed, the channels made next are new objects, so both pointers
    // must be set again.
    world.list->RemoveChannel(world.list->GetExpUnsupChannel());
    world.list->RemoveChannel(world.list->GetExpNmeaChannel());
    unsupported = world.Make("EXPUNSUP", {}, "u");
    nmea = world.Make("EXPNMEA", {}, "n");

    world.list->RemoveChannel(firstError);
    // The second error channel is still in the list but does not move up: the remembered place
    // stays empty when its channel goes.
    EXPECT_EQ(world.list->GetErrorChannel(), nullptr);
    // Six channels were made before the two export channels went, which leaves four; two new ones
    // make six, and removing the first error channel leaves five.
    EXPECT_EQ(world.list->GetCount(), 5);
    ChannelPosition position = world.list->GetHeadPosition();
    EXPECT_EQ(world.list->GetNext(position), secondError);
    world.list->RemoveAll();
    EXPECT_EQ(world.list->GetCount(), 0);
    EXPECT_EQ(world.list->GetLogChannel(), nullptr);
}

TEST_F(ChannelsList, EventsOfASourceReachExactlyItsChannelsInAttachOrder)
{
    CESrc* heading = world.Source(1, 0, 0, "HDG_TH");
    CChannel* both = Open(
        world.Make("GENERIC", {world.Address(1, 1, 0, "TEXT"), world.Address(1, 0, 0, "HDG_TH")}, "both"));
    CChannel* textOnly = Open(world.Make("GENERIC", {world.Address(1, 1, 0, "TEXT")}, "text"));
    CChannel* headingOnly = Open(world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "heading"));
    // This channel is attached to the source but has no open window. It therefore counts among the
    // three below and yet receives nothing.
    world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "closed");
    ASSERT_EQ(heading->Channels().size(), 3u);

    auto event = world.Event(heading, "$HEHDT,123.4,T");
    event->SendToSourceChannels();
    world.Event(world.Source(1, 1, 0, "TEXT"), "hello", SHOW)->SendToSourceChannels();
    // An event without a source has no channels to go to and must pass without effect.
    world.Event(nullptr, "nowhere")->SendToSourceChannels();

    // Each source serves its channels in the order they were attached. Command 4 is the SHOW given
    // above, and 0 is what an event has when no command is given.
    EXPECT_EQ(Received(), (std::vector<std::string>{"both:0:$HEHDT,123.4,T", "heading:0:$HEHDT,123.4,T",
                                                    "both:4:hello", "text:4:hello"}));
    // The text starts with the number of sources and lists them in the order given at creation, so
    // the text source at 1,1 comes first.
    EXPECT_EQ(both->GetSourcesText(), "2:[1,1], [1,0]");
    EXPECT_EQ(textOnly->GetEvents().size(), 1u);
    EXPECT_EQ(headingOnly->GetEvents().front(), heading);
}

TEST_F(ChannelsList, CommandsReachEveryChannelThatTakesBroadcastsWhileTheVdbIsOpen)
{
    Open(world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "left"));
    Open(world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "right", 1));
    Open(world.Make("ERROR", {}, "errors"));
    Open(world.Make("ERROR", {}, "errors right", 1));
    world.Make("LOG", {}, "log");
    world.Make("AUDIO", {world.Address(CSourceAddress::kRecorder, 0, 0, "AUDIO")}, "sound");

    world.list->SendCommand(RESET);
    world.list->SendJump(CTimeValue::FromMilliseconds(int64_t(5000)));
    // The GENERIC channel on the right pane takes part, but the second error channel there does
    // not, although its window is open. The closed log is missing as well. Audio comes last, once
    // for each command.
    EXPECT_EQ(Received(), (std::vector<std::string>{"left:3", "right:3", "errors:3", "audio:3", "left:6",
                                                    "right:6", "errors:6", "audio:6"}));
    // The reset made entries 0 to 3, so entry 4 is the first delivery of the jump.
    EXPECT_EQ(world.windows.deliveries[4].time.Milliseconds(), 5000);

    // Without clearing, the earlier deliveries would hide whether the closed database held this
    // command back.
    world.windows.deliveries.clear();
    world.vdb.open = false;
    world.list->SendCommand(START_PLAY);
    EXPECT_TRUE(world.windows.deliveries.empty());
}

TEST_F(ChannelsList, SelectionListsOfferTheUsersChannelsOfTheActivePane)
{
    CChannel* gyro = world.Make("GENERIC", {}, "gyro");
    CChannel* text = world.Make("TEXT", {}, "text");
    CChannel* right = world.Make("GENERIC", {}, "right", 1);
    world.Make("ERROR", {}, "errors");
    world.Make("AUDIO", {}, "sound");
    gyro->SetGroupBits(4);
    text->SetGroupBits(16);
    right->SetHandmade();

    // A mask of 0 means no filter. The right channel is missing because the left pane is active,
    // and the error and audio channels are not offered at all.
    EXPECT_EQ(world.list->GetListedChannels(0), (std::vector<CChannel*>{gyro, text}));
    // One bit in common is enough: the mask 17 shares 16 with the text channel, while the gyro's 4
    // matches nothing.
    EXPECT_EQ(world.list->GetListedChannels(16 | 1), (std::vector<CChannel*>{text}));
    // A group number goes by the channel type and not by the bits set above: both channels are
    // found under group 6 although neither has bit 32.
    EXPECT_EQ(world.list->GetListedChannelsOfGroup(6), (std::vector<CChannel*>{gyro, text}));
    EXPECT_EQ(world.list->GetListedChannelsOfGroup(1), (std::vector<CChannel*>{}));
    // This list covers both panes, unlike the two above; with true it keeps only the channels
    // marked as handmade.
    EXPECT_EQ(world.list->GetShownChannels(false), (std::vector<CChannel*>{gyro, text, right}));
    EXPECT_EQ(world.list->GetShownChannels(true), (std::vector<CChannel*>{right}));
    world.windows.rightPaneActive = true;
    EXPECT_EQ(world.list->GetListedChannels(0), (std::vector<CChannel*>{right}));
}

TEST_F(ChannelsList, PagesAreMadeRemovedAndRebuiltThroughTheUserInterface)
{
    for (int page : {0, 1, 3}) {
        EXPECT_TRUE(world.list->SetPage(page, "p" + std::to_string(page)));
    }
    // The lowest free number is taken, which is the gap at 2 and not 4 behind the highest page.
    EXPECT_EQ(world.list->AddPage("two"), 2);
    EXPECT_EQ(world.list->GetPageCount(), 4);
    // Page numbers run from 0 to 9. Numbers outside are refused, and asking about one simply gives
    // false.
    EXPECT_FALSE(world.list->SetPage(10, "x"));
    EXPECT_FALSE(world.list->SetPage(-1, "x"));
    EXPECT_FALSE(world.list->IsPageUsed(12));
    EXPECT_TRUE(world.list->RemovePage(1));
    EXPECT_FALSE(world.list->IsPageUsed(1));
    EXPECT_EQ(world.list->GetPageCaption(3), "p3");
    // Three of the ten pages are in use after the removal, 0, 2 and 3, so exactly seven more fit
    // before AddPage gives -1.
    for (int i = 0; i < 7; ++i) {
        EXPECT_NE(world.list->AddPage("more"), -1);
    }
    EXPECT_EQ(world.list->AddPage("full"), -1);

    world.ui.calls.clear();
    world.list->RemovePage(4);
    world.list->RebuildPages();
    // A rebuild clears the tabs, adds the used pages in rising order without the removed 4, and
    // sets the active page last, when the tabs exist again.
    EXPECT_EQ(world.ui.calls,
              (std::vector<std::string>{"page:remove:4", "page:removeall", "page:add:0:p0", "page:add:1:more",
                                        "page:add:2:two", "page:add:3:p3", "page:add:5:more",
                                        "page:add:6:more", "page:add:7:more", "page:add:8:more",
                                        "page:add:9:more", "page:active:0:1"}));
}

TEST_F(ChannelsList, MakingAPageResetsTheChannelsRecordsForIt)
{
    CChannel* channel = world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "g");
    // The reference is kept across SetPage, so the record must be reset in place and not replaced
    // by another object.
    PAGE_VIEW_DATA& record = channel->GetPage(4);
    record.opened = true;
    record.sizeIndex = 6;
    record.viewKind = 3;
    record.placementValid = true;
    record.settings.map = 9;
    world.list->SetPage(4, "Four");
    EXPECT_FALSE(record.opened);
    EXPECT_TRUE(record.captionShown);
    // A reset record starts at size 2, which differs from the sizes that the file reader puts in
    // for a missing item.
    EXPECT_EQ(record.sizeIndex, 2);
    EXPECT_EQ(record.viewKind, -1);
    EXPECT_FALSE(record.placementValid);
    EXPECT_EQ(record.settings.map, 5);
}

TEST_F(ChannelsList, ShowingAPageSwapsTheWindowsOfTheActivePane)
{
    CChannel* a = Open(world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "a"));
    CChannel* b = world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "b");
    CChannel* right = Open(world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "r", 1));
    // The flag is set by hand to stand for a window that was open when page 2 was last left.
    b->GetPage(2).opened = true;

    world.list->ResetPageChannels(2);
    EXPECT_EQ(world.list->GetActivePage(0), 2);
    EXPECT_FALSE(a->HasWindow());
    // On a hidden page the flag remembers that the window is to come back. Showing the page opens
    // the window and uses the flag up, which is why b's flag is false below.
    EXPECT_TRUE(a->GetPage(0).opened);
    EXPECT_TRUE(b->IsWindowOpen());
    EXPECT_FALSE(b->GetPage(2).opened);
    // Only the active pane changes its page, so the window on the right stays open.
    EXPECT_TRUE(right->IsWindowOpen());

    world.list->ResetPageChannels(0);
    EXPECT_TRUE(a->IsWindowOpen());
    EXPECT_FALSE(b->HasWindow());
    EXPECT_TRUE(b->GetPage(2).opened);

    world.windows.rightPaneActive = true;
    // Page 7 was never named, yet it can be shown; only numbers outside 0 to 9, such as 11 below,
    // leave the active page as it was.
    world.list->ResetPageChannels(7);
    EXPECT_EQ(world.list->GetActivePage(1), 7);
    EXPECT_FALSE(right->HasWindow());
    EXPECT_TRUE(a->IsWindowOpen());
    world.list->ResetPageChannels(11);
    EXPECT_EQ(world.list->GetActivePage(1), 7);
}

TEST_F(ChannelsList, SplittingCopiesTheLeftLayoutOntoTheRightTwins)
{
    world.list->SetPage(0, "Zero");
    world.list->SetPage(1, "One");
    CChannel* left = Open(world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "left"));
    CChannel* twin = world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "twin", 1);
    world.Make("ERROR", {}, "errors");
    CChannel* errorTwin = world.Make("ERROR", {}, "errors twin", 1);
    CChannel* lonely = world.Make("GENERIC", {}, "lonely");
    // 0x104 differs from the 32 that GENERIC channels get by themselves, so finding it on the twin
    // proves that it was copied.
    left->SetGroupBits(0x104);
    left->GetPage(1).sizeIndex = 5;
    left->GetPage(1).opened = true;

    world.list->ActivatePage();
    EXPECT_EQ(twin->GetName(), "left");
    EXPECT_EQ(twin->GetGroupBits(), 0x104u);
    EXPECT_EQ(twin->GetPage(1).sizeIndex, 5);
    // The twin takes over the open state of the left window too. Its window opens and the flag is
    // used up, so the flag is false afterwards.
    EXPECT_TRUE(twin->IsWindowOpen());
    EXPECT_FALSE(twin->GetPageState().opened);
    // The error channels are a pair as well, but system types keep their own names. The channel
    // without a partner on the right is left alone.
    EXPECT_EQ(errorTwin->GetName(), "errors twin");
    EXPECT_EQ(lonely->GetName(), "lonely");
    // Opening windows on the right would leave one of them in front, so the left one is raised
    // again as the last step.
    EXPECT_EQ(world.windows.calls.back(), "raise:left");
    EXPECT_EQ(world.ui.calls.back(), "page:active:0:0");
}

TEST_F(ChannelsList, DefaultWindowsAreProbedPageByPageOnTheLeftPane)
{
    // Both types are registered without a function that makes their object, so they get plain base
    // channels. They must be registered before the channels are made.
    const int composite = world.root.channelTypes.Register({9}, 2, {4}, "COMPOSITE", "", nullptr, 0, 0);
    const int video = world.root.channelTypes.Register({1, 3}, 2, {4}, "VIDEO", "", nullptr, 0, 0);
    ASSERT_NE(composite, 0);
    ASSERT_NE(video, 0);
    CChannel* display = world.Make("COMPOSITE", {}, "display");
    CChannel* camera = world.Make("VIDEO", {}, "camera");
    CChannel* right = world.Make("VIDEO", {}, "right", 1);
    world.list->OpenDefaultWindows();

    // For pages other than the active one, only the flag in the page record is set. The display
    // gets the flag for page 3 and no window, while the camera gets the flag for page 1 and also a
    // window on page 0, which is active at the end.
    EXPECT_TRUE(display->GetPage(3).opened);
    EXPECT_FALSE(display->HasWindow());
    EXPECT_TRUE(camera->GetPage(1).opened);
    EXPECT_TRUE(camera->IsWindowOpen());
    EXPECT_FALSE(right->HasWindow());
    EXPECT_EQ(world.list->GetActivePage(0), 0);
}

TEST_F(ChannelsList, ReTypedSourcesTakeTheirChannelsAlong)
{
    CChannel* channel = Open(world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "g"));
    CESrc* old = world.Source(1, 0, 0, "HDG_TH");
    old->SetExtra({1, 2});
    old->SetFormat("%5.1f");
    const CSourceAddress to = world.Address(1, 0, 0, "TEXT");

    CESrc* copy = world.root.dispatcher.CopyEventSource(world.Address(1, 0, 0, "HDG_TH"), to);
    // Copying adds the new source behind the old one and leaves the old one bound, with its extra
    // data intact.
    EXPECT_EQ(channel->GetEvents(), (std::vector<CESrc*>{old, copy}));
    EXPECT_TRUE(old->HasChannel(channel));
    EXPECT_EQ(copy->GetFormat(), "%5.1f");
    EXPECT_EQ(old->GetExtra().size(), 2u);

    const CSourceAddress moved = world.Address(1, 0, 0, "NMEA");
    CESrc* target = world.root.dispatcher.MoveEventSource(world.Address(1, 0, 0, "HDG_TH"), moved);
    // Moving takes the old source out and puts the target at the end, so the earlier copy now
    // comes first.
    EXPECT_EQ(channel->GetEvents(), (std::vector<CESrc*>{copy, target}));
    EXPECT_FALSE(old->HasChannel(channel));
    // The old source object still exists after the move, hidden, without extra data and without
    // the channel, so its events reach nobody.
    EXPECT_TRUE(old->IsHidden());
    EXPECT_FALSE(target->IsHidden());
    EXPECT_TRUE(old->GetExtra().empty());
    EXPECT_EQ(target->GetExtra(), (std::vector<std::uint8_t>{1, 2}));

    world.Event(target, "moved")->SendToSourceChannels();
    world.Event(old, "old")->SendToSourceChannels();
    EXPECT_EQ(Received(), (std::vector<std::string>{"g:0:moved"}));
    // There is no source at 7,0,0 to move, and the call still returns the source that already
    // stands at the target address.
    EXPECT_EQ(world.root.dispatcher.MoveEventSource(world.Address(7, 0, 0, "HDG_TH"), moved), target);
}

TEST_F(ChannelsList, AChannelOutlivingItsSourceKeepsTheAddressUnbound)
{
    CChannel* channel =
        world.Make("GENERIC", {world.Address(1, 1, 4, "HDG_TH"), world.Address(1, 0, 0, "HDG_TH")}, "g");
    // Resetting the returned pointer destroys the source while the channel is still alive. The
    // channel must have dropped its pointer by then and kept only the address.
    world.root.dispatcher.DetachEventSource(world.Address(1, 1, 4, "HDG_TH")).reset();
    EXPECT_EQ(channel->GetEvents(), (std::vector<CESrc*>{world.Source(1, 0, 0, "HDG_TH")}));
    EXPECT_EQ(channel->GetUnboundSources(), (std::vector<CSourceAddress>{world.Address(1, 1, 4, "HDG_TH")}));
    // One missing source is enough for this text, even though the other is still bound.
    EXPECT_EQ(channel->GetListRow().info, "Not in config");

    world.root.dispatcher.Reset();
    EXPECT_TRUE(channel->GetEvents().empty());
    EXPECT_EQ(channel->GetUnboundSources().size(), 2u);
    // The text counts bound sources only, so two remembered addresses still read as none.
    EXPECT_EQ(channel->GetSourcesText(), "No sources");
}

// The real root makes a base channel for every type registered without a class of its own.
TEST(ChannelsListRoot, ClassLessTypesMakeWorkingBaseChannels)
{
    // Nothing below is handed this object, yet the deliveries arrive in it. It must exist before
    // the first window opens, and being declared first it is destroyed last.
    FakeChannelWindows windows;
    TestRoot root(BuiltinModules());
    ASSERT_TRUE(root->Init());
    IChannelTypes* types = root->GetChannelTypes();
    EXPECT_EQ(types->CreateChannelObject(0), nullptr);
    for (const char* name : {"GENERIC", "NMEA", "TEXT", "ERROR"}) {
        // These objects are in no list, so the test owns them and must delete them itself.
        const std::unique_ptr<CChannel> channel(types->CreateChannelObject(types->FindType(name)));
        EXPECT_NE(channel, nullptr) << name;
    }

    // The database uses the dispatcher and the list uses the database, so they are declared in
    // this order and destroyed in reverse.
    CDispatcher dispatcher(root.root.get(), nullptr);
    FakeVdb vdb(&dispatcher);
    CChannelsList list(root.root.get(), &vdb);
    const CSourceAddress address{3, 0, 0, root->GetEventTypes()->FindByName("NMEA")};
    // The source must exist before the channel is made, or the address would stay unbound and the
    // event below would have no channel to reach.
    CESrc* source = dispatcher.GetOrCreateEventSource(address);
    SOURCES sources;
    sources.AddTail(address);
    CChannel* channel = list.CreateChannel("NMEA", sources, {}, "Unsupported", {}, {}, nullptr, 0, -1);
    ASSERT_NE(channel, nullptr);
    // Without an open window the channel would be attached but receive nothing.
    EXPECT_TRUE(channel->ShowWindow(true));
    CEvent event("$PXYZ,1");
    event.source = source;
    event.SendToSourceChannels();
    ASSERT_EQ(windows.deliveries.size(), 1u);
    EXPECT_EQ(windows.deliveries[0].channel, channel);
    EXPECT_EQ(windows.deliveries[0].text, "$PXYZ,1");
}

} // namespace
